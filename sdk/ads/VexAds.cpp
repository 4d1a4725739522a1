#include "sdk/ads/VexAds.h"

#include "engine/core/EngineState.h"
#include "sdk/analytics/VexAnalytics.h"
#include "sdk/bootstrap/VexBehaviour.h"
#include "sdk/bootstrap/VexLog.h"

VexAds::State& VexAds::Run() {
    return engine::EngineState<State>();
}

VexEvent<>& VexAds::AdsRequested() {
    return Run().adsRequested;
}

void VexAds::Init(const AdUnits& adUnits) {
    State& s = Run();
    VexLog::D(kTag, "Initializing VexAds with BannerUnit: " + adUnits.BannerAdUnitId +
                        " InterstitialUnit: " + adUnits.InterstitialAdUnitId +
                        " RewardedUnit: " + adUnits.RewardedVideoAdUnitId);
    s._units = adUnits;
    s._initialized = true;
    // An override set earlier by the game configuration is kept.
    if (!s._adConditions) s._adConditions.emplace();
    VexLog::Info(kTag, "Initializing Ads...");
    VexLog::Info(kTag, "No mediation SDK in this build; no ad units are created");
    s._gamesPlayed = VexBehaviour::OnGamePlayedEvent().Add([] {
        if (std::optional<VexAdConditions>& c = Run()._adConditions) c->GamePlayed();
    });
}

bool VexAds::IsInitialized() {
    return Run()._initialized;
}

const AdUnits& VexAds::Units() {
    return Run()._units;
}

void VexAds::SetAdConditions(int32_t delayInSecondsBeforeFirstInterstitialAd,
                             int32_t delayInSecondsBetweenInterstitialAds,
                             int32_t maxGamesBetweenInterstitialAds, int32_t rewardedGracePeriod) {
    Run()._adConditions.emplace(delayInSecondsBeforeFirstInterstitialAd,
                                delayInSecondsBetweenInterstitialAds,
                                maxGamesBetweenInterstitialAds, rewardedGracePeriod);
}

const std::optional<VexAdConditions>& VexAds::Conditions() {
    return Run()._adConditions;
}

std::string VexAds::GetAdConditionsState() {
    const State& s = Run();
    if (!s._initialized || !s._adConditions) return "VexAds is not initialized!";
    return s._adConditions->GetCurrentStateToString();
}

void VexAds::SetConsent(bool adsConsent) {
    Run()._adsConsent = adsConsent;
}

std::optional<bool> VexAds::Consent() {
    return Run()._adsConsent;
}

bool VexAds::IsBannerShowing() {
    return Run()._bannerShown;
}

bool VexAds::BannerPending() {
    return Run()._bannerShouldShow;
}

void VexAds::ShowInterstitial(std::function<void()> /*onComplete*/, bool /*ignoreConditions*/) {
    // No unit exists before the ad layer starts, so the callback is never called.
    VexLog::Info(kTag, "No registered Insterstitial Unit!");
}

void VexAds::ShowRewardedVideo(std::function<void(bool)> onComplete,
                               const std::string& /*rewardedPlace*/) {
    VexAnalytics::LogMissedOppo(AdUnitType::Rewarded);
    VexLog::Info(kTag, "Rewarded Video is not loaded yet!");
    if (onComplete) onComplete(false);
}

void VexAds::ShowBanner(std::function<void(float)> onBannerDisplayed) {
    State& s = Run();
    if (!s._initComplete) {
        s._bannerShouldShow = true;
        s._bannerCallback = std::move(onBannerDisplayed);
        return;
    }
    VexLog::Info(kTag, "No registered banner unit!");
}

void VexAds::HideBanner() {
    State& s = Run();
    if (!s._initComplete) {
        s._bannerShouldShow = false;
        s._bannerCallback = nullptr;
        return;
    }
    VexLog::Info(kTag, "No registered banner unit!");
}
