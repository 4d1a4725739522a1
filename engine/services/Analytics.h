#pragma once
// Stand-in for the analytics service: events with typed parameters are recorded in a local
// SQLite table a developer can query, e.g.
//   sqlite3 analytics.sqlite3 "select name, params from events order by id"
// Table `events`: id, logged_at (local date and time, ISO 8601), run_time (seconds since the
// program started), name, params (a JSON object, parameters in the order they were given).
// The start-up check and the collection switch go to `analytics_calls`. The service owns the
// file (ServiceLog.h); the other stand-ins write their tables into it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/System.h"
#include "engine/services/ServiceLog.h"

namespace engine {

enum class AnalyticsStatus : int32_t { Available = 0, Unavailable = 1 };
const char* AnalyticsStatusName(AnalyticsStatus status);

struct AnalyticsParameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;
};

struct AnalyticsConfig {
    std::string path; // SQLite file; empty: in memory
    // Answer of the start-up check; Unavailable stands in for a device without the service.
    AnalyticsStatus status = AnalyticsStatus::Available;
};

class AnalyticsService : public EngineSystem {
  public:
    // A file that cannot be opened or written is logged and replaced by an in-memory table.
    explicit AnalyticsService(AnalyticsConfig config = {});
    ~AnalyticsService() override;
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // The service of the current engine, or null.
    static AnalyticsService* Current();
    // The analytics file of the store at `prefsPath`, beside it and named after it
    // ("prefs.sqlite3" -> "prefs.analytics.sqlite3"), so two stores in one folder never share
    // one; empty for an empty path.
    static std::string PathBeside(const std::string& prefsPath);

    // Start-up check; answers at the end of the frame (never inside the call).
    void CheckDependencies(std::function<void(AnalyticsStatus)> onResult);
    // While off, events are dropped.
    void SetCollectionEnabled(bool enabled);
    bool CollectionEnabled() const { return _collect; }
    // Records one event now; false when collection is off or the write failed (logged).
    bool LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& params = {});

    // Every recorded event in order (also those of earlier runs in a file).
    std::vector<AnalyticsEvent> Events() const;
    bool IsPersistent() const { return _log->IsPersistent(); }
    const std::string& Path() const { return _log->Path(); }
    // The file's tables, for the stand-ins that record into it.
    const std::shared_ptr<ServiceLog>& Log() const { return _log; }

    void OnEndOfFrame() override;
    void OnShutdown() override;

  private:
    AnalyticsConfig _config;
    std::shared_ptr<ServiceLog> _log;
    bool _collect = true;
    std::vector<std::function<void(AnalyticsStatus)>> _pendingChecks;
};

} // namespace engine
