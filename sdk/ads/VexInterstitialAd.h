#pragma once
// A full-screen interstitial unit: loads again by itself after every completion, expiry or
// failure (with back-off) when auto-fetch is on.
#include "sdk/ads/VexAdBase.h"

class VexInterstitialAd : public VexAdBase {
  public:
    static constexpr const char* kTag = "InterstitialAd";

    VexInterstitialAd(std::string adUnit, bool autoFetch);

    AdEvent<> OnAdClicked;
    AdEvent<> OnComplete;

    void Request() override;
    virtual void AutoRequest();
    virtual void Show();
    virtual bool IsLoaded() const { return _isLoaded; }
    virtual void RegisterEvents();
    virtual void UnregisterEvents();
    void Destroy();

    void OnAdLoadedCallback();
    void OnAdClickedCallback();
    void OnAdClosedCallback();
    void OnAdExpiredCallback();
    void OnAdFailedCallback();

  protected:
    void DebugLog(const std::string& message) const;
    void Complete();
};
