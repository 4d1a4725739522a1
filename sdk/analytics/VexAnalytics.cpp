/*
 * Sends named events with typed parameters to the analytics service and keeps ad impression
 * records that could not be posted. Event methods build a parameter list and pass it to Send,
 * which refuses it until Init's status callback has set the ready flag. Impression records take
 * another path: LogAdImpression posts one through VexImpression, a failure comes back to
 * OnAdImpressionFailed, and ResendRoutine later works through the cache. Readiness, the cache and
 * the routine handle share one State held by the engine, so the static methods need no object.
 */
#include "sdk/analytics/VexAnalytics.h"

#include <algorithm>
#include <climits>
#include <initializer_list>

#include "engine/core/EngineState.h"
#include "engine/core/EnumName.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/PlayerPrefs.h"
#include "sdk/bootstrap/VexBehaviour.h"
#include "sdk/bootstrap/VexLog.h"
#include "sdk/bootstrap/VexRoutineRunner.h"
#include "sdk/bootstrap/VexSettings.h"
#include "sdk/config/VexRemoteConfigManager.h"
#include "toolkit/TextFormat.h"

VexAnalytics::State& VexAnalytics::Run() {
    return engine::EngineState<State>();
}

VexEvent<>& VexAnalytics::OnFirebaseReady() {
    return Run().onFirebaseReady;
}

bool VexAnalytics::IsFirebaseReady() {
    return Run()._firebaseReady;
}

// The outcome is handled in one callback, which may run after this method has returned, so consent
// is captured by value. The ready flag stays false on every status other than Available.
void VexAnalytics::Init(bool consent) {
    VexLog::Info(kTag, "Initializing Firebase...");
    engine::AnalyticsService* service = engine::AnalyticsService::Current();
    auto onResult = [consent](engine::AnalyticsStatus status) {
        Run()._dependencyStatus = status;
        VexLog::Info(kTag, std::string("Firebase dependency status: ") +
                               engine::AnalyticsStatusName(status));
        if (status != engine::AnalyticsStatus::Available) {
            VexLog::Error(kTag, std::string("Could not resolve all Firebase dependencies: ") +
                                    engine::AnalyticsStatusName(status));
            return;
        }
        // The flag has to be set before the event is raised and before the connection event is
        // logged, because Send drops whatever arrives while it is false.
        Run()._firebaseReady = true;
        // The service is looked up again instead of capturing the pointer from outside, so the
        // callback does not depend on that pointer still being valid.
        if (engine::AnalyticsService* s = engine::AnalyticsService::Current())
            s->SetCollectionEnabled(consent);
        VexLog::Info(kTag, "Firebase is ready!");
        // Remote configuration is started before listeners hear of readiness, so a listener runs
        // after VexRemoteConfigManager::Init has been called, though not necessarily after values
        // have arrived.
        if (VexSettings::Instance().AutoRemoteConfigFetch) VexRemoteConfigManager::Init();
        OnFirebaseReady().Invoke();
        if (engine::AppInfo::InternetReachability() != engine::Reachability::NotReachable)
            LogGenericEvent("internet_connection");
    };
    // Without a service the same callback is run by hand with Unavailable, so both cases record a
    // status and end in the same error log.
    if (service)
        service->CheckDependencies(onResult);
    else
        onResult(engine::AnalyticsStatus::Unavailable);
}

// Returns true only when the service exists and accepts the event. Callers use the result to write
// their debug line only for events that went out; nothing is queued for a later try.
bool VexAnalytics::Send(const std::string& name, std::vector<engine::AnalyticsParameter> params) {
    if (!Run()._firebaseReady) {
        VexLog::Warn(kTag, "Trying to send Firebase events while Firebase is not ready!");
        return false;
    }
    engine::AnalyticsService* service = engine::AnalyticsService::Current();
    return service && service->LogEvent(name, params);
}

void VexAnalytics::AddExtras(std::vector<engine::AnalyticsParameter>& params,
                             const VexEventParams& extras) {
    // The text decides the type: "12" is added as the number 12.0 and "easy" stays a string. Keys
    // are not compared with those already in the list, so an extra named like a fixed parameter is
    // appended as a second entry.
    for (const auto& [key, text] : extras) {
        if (auto number = VexRemoteConfigManager::ParseDouble(text))
            params.push_back({key, *number});
        else
            params.push_back({key, text});
    }
}

