/*
 * Connects the three ad formats to the mediation SDK. A constructor loads the format's plugins and
 * subscribes, then the full-screen formats ask for a first ad through AutoRequest; a banner waits
 * for Show. SDK notices come back through OnNotice, which filters by ad unit, logs load times and
 * calls the base class callback that updates state and tells listeners. Without an SDK the calls
 * are skipped, and those that go through Sdk() log an error.
 */
#include "sdk/ads/VexMoPubAdapters.h"

#include <numeric>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/services/Attribution.h"
#include "sdk/analytics/VexAnalytics.h"
#include "sdk/bootstrap/VexLog.h"
#include "sdk/bootstrap/VexSettings.h"
#include "toolkit/TextFormat.h"

using engine::MediationEvent;
using engine::MediationNotice;
using engine::MediationSdk;

namespace {
// Falls back to the system clock so that load times can be taken with no engine running.
std::chrono::system_clock::time_point NowUtc() {
    return engine::Engine::HasCurrent() ? engine::Time::Now() : std::chrono::system_clock::now();
}

double SecondsSince(std::chrono::system_clock::time_point start) {
    return std::chrono::duration<double>(NowUtc() - start).count();
}

std::string Invariant(double seconds) {
    return toolkit::InvariantText(seconds);
}

MediationSdk* Sdk() {
    MediationSdk* sdk = MediationSdk::Current();
    if (!sdk) VexLog::Error("VexAds", "No ad-mediation SDK in this engine");
    return sdk;
}
} // namespace

// The 0.0 start value makes the sum a double: durations 1.5 and 2.25 give 3.75.
double VexAdLoadUtility::Calculate(const std::vector<MopubAdapterLoad>& waterfall) {
    return std::accumulate(waterfall.begin(), waterfall.end(), 0.0,
                           [](double sum, const MopubAdapterLoad& l) { return sum + l.Duration; });
}

// Interstitial.

VexMoPubInterstitialAd::VexMoPubInterstitialAd(std::string adUnit, bool autoFetch)
    : VexInterstitialAd(std::move(adUnit), autoFetch) {
    if (MediationSdk* sdk = Sdk()) sdk->LoadPlugins(engine::AdFormat::Interstitial, {_adUnit});
    // Subscribed before the first request so that its outcome is not missed. Virtual calls made
    // here reach this class's versions, not those of a class derived from it.
    RegisterEvents();
    AutoRequest();
}

VexMoPubInterstitialAd::~VexMoPubInterstitialAd() = default;

void VexMoPubInterstitialAd::Request() {
    VexInterstitialAd::Request();
    if (MediationSdk* sdk = Sdk()) sdk->RequestInterstitial(_adUnit, "", "");
    _adRequestStartTime = NowUtc();
    VexAnalytics::LogAdRequest(AdUnitType::Interstitial);
}

void VexMoPubInterstitialAd::Show() {
    // Cleared before the SDK call; the shown notice sets it again, so Shown() speaks of the latest
    // show and not an earlier one.
    _shown = false;
    VexInterstitialAd::Show();
    if (MediationSdk* sdk = Sdk()) sdk->ShowInterstitial(_adUnit);
}

// Needs both the unit's own flag and the SDK's word, so an ad the SDK no longer holds ready does
// not count as loaded.
bool VexMoPubInterstitialAd::IsLoaded() const {
    const MediationSdk* sdk = MediationSdk::Current();
    return _isLoaded && sdk && sdk->IsInterstitialReady(_adUnit);
}

// The handler captures a bare this, so the subscription must not outlive the unit. Assigning
// _notices makes this the unit's current subscription.
void VexMoPubInterstitialAd::RegisterEvents() {
    if (MediationSdk* sdk = MediationSdk::Current())
        _notices = sdk->Subscribe([this](const MediationNotice& n) { OnNotice(n); });
}

void VexMoPubInterstitialAd::UnregisterEvents() {
    VexInterstitialAd::UnregisterEvents();
    _notices.Reset();
}

