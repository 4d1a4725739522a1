#include "sdk/ads/VexAds.h"

#include "sdk/analytics/VexAnalytics.h"
#include "sdk/bootstrap/VexLog.h"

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
    if (!_initComplete) {
        _bannerShouldShow = true;
        _bannerCallback = std::move(onBannerDisplayed);
        return;
    }
    VexLog::Info(kTag, "No registered banner unit!");
}

void VexAds::HideBanner() {
    if (!_initComplete) {
        _bannerShouldShow = false;
        _bannerCallback = nullptr;
        return;
    }
    VexLog::Info(kTag, "No registered banner unit!");
}

void VexAds::Reset() {
    AdsRequested.Clear();
    _initComplete = false;
    _bannerShouldShow = false;
    _bannerShown = false;
    _bannerCallback = nullptr;
    _lastRewardedPlace.clear();
}