void VexAnalytics::LogLevelEvent(int32_t progress, const std::string& level,
                                 VexLevelEventStatus status, std::optional<double> duration,
                                 const VexEventParams& extraParams) {
    std::vector<engine::AnalyticsParameter> params{
        {"progress", int64_t(progress)},
        {"level", level},
        {"status", int64_t(static_cast<int32_t>(status))}};
    // A missing duration leaves the parameter out altogether, which keeps "not measured" distinct
    // from a duration of 0.
    if (duration) params.push_back({"duration", *duration});
    AddExtras(params, extraParams);
    Send("level_event", std::move(params));
}

// Differs from the overload above in the type of "level": here it goes out as an integer, there as
// text. The event name is the same, so both kinds of value arrive under "level_event".
void VexAnalytics::LogLevelEvent(int32_t progress, int32_t level, VexLevelEventStatus status,
                                 std::optional<double> duration,
                                 const VexEventParams& extraParams) {
    std::vector<engine::AnalyticsParameter> params{
        {"progress", int64_t(progress)},
        {"level", int64_t(level)},
        {"status", int64_t(static_cast<int32_t>(status))}};
    if (duration) params.push_back({"duration", *duration});
    AddExtras(params, extraParams);
    Send("level_event", std::move(params));
}

void VexAnalytics::LogSeasonEvent(int32_t progress, int32_t level, bool success, double time,
                                  const VexEventParams& extraParams) {
    std::vector<engine::AnalyticsParameter> params{{"progress", int64_t(progress)},
                                                   {"level", int64_t(level)},
                                                   {"success", int64_t(success ? 1 : 0)},
                                                   {"duration", time}};
    AddExtras(params, extraParams);
    Send("season_event", std::move(params));
}

void VexAnalytics::LogAdRequest(AdUnitType type) {
    if (Send("ad_request", {{"type", GetAdType(type)}}))
        VexLog::D(kTag, "Logging ad request type: " + GetAdType(type));
}

void VexAnalytics::LogAdStatistics(AdUnitType type, double seconds) {
    if (Send("ad_load", {{"type", GetAdType(type)}, {"load_time", seconds}}))
        VexLog::D(kTag, "Logging ad load type: " + GetAdType(type));
}

namespace {
// Counts one impression under `key`; the count before it when the key existed.
std::optional<int32_t> CountImpression(const char* key) {
    // The first impression stores 1 and returns nothing, so it cannot match a milestone. After
    // that a stored 9 becomes 10 and 9 is returned.
    if (!engine::PlayerPrefs::HasKey(key)) {
        engine::PlayerPrefs::SetInt(key, 1);
        return std::nullopt;
    }
    const int32_t n = engine::PlayerPrefs::GetInt(key, 0);
    // A counter at its largest value stays there rather than wrapping.
    engine::PlayerPrefs::SetInt(key, n == INT32_MAX ? n : n + 1);
    return n;
}
} // namespace

void VexAnalytics::LogImpression(AdUnitType type, const std::string& networkName,
                                 const std::string& placementId, double revenue,
                                 const std::string& rewardedPlace) {
    // The lists hold the count before this impression, one less than the milestone. With 9 stored,
    // the interstitial list matches and the event is "interstitial_impression_10"; with 2 stored,
    // the rewarded one is "rewarded_impression_3".
    auto milestone = [](const char* key, std::initializer_list<int32_t> before,
                        const std::string& prefix) {
        // Counting comes before the send and does not depend on it, so the stored number also
        // advances while the service is not ready.
        const std::optional<int32_t> n = CountImpression(key);
        if (!n || std::find(before.begin(), before.end(), *n) == before.end()) return;
        // Adding 1 cannot overflow even when the counter is at its maximum, since only the small
        // listed values get this far.
        const std::string name = prefix + std::to_string(*n + 1);
        if (Send(name, {})) VexLog::D(kTag, "Logging event " + name);
    };
    if (type == AdUnitType::Interstitial)
        milestone(kInterstitialImpressionCountKey, {9, 19, 29}, "interstitial_impression_");
    else if (type == AdUnitType::Rewarded)
        milestone(kRewardedImpressionCountKey, {2, 4, 9}, "rewarded_impression_");
    std::vector<engine::AnalyticsParameter> params{
        {"network", networkName}, {"revenue", revenue}, {"placement_id", placementId}};
    // The place is added only for rewarded ads and only when known, so other impressions carry no
    // empty parameter.
    if (type == AdUnitType::Rewarded && !rewardedPlace.empty())
        params.push_back({"rewarded_place", rewardedPlace});
    // Here the ad type's name is the event name itself, not a parameter as in the other ad events.
    // Changing a string in GetAdType therefore renames this event too.
    Send(GetAdType(type), std::move(params));
}

