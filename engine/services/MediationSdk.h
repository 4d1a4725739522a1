#pragma once
// Stand-in for the ad-mediation SDK. It is initialised with a configuration (ad unit, log
// level, networks with their one-key configurations), loads plug-ins per format, requests and
// shows interstitials and rewarded videos per ad unit, shows banners at a position with a
// maximum size, hides and destroys them, and takes consent. Its one network is a house-ad
// network promoting the collection's own games: a load ends in loaded or failed after a latency
// and with a fill rate from its settings, drawn from a generator of its own seeded from the
// run's seed (the games' draws do not change).
//
// Notifications (each with its ad unit) are queued and delivered at the end of the frame
// (frame step 9, services phase), never from inside a call. A full-screen ad shown covers the
// game: it takes every press and holds the game's time still until it is closed.
//
// Every call is a row of table `mediation` in the analytics file (ServiceLog.h), e.g.
//   sqlite3 prefs.analytics.sqlite3 "select call, args, outcome from mediation order by id"
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Listeners.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Random.h"
#include "engine/core/System.h"
#include "engine/services/ServiceLog.h"

namespace engine {

class HouseAdView;

enum class AdFormat : int32_t { Interstitial = 0, Rewarded = 1, Banner = 2 };
const char* AdFormatName(AdFormat format);

struct MediatedNetwork {
    std::string name;
    std::map<std::string, std::string> configuration; // at most one key
    std::map<std::string, std::string> mediationSettings;
    std::string adapterConfigurationClass; // empty: the network's default
};

struct MediationConfig {
    std::string adUnitId;
    int logLevel = 70; // 20 debug, 70 none
    bool allowLegitimateInterest = false;
    std::vector<MediatedNetwork> networks;
};

struct AdImpressionData {
    std::string adUnitFormat; // "Fullscreen", "Rewarded Video" or "Banner"
    std::string impressionId;
    std::string currency;
    std::optional<double> publisherRevenue;
    std::string country, precision, networkName, networkPlacementId;
    std::string jsonRepresentation;
};

enum class MediationEvent : int32_t {
    SdkInitialized,
    ImpressionTracked,
    InterstitialLoaded,
    InterstitialFailed,
    InterstitialShown,
    InterstitialClicked,
    InterstitialDismissed,
    InterstitialExpired,
    RewardedLoaded,
    RewardedFailed,
    RewardedFailedToPlay,
    RewardedExpired,
    RewardedShown,
    RewardedClicked,
    RewardedClosed,
    RewardedLeavingApplication,
    RewardedReceivedReward,
    BannerLoaded,
    BannerFailed,
    BannerClicked,
};
const char* MediationEventName(MediationEvent event);

struct MediationNotice {
    MediationNotice() = default;
    MediationNotice(MediationEvent e, std::string unit = {}, std::string failure = {})
        : event(e), adUnit(std::move(unit)), error(std::move(failure)) {}

    MediationEvent event = MediationEvent::SdkInitialized;
    std::string adUnit;
    std::string error;           // the failure kinds
    float height = 0;            // BannerLoaded, in pixels
    std::string label;           // RewardedReceivedReward
    float amount = 0;            // RewardedReceivedReward
    AdImpressionData impression; // ImpressionTracked
};

// What the house-ad network does; seconds are real time.
struct HouseAdSettings {
    double minLatency = 0.3;
    double maxLatency = 1.2;
    double fillRate = 0.9;             // share of loads that fill
    double bannerRefreshSeconds = 15;  // a failed banner is retried this often
    double interstitialCloseDelay = 3; // the close button appears after this
    double rewardSeconds = 5;          // the countdown before the reward
};

// One of the collection's games, as a house ad promotes it.
struct HouseAdCreative {
    std::string title;
    std::string emoji;
    Color top = Color::RGBA8(120, 140, 255);
    Color bottom = Color::RGBA8(70, 60, 190);
};

enum class BannerPosition : int32_t { BottomCenter = 0, TopCenter = 1 };

class MediationSdk : public EngineSystem {
  public:
    // Rows go to `log`; null keeps no record.
    MediationSdk(std::shared_ptr<ServiceLog> log, HouseAdSettings settings = {});
    ~MediationSdk() override;
    static MediationSdk* Current();

    [[nodiscard]] Subscription Subscribe(std::function<void(const MediationNotice&)> handler);

