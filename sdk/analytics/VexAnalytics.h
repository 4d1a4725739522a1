#pragma once
// The SDK's analytics front: starts the analytics service, reports readiness and sends the
// events. Events sent before the service is ready are dropped with a warning.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/services/Analytics.h"
#include "sdk/ads/VexAds.h"
#include "sdk/analytics/VexImpression.h"
#include "sdk/bootstrap/VexEvent.h"

enum class VexLevelEventStatus : int32_t { Fail = 0, Success = 1, Start = 2 };

// Extra event parameters in the order given; a value that reads as a number is sent as one.
using VexEventParams = std::vector<std::pair<std::string, std::string>>;

class VexAnalytics {
  public:
    static constexpr const char* kTag = "VexAnalytics";

    // Raised once when the service is ready.
    static VexEvent<>& OnFirebaseReady();

    // Starts the service; when it reports ready, remote configuration is started (if the
    // settings allow it) and OnFirebaseReady is raised.
    static void Init(bool consent);
    static bool IsFirebaseReady();

    static void LogLevelEvent(int32_t progress, const std::string& level,
                              VexLevelEventStatus status, std::optional<double> duration,
                              const VexEventParams& extraParams = {});
    static void LogLevelEvent(int32_t progress, int32_t level, VexLevelEventStatus status,
                              std::optional<double> duration,
                              const VexEventParams& extraParams = {});
    static void LogSeasonEvent(int32_t progress, int32_t level, bool success, double time,
                               const VexEventParams& extraParams = {});
    static void LogAdRequest(AdUnitType type);
    static void LogAdStatistics(AdUnitType type, double seconds);
    static void LogMissedOppo(AdUnitType type);
    // Counts the impression on this device (sending the milestone events at the 10th, 20th
    // and 30th interstitial and the 3rd, 5th and 10th rewarded), then sends the impression
    // event named by the ad type.
    static void LogImpression(AdUnitType type, const std::string& networkName,
                              const std::string& placementId, double revenue,
                              const std::string& rewardedPlace);
    static void LogAdNetworkEvent(AdUnitType type, bool success, const std::string& adapter,
                                  double duration);
    static void LogMarketEvent(const std::string& type, int32_t id, int32_t cost);
    static void LogMarketEvent(const std::string& type, const std::string& id, int32_t cost);
    static void LogMarketClick();
    static void LogIAP(const std::string& productName, const std::string& currency, double price,
                       bool validated);
    static void LogGenericEvent(const std::string& eventName);

    // Sends the record to the tracking service; a record that fails while the device is
    // offline is kept (once per impression id) and resent when it is back, if the game
    // configuration allows it.
    static void LogAdImpression(const VexImpressionModel& impression);
    static void OnAdImpressionFailed(const VexImpressionModel& impression);
    // Records waiting to be resent, oldest first.
    static const std::vector<VexImpressionModel>& ImpressionCache();

    // Impressions counted on this device, by ad type.
    static constexpr const char* kInterstitialImpressionCountKey =
        "Vex.InterstitialImpressionCount";
    static constexpr const char* kRewardedImpressionCountKey = "Vex.RewardedImpressionCount";
    static std::string GetAdType(AdUnitType type);

  private:
    static bool Send(const std::string& name, std::vector<engine::AnalyticsParameter> params);
    static void AddExtras(std::vector<engine::AnalyticsParameter>& params,
                          const VexEventParams& extras);
    // Readiness of this run, kept with the engine.
    struct State {
        VexEvent<> onFirebaseReady;
        engine::AnalyticsStatus _dependencyStatus = engine::AnalyticsStatus::Unavailable;
        bool _firebaseReady = false;
        std::vector<VexImpressionModel> _impressionEventCache;
        engine::RoutineHandle _eventCacheRoutine; // set once; the resend runs once per run
    };
    static engine::Routine ResendRoutine();
    static State& Run();
};