void VexAnalytics::LogAdNetworkEvent(AdUnitType type, bool success, const std::string& adapter,
                                     double duration) {
    if (Send("ad_network", {{"type", GetAdType(type)},
                            {"success", int64_t(success ? 1 : 0)},
                            {"adapter", adapter},
                            {"duration", duration}}))
        VexLog::D(kTag, toolkit::Composite("Logging ad network event type: {0} adapter: {1} "
                                           "duration: {2}",
                                           {GetAdType(type), adapter, duration}));
}

void VexAnalytics::LogMarketEvent(const std::string& type, int32_t id, int32_t cost) {
    if (Send("market", {{"type", type}, {"id", int64_t(id)}, {"cost", int64_t(cost)}}))
        VexLog::D(kTag, toolkit::Composite("Logging market event type: {0} id: {1}", {type, id}));
}

void VexAnalytics::LogMarketEvent(const std::string& type, const std::string& id, int32_t cost) {
    if (Send("market", {{"type", type}, {"id", id}, {"cost", int64_t(cost)}}))
        VexLog::D(kTag, "Logging market event type: " + type + " id: " + id);
}

void VexAnalytics::LogMarketClick() {
    Send("market_click", {});
}

void VexAnalytics::LogIAP(const std::string& productName, const std::string& currency, double price,
                          bool validated) {
    Send("iap", {{"product", productName},
                 {"currency", currency},
                 {"price", price},
                 {"valid", int64_t(validated ? 1 : 0)}});
}

void VexAnalytics::LogMissedOppo(AdUnitType type) {
    if (Send("missed_opportunity", {{"type", GetAdType(type)}}))
        VexLog::D(kTag, "Logging missed opportunity type: " + GetAdType(type));
}

void VexAnalytics::LogGenericEvent(const std::string& eventName) {
    Send(eventName, {});
}

std::string VexAnalytics::GetAdType(AdUnitType type) {
    static const char* const names[] = {"banner", "interstitial", "rewarded"};
    return engine::EnumName(type, names, "");
}

namespace {
bool Reachable() {
    return engine::AppInfo::InternetReachability() != engine::Reachability::NotReachable;
}
} // namespace

// This is a reference to the live cache, not a snapshot: failures append to it, and the resend
// routine rewrites event types and erases entries.
const std::vector<VexImpressionModel>& VexAnalytics::ImpressionCache() {
    return Run()._impressionEventCache;
}

// Runs the post as its own routine, so the caller does not wait for it. Success needs no action
// here because the record was not cached beforehand.
void VexAnalytics::LogAdImpression(const VexImpressionModel& impression) {
    // A send that ends at once (offline, no service address) has reported its failure itself.
    VexRoutineRunner::StartRoutine(VexImpression::Send(
        impression, [] {}, &VexAnalytics::OnAdImpressionFailed));
}

void VexAnalytics::OnAdImpressionFailed(const VexImpressionModel& impression) {
    State& s = Run();
    VexLog::D(kTag, std::string("Error while sending Vex Ad Impression. Internet status: ") +
                        engine::ReachabilityName(engine::AppInfo::InternetReachability()));
    // A failure while online is the service's answer: such a record is dropped.
    if (!Reachable()) {
        // Records without an id cannot be told apart, so each one is kept.
        const bool known =
            !impression.ImpressionId.empty() &&
            std::any_of(s._impressionEventCache.begin(), s._impressionEventCache.end(),
                        [&](const VexImpressionModel& m) {
                            return m.ImpressionId == impression.ImpressionId;
                        });
        // Appending at the end keeps the oldest record first, and it leaves the indexes held by a
        // running resend pass valid.
        if (!known) s._impressionEventCache.push_back(impression);
    }
    // The start is attempted on every failure, including one while online, because earlier records
    // may still be waiting. Until a game configuration has been fetched with the flag on, records
    // only collect. A valid handle keeps further failures from starting a second routine beside
    // the first.
    const std::optional<VexGameData>& data = VexBehaviour::GameData();
    if (!s._eventCacheRoutine.IsValid() && !s._impressionEventCache.empty() && data &&
        data->vex_impression_event_cache)
        s._eventCacheRoutine = VexRoutineRunner::StartRoutine(ResendRoutine(), "EventCache");
}

