#pragma once
// A rewarded video unit. The reward reaches the ad layer only when the SDK reports it before
// the close: the first completion consumes the handlers, a later one finds none.
#include "sdk/ads/VexAdBase.h"

class VexRewardedAd : public VexAdBase {
  public:
    static constexpr const char* kTag = "VexRewardedAd";

    VexRewardedAd(std::string adUnit, bool autoFetch);

    AdEvent<bool> OnComplete; // reward earned
    // The rewarded unit raises and clears these, not the base's.
    AdEvent<> OnAdLoaded;
    AdEvent<> OnAdFailed;
    bool IsFetching = false;

    void Request() override;
    virtual void AutoRequest();
    virtual void Show();
    virtual bool IsLoaded() const { return _isLoaded; }
    virtual void RegisterEvents();
    virtual void UnregisterEvents();
    void Destroy();

    void OnAdLoadedCallback();
    void OnAdFailedCallback(const std::string& errorMsg);
    void OnAdFailedToPlayCallback(const std::string& errorMsg);
    void OnAdExpiredCallback();
    void OnAdClosedCallback();
    void OnAdReceivedRewardCallback();

  protected:
    void DebugLog(const std::string& message) const;
    void Complete(bool completed);
};
