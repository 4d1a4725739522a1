/*
 * Writes analytics events and service calls to a ServiceLog opened from the configured path.
 * Events are stored at once, while answers to the start-up check wait in a queue that OnEndOfFrame
 * delivers and OnShutdown drops.
 */
#include "engine/services/Analytics.h"

#include <filesystem>

#include "engine/core/Engine.h"

namespace engine {

const char* AnalyticsStatusName(AnalyticsStatus status) {
    return status == AnalyticsStatus::Available ? "Available" : "Unavailable";
}

AnalyticsService::AnalyticsService(AnalyticsConfig config)
    : _config(std::move(config)), _log(ServiceLog::Open(_config.path)) {}

AnalyticsService::~AnalyticsService() = default;

AnalyticsService* AnalyticsService::Current() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().GetSystem<AnalyticsService>();
}

std::string AnalyticsService::PathBeside(const std::string& prefsPath) {
    if (prefsPath.empty()) return {};
    const std::filesystem::path prefs(prefsPath);
    std::string ext = prefs.extension().string();
    // A store without an extension still gets one: "data/prefs" gives
    // "data/prefs.analytics.sqlite3".
    if (ext.empty()) ext = ".sqlite3";
    return (prefs.parent_path() / (prefs.stem().string() + ".analytics" + ext)).string();
}

void AnalyticsService::CheckDependencies(std::function<void(AnalyticsStatus)> onResult) {
    // The row is written even without a callback, and holds the same configured status that is
    // delivered later.
    _log->Append(ServiceTable::AnalyticsCalls, "check_dependencies",
                 Json{{"answer", AnalyticsStatusName(_config.status)}});
    if (onResult) _pendingChecks.push_back(std::move(onResult));
}

void AnalyticsService::SetCollectionEnabled(bool enabled) {
    _log->Append(ServiceTable::AnalyticsCalls, "set_collection_enabled",
                 Json{{"enabled", enabled}});
    _collect = enabled;
}

bool AnalyticsService::LogEvent(std::string_view name,
                                const std::vector<AnalyticsParameter>& params) {
    if (!_collect) return false;
    Json obj = Json::object();
    for (const auto& p : params)
        std::visit([&](const auto& v) { obj[p.name] = v; }, p.value);
    return _log->AppendEvent(name, obj);
}

std::vector<AnalyticsEvent> AnalyticsService::Events() const {
    return _log->Events();
}

void AnalyticsService::OnEndOfFrame() {
    if (_pendingChecks.empty()) return;
    // Taking the queue out first lets a callback ask for another check: it waits for the next end
    // of frame instead of growing the list being walked.
    auto checks = std::move(_pendingChecks);
    _pendingChecks.clear();
    for (auto& cb : checks)
        cb(_config.status);
}

void AnalyticsService::OnShutdown() {
    _pendingChecks.clear();
}

} // namespace engine
