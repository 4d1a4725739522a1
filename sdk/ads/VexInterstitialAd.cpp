/*
 * Holds the load state and listeners of an interstitial unit, while the derived adapter makes the
 * SDK calls and feeds its notices into the callbacks here. Closing, expiry and failure all lead to
 * AutoRequest, which starts the back-off when auto-fetch is on.
 */
#include "sdk/ads/VexInterstitialAd.h"

#include "sdk/bootstrap/VexLog.h"

VexInterstitialAd::VexInterstitialAd(std::string adUnit, bool autoFetch)
    : VexAdBase(std::move(adUnit), autoFetch) {
    VexLog::Info(kTag, "Creating interstitial ad for " + _adUnit);
}

void VexInterstitialAd::DebugLog(const std::string& message) const {
    VexLog::D(kTag, "InterstitialAd - AdUnit: " + _adUnit + " - " + message);
}

void VexInterstitialAd::Request() {
    DebugLog("Request");
    _isLoaded = false;
}

void VexInterstitialAd::AutoRequest() {
    if (_autoFetch) StartBackoff();
}

void VexInterstitialAd::Show() {
    DebugLog("Show");
}

void VexInterstitialAd::Complete() {
    _isLoaded = false;
    // Copied and cleared before the call, so a listener can register another for the next show
    // without it being wiped here.
    const AdEvent<> done = OnComplete;
    OnComplete.Clear();
    done.Invoke();
    ResetBackoff();
    AutoRequest();
}

void VexInterstitialAd::Destroy() {
    ResetBackoff();
    DebugLog("Destroy");
    UnregisterEvents();
}

void VexInterstitialAd::RegisterEvents() {
    DebugLog("RegisterEvents");
}

void VexInterstitialAd::UnregisterEvents() {
    OnAdLoaded.Clear();
    OnAdFailed.Clear();
    OnAdClicked.Clear();
    OnComplete.Clear();
}

void VexInterstitialAd::OnAdLoadedCallback() {
    DebugLog("OnAdLoadedCallback");
    ResetBackoff();
    _isLoaded = true;
    OnAdLoaded.Invoke();
}

void VexInterstitialAd::OnAdClickedCallback() {
    DebugLog("OnAdClickedCallback");
    OnAdClicked.Invoke();
}

void VexInterstitialAd::OnAdClosedCallback() {
    DebugLog("OnAdClosedCallback");
    Complete();
}

void VexInterstitialAd::OnAdExpiredCallback() {
    DebugLog("OnAdExpiredCallback");
    AutoRequest();
}

void VexInterstitialAd::OnAdFailedCallback() {
    DebugLog("OnAdFailedCallback");
    // Counted before AutoRequest so that the back-off it starts already includes this failure.
    ++_retryCount;
    AutoRequest();
    OnAdFailed.Invoke();
}
