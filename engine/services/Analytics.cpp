#include "engine/services/Analytics.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/Json.h"
#include "engine/platform/Sqlite.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS events (
    id        INTEGER PRIMARY KEY AUTOINCREMENT,
    logged_at TEXT NOT NULL,
    run_time  REAL NOT NULL,
    name      TEXT NOT NULL,
    params    TEXT NOT NULL
);
PRAGMA user_version = 1;
)sql";

std::string LocalTimeText() {
    using namespace std::chrono;
    const system_clock::time_point now = Engine::HasCurrent() ? Time::Now() : system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    return buf;
}

} // namespace

struct AnalyticsService::Db {
    sql::Database conn;
    sql::Statement insert; // finalized before the connection closes
};

const char* AnalyticsStatusName(AnalyticsStatus status) {
    return status == AnalyticsStatus::Available ? "Available" : "Unavailable";
}

AnalyticsService::AnalyticsService(AnalyticsConfig config) : _config(std::move(config)) {
    if (!_config.path.empty() && OpenDb(_config.path)) {
        _path = _config.path;
        return;
    }
    if (!OpenDb(":memory:")) EngineLog::Error("analytics: no event table could be opened");
}

AnalyticsService::~AnalyticsService() = default;

bool AnalyticsService::OpenDb(const std::string& path) {
    auto db = std::make_unique<Db>();
    const bool memory = path == ":memory:";
    if (!memory) {
        std::error_code ec;
        fs::path dir = fs::path(path).parent_path();
        if (!dir.empty()) fs::create_directories(dir, ec);
    }
    int rc = db->conn.Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (rc == SQLITE_OK && !memory)
        rc = db->conn.Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
    if (rc == SQLITE_OK) rc = db->conn.Exec(kSchema);
    if (rc == SQLITE_OK)
        rc = db->insert.Prepare(db->conn.Get(), "INSERT INTO events (logged_at, run_time, name, "
                                                "params) VALUES (?1, ?2, ?3, ?4)");
    if (rc != SQLITE_OK) {
        EngineLog::Error("analytics: cannot use '" + path + "' (" +
                         (db->conn ? db->conn.Message() : std::string(sqlite3_errstr(rc))) +
                         "); events are kept in memory");
        return false;
    }
    _db = std::move(db);
    return true;
}

AnalyticsService* AnalyticsService::Current() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().GetSystem<AnalyticsService>();
}

std::string AnalyticsService::PathBeside(const std::string& prefsPath) {
    if (prefsPath.empty()) return {};
    return (fs::path(prefsPath).parent_path() / "analytics.sqlite3").string();
}

void AnalyticsService::CheckDependencies(std::function<void(AnalyticsStatus)> onResult) {
    if (onResult) _pendingChecks.push_back(std::move(onResult));
}

bool AnalyticsService::LogEvent(std::string_view name,
                                const std::vector<AnalyticsParameter>& params) {
    if (!_collect || !_db) return false;
    Json obj = Json::object();
    for (const auto& p : params)
        std::visit([&](const auto& v) { obj[p.name] = v; }, p.value);
    const std::string paramText = obj.dump(-1, ' ', false, Json::error_handler_t::replace);
    const std::string when = LocalTimeText();
    const double runTime = Engine::HasCurrent() ? Engine::Current().GetClock().realTime : 0;
    sql::Statement& s = _db->insert;
    s.Reset();
    s.BindTextCopy(1, when);
    s.BindDouble(2, runTime);
    s.BindTextCopy(3, name);
    s.BindTextCopy(4, paramText);
    if (s.Run() != SQLITE_OK) {
        EngineLog::Error(std::string("analytics: event '") + std::string(name) +
                         "' not recorded: " + _db->conn.Message());
        return false;
    }
    return true;
}

std::vector<AnalyticsEvent> AnalyticsService::Events() const {
    std::vector<AnalyticsEvent> out;
    if (!_db) return out;
    sql::Statement s;
    if (s.Prepare(_db->conn.Get(),
                  "SELECT id, logged_at, run_time, name, params FROM events ORDER BY id") !=
        SQLITE_OK)
        return out;
    while (s.Step() == SQLITE_ROW) {
        AnalyticsEvent e;
        e.id = s.ColumnInt(0);
        e.loggedAt = s.ColumnText(1);
        e.runTime = s.ColumnDouble(2);
        e.name = s.ColumnText(3);
        e.params = s.ColumnText(4);
        out.push_back(std::move(e));
    }
    return out;
}

void AnalyticsService::OnEndOfFrame() {
    if (_pendingChecks.empty()) return;
    auto checks = std::move(_pendingChecks);
    _pendingChecks.clear();
    for (auto& cb : checks)
        cb(_config.status);
}

void AnalyticsService::OnShutdown() {
    _pendingChecks.clear();
}

} // namespace engine
