#pragma once
// The adapters between the ad units and the ad-mediation SDK: each issues the SDK calls of its
// format, subscribes to the SDK's notifications, drops those of other ad units, measures the
// load time for analytics and maps every notification to one callback of its unit.
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Listeners.h"
#include "engine/services/MediationSdk.h"
#include "sdk/ads/VexBannerAd.h"
#include "sdk/ads/VexInterstitialAd.h"
#include "sdk/ads/VexRewardedAd.h"

// One network adapter's share of a load (nothing here creates them; kept for the waterfall).
struct MopubAdapterLoad {
    std::string Adapter;
    double Duration = 0;
};

class VexAdLoadUtility {
  public:
    // The sum of the durations; 0 for an empty list.
    static double Calculate(const std::vector<MopubAdapterLoad>& waterfall);
};

class VexMoPubInterstitialAd : public VexInterstitialAd {
  public:
    VexMoPubInterstitialAd(std::string adUnit, bool autoFetch);
    ~VexMoPubInterstitialAd() override;

    void Request() override;
    void Show() override;
    bool IsLoaded() const override;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    bool Shown() const { return _shown; }

  private:
    void OnNotice(const engine::MediationNotice& n);
    bool _shown = false;
    std::chrono::system_clock::time_point _adRequestStartTime{};
    engine::Subscription _notices;
};

class VexMoPubRewardedAd : public VexRewardedAd {
  public:
    VexMoPubRewardedAd(std::string adUnit, bool autoFetch);
    ~VexMoPubRewardedAd() override;

    void Request() override;
    void Show() override;
    bool IsLoaded() const override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

  private:
    void OnNotice(const engine::MediationNotice& n);
    std::chrono::system_clock::time_point _adRequestStartTime{};
    engine::Subscription _notices;
};

class VexMoPubBannerAd : public VexBannerAd {
  public:
    explicit VexMoPubBannerAd(std::string adUnit);
    ~VexMoPubBannerAd() override;

    void Show() override;
    void Hide() override;
    void Destroy() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

  private:
    void OnNotice(const engine::MediationNotice& n);
    std::chrono::system_clock::time_point _adRequestStartTime{};
    bool _requested = false; // the SDK holds a banner of this unit
    engine::Subscription _notices;
};
