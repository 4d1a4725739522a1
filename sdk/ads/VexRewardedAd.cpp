/*
 * Keeps the state of a rewarded unit and reports the result of a show to OnComplete once.
 * IsFetching spans the time from Request to a load or a failure, and the adapter uses it to refuse
 * a second request. An earned reward completes with true, a close or a failure to play with false;
 * the first to arrive settles it for the listeners then registered.
 */
#include "sdk/ads/VexRewardedAd.h"

#include "sdk/bootstrap/VexLog.h"

VexRewardedAd::VexRewardedAd(std::string adUnit, bool autoFetch)
    : VexAdBase(std::move(adUnit), autoFetch) {
    VexLog::Info(kTag, "Creating rewarded ad for " + _adUnit);
}

void VexRewardedAd::DebugLog(const std::string& message) const {
    VexLog::D(kTag, "VexRewardedAd - AdUnit: " + _adUnit + " - " + message);
}

void VexRewardedAd::Request() {
    DebugLog("Request");
    _isLoaded = false;
    IsFetching = true;
}

void VexRewardedAd::AutoRequest() {
    if (_autoFetch) StartBackoff();
}

void VexRewardedAd::Show() {
    DebugLog("Show");
    _isLoaded = false;
}

void VexRewardedAd::Complete(bool completed) {
    _isLoaded = false;
    // Taken out before the call, so a second outcome of the same show finds them gone and a
    // listener may register anew.
    const AdEvent<bool> done = OnComplete;
    OnComplete.Clear();
    done.Invoke(completed);
    AutoRequest();
}

void VexRewardedAd::Destroy() {
    DebugLog("Destroy");
    ResetBackoff();
    UnregisterEvents();
}

void VexRewardedAd::RegisterEvents() {
    DebugLog("RegisterEvents");
}

void VexRewardedAd::UnregisterEvents() {
    DebugLog("UnregisterEvents");
    OnAdLoaded.Clear();
    OnAdFailed.Clear();
    OnComplete.Clear();
}

void VexRewardedAd::OnAdLoadedCallback() {
    DebugLog("OnAdLoadedCallback");
    _isLoaded = true;
    ResetBackoff();
    IsFetching = false;
    OnAdLoaded.Invoke();
}

void VexRewardedAd::OnAdFailedCallback(const std::string& errorMsg) {
    DebugLog("OnAdFailedCallback, error: " + errorMsg);
    // Must be cleared before AutoRequest, as the adapter's Request returns at once while it is
    // set.
    IsFetching = false;
    ++_retryCount;
    AutoRequest();
    OnAdFailed.Invoke();
}

void VexRewardedAd::OnAdFailedToPlayCallback(const std::string& errorMsg) {
    DebugLog("OnAdFailedToPlayCallback, error: " + errorMsg);
    // Completes with false so that the caller waiting for the video still gets an answer.
    Complete(false);
}

// An expiry is not a failure: the retry count stays as it is and no listener is told.
void VexRewardedAd::OnAdExpiredCallback() {
    DebugLog("OnAdExpiredCallback");
    AutoRequest();
}

void VexRewardedAd::OnAdClosedCallback() {
    DebugLog("OnAdClosedCallback");
    Complete(false);
}

void VexRewardedAd::OnAdReceivedRewardCallback() {
    DebugLog("OnAdReceivedRewardCallback");
    Complete(true);
}
