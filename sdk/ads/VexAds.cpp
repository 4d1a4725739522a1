#include "sdk/ads/VexAds.h"

#include "engine/core/EngineState.h"
#include "sdk/analytics/VexAnalytics.h"
#include "sdk/bootstrap/VexLog.h"

VexAds::State& VexAds::Run() {
    return engine::EngineState<State>();
}

VexEvent<>& VexAds::AdsRequested() {
    return Run().adsRequested;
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