engine::Routine VexAnalytics::ResendRoutine() {
    VexLog::Info(kTag, "[Event Cache]Starting...");
    while (!Reachable()) {
        VexLog::Info(kTag, "[Event Cache]Not connected...");
        co_await engine::WaitRealSeconds{1};
    }
    VexLog::Info(kTag, "[Event Cache]Connected to the internet!");
    VexLog::Info(kTag, "[Event Cache]" + std::to_string(Run()._impressionEventCache.size()) +
                           " items in event cache");
    float backOff = 1; // real seconds before a pass after one that sent nothing
    // Each turn of this loop is one pass over the cache. Sent records are noted during the pass
    // and erased after it, because erasing inside would shift the indexes still to be visited.
    while (!Run()._impressionEventCache.empty()) {
        // Connectivity is checked at every pass: a pass while offline would only fail.
        while (!Reachable()) {
            VexLog::Info(kTag, "[Event Cache]Not connected...");
            co_await engine::WaitRealSeconds{1};
        }
        std::vector<std::string> sent; // impression ids sent in this pass
        std::vector<size_t> sentWithoutId;
        // The size is read again at each step, since a new failure can add a record while the
        // routine is suspended; such a record is then sent in the same pass.
        for (size_t i = 0; i < Run()._impressionEventCache.size(); ++i) {
            // A copy is needed: an append during the wait below can reallocate the vector and
            // leave a reference to the element dangling.
            VexImpressionModel record = Run()._impressionEventCache[i];
            record.EventType = VexImpressionEventTypeName(VexImpressionEventType::Offline);
            // The cached record is marked as well as the copy, so it stays Offline if this attempt
            // fails.
            Run()._impressionEventCache[i].EventType = record.EventType;
            bool ok = false;
            // The error handler is left empty on purpose: the record is still in the cache, so a
            // failure needs no second report to OnAdImpressionFailed. The flag lives in this
            // routine's frame, which outlasts the awaited send.
            co_await VexImpression::Send(record, [&ok] { ok = true; }, {});
            if (ok) {
                if (record.ImpressionId.empty())
                    sentWithoutId.push_back(i);
                else
                    sent.push_back(record.ImpressionId);
            }
            // Spaces the posts one second apart, whether or not the last one succeeded.
            co_await engine::WaitSeconds{1};
        }
        auto& cache = Run()._impressionEventCache;
        // Erases from the highest index down so the remaining ones stay right: for 1 and 3,
        // removing 3 first leaves 1 in place. This must also come before the removal by id, which
        // would shift the positions.
        for (size_t k = sentWithoutId.size(); k-- > 0;)
            if (sentWithoutId[k] < cache.size())
                cache.erase(cache.begin() + static_cast<std::ptrdiff_t>(sentWithoutId[k]));
        std::erase_if(cache, [&sent](const VexImpressionModel& m) {
            return !m.ImpressionId.empty() &&
                   std::find(sent.begin(), sent.end(), m.ImpressionId) != sent.end();
        });
        // Records the service refused wait for a later pass, further apart each time nothing
        // went through, rather than being posted every second for ever.
        if (sent.empty() && sentWithoutId.empty() && !cache.empty()) {
            // With nothing sent in successive passes the waits are 1, 2, 4, 8, 16, 32 and then 60
            // seconds, where doubling 32 to 64 meets the cap.
            co_await engine::WaitRealSeconds{backOff};
            backOff = std::min(backOff * 2, 60.f);
        } else {
            // One success is enough to bring the wait back to a second, even if other records in
            // the pass were refused.
            backOff = 1;
        }
    }
}
