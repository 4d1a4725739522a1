#pragma once
// The banner unit: no back-off; the adapter requests a banner each time it is shown. The two
// static notifications tell the on-screen banner area to make room or give it back.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

#include "sdk/ads/VexAdBase.h"

// Handlers may be added and removed from any thread; they are called on the main thread.
class BannerNotice {
  public:
    using Handler = std::function<void()>;
    uint64_t Add(Handler handler);
    void Remove(uint64_t id);
    void Invoke() const;

  private:
    mutable std::mutex _mutex;
    std::map<uint64_t, Handler> _handlers;
    uint64_t _next = 1;
};

class VexBannerAd : public VexAdBase {
  public:
    static constexpr const char* kTag = "VexBannerAd";

    explicit VexBannerAd(std::string adUnit, bool autoFetch = false);

    std::function<void(float)> OnAdShown; // the banner height in pixels, once per show
    AdEvent<> OnAdClicked;
    AdEvent<> OnAdFailed;

    static BannerNotice& OnBannerShowing();
    static BannerNotice& OnBannerHiding();

    virtual void Show();
    virtual void Hide();
    virtual void Destroy();
    virtual void RegisterEvents();
    virtual void UnregisterEvents();
    bool IsShowing() const { return _isShowing; }

    void OnAdFailedCallback(const std::string& errorMsg);
    void OnAdLoadedCallback(float height);
    void OnAdClickedCallback();

  protected:
    void DebugLog(const std::string& message) const;
    bool _isShowing = false;
};
