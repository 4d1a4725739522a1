#include "sdk/analytics/VexAnalytics.h"

#include "engine/core/EngineState.h"
#include "engine/core/EnumName.h"
#include "engine/platform/AppInfo.h"
#include "sdk/bootstrap/VexLog.h"
#include "sdk/bootstrap/VexSettings.h"
#include "sdk/config/VexRemoteConfigManager.h"

VexAnalytics::State& VexAnalytics::Run() {
    return engine::EngineState<State>();
}

VexEvent<>& VexAnalytics::OnFirebaseReady() {
    return Run().onFirebaseReady;
}

bool VexAnalytics::IsFirebaseReady() {
    return Run()._firebaseReady;
}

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
        Run()._firebaseReady = true;
        if (engine::AnalyticsService* s = engine::AnalyticsService::Current())
            s->SetCollectionEnabled(consent);
        VexLog::Info(kTag, "Firebase is ready!");
        if (VexSettings::Instance().AutoRemoteConfigFetch) VexRemoteConfigManager::Init();
        OnFirebaseReady().Invoke();
        if (engine::AppInfo::InternetReachability() != engine::Reachability::NotReachable)
            LogGenericEvent("internet_connection");
    };
    if (service)
        service->CheckDependencies(onResult);
    else
        onResult(engine::AnalyticsStatus::Unavailable);
}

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
    if (duration) params.push_back({"duration", *duration});
    AddExtras(params, extraParams);
    Send("level_event", std::move(params));
}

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
