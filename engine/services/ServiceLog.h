#pragma once
// The local record of what the game sent to the outside services: one SQLite file with a table
// per kind, shared by the analytics service and the other stand-ins of this folder, so a
// developer can see every call, e.g.
//   sqlite3 prefs.analytics.sqlite3 "select call, args from attribution order by id"
//   sqlite3 prefs.analytics.sqlite3 "select class_name, method, args, outcome from native_calls"
// Tables (each: id, logged_at (local date and time, ISO 8601), run_time (seconds since the
// program started), then):
//   events          name, params (JSON object)             analytics events (Analytics.h)
//   analytics_calls call, args (JSON object), outcome      the analytics service's other calls
//   attribution     call, args, outcome                    attribution SDK (Attribution.h)
//   social          call, args, outcome                    social SDK (Social.h)
//   ad_sdk          call, args, outcome                    ad SDK started with a key (AdSdk.h)
//   mediation       call, args, outcome                    ad-mediation SDK (MediationSdk.h)
//   native_calls    class_name, method, args, outcome      native classes (NativeClasses.h)
// `outcome` is empty for a call that went through, else the reason it did not. Secrets are
// written through MaskSecret, never in the clear.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/Json.h"

namespace engine {

enum class ServiceTable : int32_t {
    AnalyticsCalls = 0,
    Attribution = 1,
    Social = 2,
    AdSdk = 3,
    Mediation = 4,
    NativeCalls = 5,
};
const char* ServiceTableName(ServiceTable table);

// "****" for a set secret, "" for an empty one: no character of it is kept.
std::string MaskSecret(std::string_view secret);

struct ServiceCall {
    int64_t id = 0;
    std::string loggedAt;
    double runTime = 0;
    std::string call; // native_calls: class_name + "." + method
    std::string args; // JSON object
    std::string outcome;
};

struct AnalyticsEvent {
    int64_t id = 0;
    std::string loggedAt;
    double runTime = 0;
    std::string name;
    std::string params; // JSON object
};

class ServiceLog {
  public:
    // The file at `path` (its folder is created); empty path, or a file that cannot be opened
    // or written (logged): the tables are kept in memory.
    static std::shared_ptr<ServiceLog> Open(const std::string& path);
    ~ServiceLog();
    ServiceLog(const ServiceLog&) = delete;
    ServiceLog& operator=(const ServiceLog&) = delete;

    bool IsPersistent() const { return !_path.empty(); }
    const std::string& Path() const { return _path; }

    // Appends one row; false when the write failed (logged).
    bool AppendEvent(std::string_view name, const Json& params);
    bool Append(ServiceTable table, std::string_view call, const Json& args,
                std::string_view outcome = {});
    bool AppendNative(std::string_view className, std::string_view method, const Json& args,
                      std::string_view outcome);

    // Rows in order, also those of earlier runs in a file.
    std::vector<AnalyticsEvent> Events() const;
    std::vector<ServiceCall> Rows(ServiceTable table) const;

  private:
    struct Db;
    ServiceLog();
    bool OpenDb(const std::string& path);

    std::unique_ptr<Db> _db;
    std::string _path;
};

} // namespace engine