void VexMoPubInterstitialAd::OnNotice(const MediationNotice& n) {
    // The subscription also delivers notices of other units, which must not change this one's
    // state.
    if (n.adUnit != _adUnit) return;
    switch (n.event) {
    case MediationEvent::InterstitialShown:
        _shown = true;
        DebugLog("OnMoPubShownEvent");
        break;
    case MediationEvent::InterstitialLoaded: {
        // Measured before the callback, because a listener may request again and move the start
        // time.
        const double seconds = SecondsSince(_adRequestStartTime);
        VexLog::D("VexMopubInterstitial", "Interstitial loaded in " + Invariant(seconds));
        VexAnalytics::LogAdStatistics(AdUnitType::Interstitial, seconds);
        OnAdLoadedCallback();
        break;
    }
    case MediationEvent::InterstitialClicked: {
        OnAdClickedCallback();
        const std::string& token = VexSettings::Instance().AdjustInterstitialClickEvent;
        // The attribution event needs a configured token and a running SDK; the analytics event
        // below is sent either way.
        if (!token.empty())
            if (engine::AttributionSdk* a = engine::AttributionSdk::Current())
                a->TrackEvent(engine::AttributionEvent(token));
        VexAnalytics::LogGenericEvent("inter_click");
        break;
    }
    case MediationEvent::InterstitialDismissed:
        OnAdClosedCallback();
        break;
    case MediationEvent::InterstitialExpired:
        OnAdExpiredCallback();
        break;
    case MediationEvent::InterstitialFailed:
        OnAdFailedCallback();
        break;
    default:
        break;
    }
}

// Rewarded.

VexMoPubRewardedAd::VexMoPubRewardedAd(std::string adUnit, bool autoFetch)
    : VexRewardedAd(std::move(adUnit), autoFetch) {
    if (MediationSdk* sdk = Sdk()) sdk->LoadPlugins(engine::AdFormat::Rewarded, {_adUnit});
    RegisterEvents();
    AutoRequest();
}

VexMoPubRewardedAd::~VexMoPubRewardedAd() = default;

void VexMoPubRewardedAd::Request() {
    // A repeated request while one is running or a video is ready stops here, before it can reset
    // the start time or log another request.
    if (IsFetching || IsLoaded()) return;
    VexRewardedAd::Request();
    _adRequestStartTime = NowUtc();
    if (MediationSdk* sdk = Sdk()) sdk->RequestRewardedVideo(_adUnit);
    VexAnalytics::LogAdRequest(AdUnitType::Rewarded);
}

void VexMoPubRewardedAd::Show() {
    VexRewardedAd::Show();
    if (MediationSdk* sdk = Sdk()) sdk->ShowRewardedVideo(_adUnit, "");
}

// Asks the SDK alone and ignores _isLoaded, so with no SDK there is never a loaded video.
bool VexMoPubRewardedAd::IsLoaded() const {
    const MediationSdk* sdk = MediationSdk::Current();
    return sdk && sdk->HasRewardedVideo(_adUnit);
}

void VexMoPubRewardedAd::RegisterEvents() {
    VexRewardedAd::RegisterEvents();
    if (MediationSdk* sdk = MediationSdk::Current())
        _notices = sdk->Subscribe([this](const MediationNotice& n) { OnNotice(n); });
}

void VexMoPubRewardedAd::UnregisterEvents() {
    VexRewardedAd::UnregisterEvents();
    _notices.Reset();
}