    // SdkInitialized follows at the end of the frame.
    void Initialize(MediationConfig config);
    bool IsInitialized() const { return _initialized; }
    const MediationConfig& Config() const { return _config; }
    void LoadPlugins(AdFormat format, const std::vector<std::string>& adUnits);

    void RequestInterstitial(const std::string& adUnit, const std::string& keywords = {},
                             const std::string& userDataKeywords = {});
    bool IsInterstitialReady(const std::string& adUnit) const;
    void ShowInterstitial(const std::string& adUnit);

    void RequestRewardedVideo(const std::string& adUnit);
    bool HasRewardedVideo(const std::string& adUnit) const;
    void ShowRewardedVideo(const std::string& adUnit, const std::string& customData = {});

    void RequestBanner(const std::string& adUnit, BannerPosition position, Vec2 maxSize);
    void ShowBanner(const std::string& adUnit, bool shown);
    void DestroyBanner(const std::string& adUnit);

    void GrantConsent();
    void RevokeConsent();
    std::optional<bool> Consent() const { return _consent; }

    // The full-screen ad on screen, as the player sees it.
    struct OnScreen {
        AdFormat format = AdFormat::Interstitial;
        std::string adUnit;
        double shownAt = 0;
        HouseAdCreative creative;
        bool rewardGranted = false;
    };
    const std::optional<OnScreen>& Showing() const { return _showing; }
    // Interstitial: after the close delay; rewarded: at any time (before the reward, closing
    // gives none).
    bool CanClose() const;
    double SecondsShown() const;
    void Close();
    void ClickAd();

    struct Banner {
        std::string adUnit;
        BannerPosition position = BannerPosition::BottomCenter;
        Vec2 maxSize;
        bool visible = true; // not hidden by ShowBanner(false)
        bool loaded = false;
        double retryAt = -1; // a failed banner's next attempt
        HouseAdCreative creative;
    };
    // The banner requested for `adUnit`, or null.
    const Banner* FindBanner(const std::string& adUnit) const;
    // A banner loaded and not hidden, or null.
    const Banner* VisibleBanner() const;
    // Pixels per density-independent pixel of a banner at most `maxWidth` wide: the screen's
    // density, but never wider than the screen.
    static float BannerScale(float maxWidth);

    // The games the house ads promote (the program sets the collection's).
    void SetHouseAds(std::vector<HouseAdCreative> creatives);
    const HouseAdSettings& Settings() const { return _settings; }
    void SetSettings(HouseAdSettings settings) { _settings = settings; }

    // Test controls: the next load, show or reward of a format fails; a notice is queued as if
    // the SDK sent it (for another ad unit, say).
    void FailNextLoad(AdFormat format, std::string error = "NO_FILL");
    void FailNextShow(AdFormat format, std::string error = "VIDEO_PLAYBACK_ERROR");
    void FailNextReward();
    void Send(MediationNotice notice);

    void OnEndOfFrame() override;
    void OnShutdown() override;

  private:
    struct Slot {
        bool loading = false;
        double dueAt = 0;
        bool willFill = false;
        std::string error;
        bool ready = false;
    };
    using Key = std::pair<AdFormat, std::string>;

    void Record(const char* call, const Json& args, const std::string& outcome = {});
    void Queue(MediationNotice notice);
    void StartLoad(AdFormat format, const std::string& adUnit);
    void StartBannerLoad(Banner& banner);
    Banner* BannerOf(const std::string& adUnit);
    void FinishLoads(double now);
    void Show(AdFormat format, const std::string& adUnit);
    void EndShowing();
    void TrackImpression(AdFormat format, const std::string& adUnit);
    HouseAdCreative NextCreative();
    RandomGenerator& Draws();
    void UpdateView();

    std::shared_ptr<ServiceLog> _log;
    HouseAdSettings _settings;
    MediationConfig _config;
    bool _initialized = false;
    std::optional<bool> _consent;
    std::map<Key, Slot> _slots;
    std::vector<Banner> _banners;
    std::optional<OnScreen> _showing;
    std::optional<float> _timeScaleBefore;
    std::map<AdFormat, std::string> _failLoad, _failShow;
    bool _failReward = false;
    std::vector<HouseAdCreative> _creatives;
    size_t _nextCreative = 0;
    std::optional<RandomGenerator> _draws;
    std::deque<MediationNotice> _queue;
    ListenerList<const MediationNotice&> _listeners;
    ObjectRef<HouseAdView> _view;
};

} // namespace engine