void VexMoPubRewardedAd::OnNotice(const MediationNotice& n) {
    if (n.adUnit != _adUnit) return;
    switch (n.event) {
    case MediationEvent::RewardedLoaded: {
        const double seconds = SecondsSince(_adRequestStartTime);
        VexLog::D("VexMopubRewardedAd", "Rewarded Ad loaded in " + Invariant(seconds));
        VexAnalytics::LogAdStatistics(AdUnitType::Rewarded, seconds);
        OnAdLoadedCallback();
        break;
    }
    case MediationEvent::RewardedFailed:
        OnAdFailedCallback(n.error);
        break;
    case MediationEvent::RewardedFailedToPlay:
        OnAdFailedToPlayCallback(n.error);
        break;
    case MediationEvent::RewardedExpired:
        OnAdExpiredCallback();
        break;
    case MediationEvent::RewardedShown:
        DebugLog("OnMoPubShownEvent");
        break;
    case MediationEvent::RewardedClicked:
        DebugLog("OnMoPubClickedEvent");
        break;
    // A close after an earned reward also lands here, but Complete(true) has by then cleared the
    // listeners that were waiting, so they do not hear false as well.
    case MediationEvent::RewardedClosed:
        OnAdClosedCallback();
        break;
    case MediationEvent::RewardedLeavingApplication:
        DebugLog("OnMoPubLeavingApplicationEvent");
        break;
    case MediationEvent::RewardedReceivedReward:
        OnAdReceivedRewardCallback();
        break;
    default:
        break;
    }
}

// Banner.

VexMoPubBannerAd::VexMoPubBannerAd(std::string adUnit) : VexBannerAd(std::move(adUnit), false) {
    if (MediationSdk* sdk = Sdk()) sdk->LoadPlugins(engine::AdFormat::Banner, {_adUnit});
    // Nothing is requested yet; Show does that.
    RegisterEvents();
}

VexMoPubBannerAd::~VexMoPubBannerAd() = default;

void VexMoPubBannerAd::Show() {
    // The base call comes first because it sets _isShowing, which the load callback checks before
    // announcing the banner.
    VexBannerAd::Show();
    _adRequestStartTime = NowUtc();
    if (MediationSdk* sdk = Sdk()) {
        sdk->RequestBanner(_adUnit, engine::BannerPosition::BottomCenter, {320, 50});
        // Remembered apart from _isShowing, since Hide clears that one while the SDK still holds
        // the banner.
        _requested = true;
    }
}

void VexMoPubBannerAd::Hide() {
    // Tested before the base Hide clears the flag; a banner that is not showing needs no SDK call.
    if (IsShowing())
        if (MediationSdk* sdk = Sdk()) sdk->ShowBanner(_adUnit, false);
    VexBannerAd::Hide();
}

void VexMoPubBannerAd::Destroy() {
    // A banner the SDK holds goes, shown or hidden.
    if (_requested)
        if (MediationSdk* sdk = Sdk()) sdk->DestroyBanner(_adUnit);
    _requested = false;
    // Last, as the base class ends the subscription through the virtual UnregisterEvents and then
    // gives the banner's room back.
    VexBannerAd::Destroy();
}

void VexMoPubBannerAd::RegisterEvents() {
    VexBannerAd::RegisterEvents();
    if (MediationSdk* sdk = MediationSdk::Current())
        _notices = sdk->Subscribe([this](const MediationNotice& n) { OnNotice(n); });
}

void VexMoPubBannerAd::UnregisterEvents() {
    VexBannerAd::UnregisterEvents();
    _notices.Reset();
}

void VexMoPubBannerAd::OnNotice(const MediationNotice& n) {
    if (n.adUnit != _adUnit) return;
    switch (n.event) {
    case MediationEvent::BannerLoaded: {
        const double seconds = SecondsSince(_adRequestStartTime);
        VexLog::D("VexMopubBannerAd", "Banner Ad loaded in " + Invariant(seconds));
        VexAnalytics::LogAdStatistics(AdUnitType::Banner, seconds);
        // Restarts the clock so that a further load without a new Show is timed from this one:
        // loads 2 and 32 seconds after Show are logged as 2 and 30.
        _adRequestStartTime = NowUtc();
        OnAdLoadedCallback(n.height);
        break;
    }
    case MediationEvent::BannerFailed:
        OnAdFailedCallback(n.error);
        break;
    case MediationEvent::BannerClicked:
        OnAdClickedCallback();
        break;
    default:
        break;
    }
}
