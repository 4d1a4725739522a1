/*
 * Stores service calls and analytics events as rows in an SQLite database and reads them back in
 * insertion order. Open() tries the given file and falls back to a database in memory; OpenDb()
 * creates the tables, prepares the inserts and hands over the connection only when every step
 * worked. The append methods then reuse those prepared statements, binding by position, so the
 * column order in the SQL and the bind numbers must change together. Without a database, appends
 * return false and reads return an empty list.
 */
#include "engine/services/ServiceLog.h"

#include <sqlite3.h>

#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/EnumName.h"
#include "engine/core/Log.h"
#include "engine/platform/Sqlite.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// IF NOT EXISTS lets this run on each open, so rows of earlier runs stay. It also means an
// existing table keeps its old columns: if one lacks a column named in an insert, preparing that
// insert fails and OpenDb() gives up on the file. native_calls stands apart from the generic
// tables because it splits the call into class and method.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS events (
    id        INTEGER PRIMARY KEY AUTOINCREMENT,
    logged_at TEXT NOT NULL,
    run_time  REAL NOT NULL,
    name      TEXT NOT NULL,
    params    TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS native_calls (
    id INTEGER PRIMARY KEY AUTOINCREMENT, logged_at TEXT NOT NULL, run_time REAL NOT NULL,
    class_name TEXT NOT NULL, method TEXT NOT NULL, args TEXT NOT NULL, outcome TEXT NOT NULL
);
PRAGMA user_version = 2;
)sql";

// The generic tables (every ServiceTable but native_calls) share one shape.
constexpr size_t kGenericTables = 5;

// The index is taken as a ServiceTable value, so the generic tables must hold values 0 to
// kGenericTables - 1. SQLite cannot bind a table name as a parameter, hence the concatenation; the
// name comes from the fixed list in ServiceTableName().
std::string GenericTableSql(size_t index) {
    return std::string("CREATE TABLE IF NOT EXISTS ") +
           ServiceTableName(static_cast<ServiceTable>(index)) +
           " (id INTEGER PRIMARY KEY AUTOINCREMENT, logged_at TEXT NOT NULL, run_time REAL NOT "
           "NULL, call TEXT NOT NULL, args TEXT NOT NULL, outcome TEXT NOT NULL);";
}

// ?1 to ?5 are the positions that Append() binds.
std::string InsertSql(size_t index) {
    return std::string("INSERT INTO ") + ServiceTableName(static_cast<ServiceTable>(index)) +
           " (logged_at, run_time, call, args, outcome) VALUES (?1, ?2, ?3, ?4, ?5)";
}

// Gives both table shapes the same six columns, so Rows() can read them by position. For
// native_calls, class "Store" and method "open" come back as the single call "Store.open".
std::string SelectSql(ServiceTable table) {
    const std::string call =
        table == ServiceTable::NativeCalls ? "class_name || '.' || method" : "call";
    return "SELECT id, logged_at, run_time, " + call + ", args, outcome FROM " +
           ServiceTableName(table) + " ORDER BY id";
}

// Uses the engine's time while an engine is current and the system clock otherwise. The text has
// no zone offset, so it can repeat or jump back when local clocks change; rows are ordered by id
// for that reason. With a four-digit year it takes 19 characters plus the terminator, well within
// the buffer.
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

// Rows written while no engine is current get 0, because run_time is declared NOT NULL.
double RunTime() {
    return Engine::HasCurrent() ? Engine::Current().GetClock().realTime : 0;
}

// An empty view may carry a null pointer, which would bind NULL; bind "" instead.
std::string Text(std::string_view v) {
    return std::string(v);
}

// Writes compact, single-line JSON and leaves non-ASCII characters unescaped. The replace handler
// substitutes U+FFFD for invalid UTF-8, where the default handler would throw and lose the row.
std::string JsonText(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

struct ServiceLog::Db {
    sql::Database conn;
    // Finalized before the connection closes (declared after it).
    sql::Statement insertEvent;
    // Slot i belongs to ServiceTable value i. NativeCalls is 5, one past the end, so an index must
    // be checked before use.
    std::array<sql::Statement, kGenericTables> insert;
    sql::Statement insertNative;
};

const char* ServiceTableName(ServiceTable table) {
    // Entries stand in the order of the enum values, e.g. Social = 2 is the third. They are also
    // the table names on disk: after a rename, rows in existing files would stay under the old
    // name.
    static const char* const names[] = {"analytics_calls", "attribution", "social",
                                        "ad_sdk",          "mediation",   "native_calls"};
    return EnumName(table, names, "");
}

// The mask has a fixed width, so the length is hidden as well: secrets of 3 and of 40 characters
// both give four asterisks. An empty result still shows that no secret was set.
std::string MaskSecret(std::string_view secret) {
    return secret.empty() ? std::string() : std::string("****");
}

ServiceLog::ServiceLog() = default;
ServiceLog::~ServiceLog() = default;

// Returns a log object even when both attempts fail; its _db is then null. The fallback leaves
// _path empty, which is how IsPersistent() reports false. The constructor is private, so
// std::make_shared cannot be used here.
std::shared_ptr<ServiceLog> ServiceLog::Open(const std::string& path) {
    std::shared_ptr<ServiceLog> log(new ServiceLog());
    if (!path.empty() && log->OpenDb(path)) {
        log->_path = path;
        return log;
    }
    if (!log->OpenDb(":memory:")) EngineLog::Error("analytics: no event table could be opened");
    return log;
}

// Each step runs only while rc is still SQLITE_OK, so the first failure skips the rest and its
// code reaches the error message. All work is done on a local Db; on failure it is destroyed and
// _db stays untouched, which lets Open() call this again for the memory database.
bool ServiceLog::OpenDb(const std::string& path) {
    auto db = std::make_unique<Db>();
    const bool memory = path == ":memory:";
    if (!memory) {
        std::error_code ec;
        fs::path dir = fs::path(path).parent_path();
        // The error code is not examined here: if the folder is still missing, opening the file
        // fails just below. A bare file name has an empty parent and needs no folder.
        if (!dir.empty()) fs::create_directories(dir, ec);
    }
    int rc = db->conn.Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // Another connection on the same file (a second copy of the program given the same path)
    // only makes a write wait briefly instead of failing.
    if (rc == SQLITE_OK) db->conn.SetBusyTimeout(200);
    // An in-memory database cannot use WAL, so it skips this. In a file, WAL lets readers work
    // while a row is written, and NORMAL syncs less often: a power cut may lose the latest rows
    // but does not corrupt the file.
    if (rc == SQLITE_OK && !memory)
        rc = db->conn.Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
    // Tables must exist before the inserts are prepared, since SQLite resolves table and column
    // names at that point.
    if (rc == SQLITE_OK) rc = db->conn.Exec(kSchema);
    for (size_t i = 0; rc == SQLITE_OK && i < kGenericTables; ++i)
        rc = db->conn.Exec(GenericTableSql(i).c_str());
    if (rc == SQLITE_OK)
        rc = db->insertEvent.Prepare(db->conn.Get(),
                                     "INSERT INTO events (logged_at, run_time, name, params) "
                                     "VALUES (?1, ?2, ?3, ?4)",
                                     true);
    for (size_t i = 0; rc == SQLITE_OK && i < kGenericTables; ++i)
        rc = db->insert[i].Prepare(db->conn.Get(), InsertSql(i), true);
    if (rc == SQLITE_OK)
        rc = db->insertNative.Prepare(db->conn.Get(),
                                      "INSERT INTO native_calls (logged_at, run_time, class_name, "
                                      "method, args, outcome) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                                      true);
    if (rc != SQLITE_OK) {
        EngineLog::Error("analytics: cannot use '" + path + "' (" +
                         (db->conn ? db->conn.Message() : std::string(sqlite3_errstr(rc))) +
                         "); events are kept in memory");
        return false;
    }
    _db = std::move(db);
    return true;
}

bool ServiceLog::AppendEvent(std::string_view name, const Json& params) {
    if (!_db) return false;
    sql::Statement& s = _db->insertEvent;
    // SQLite refuses new bindings on a statement that has been stepped and not reset, so the reset
    // comes first, also after a failed run.
    s.Reset();
    // The bound strings are temporaries that die at the end of each line, before Run(); the
    // binding has to keep its own copy.
    s.BindTextCopy(1, LocalTimeText());
    s.BindDouble(2, RunTime());
    s.BindTextCopy(3, Text(name));
    s.BindTextCopy(4, JsonText(params));
    if (s.Run() != SQLITE_OK) {
        EngineLog::Error(std::string("analytics: event '") + std::string(name) +
                         "' not recorded: " + _db->conn.Message());
        return false;
    }
    return true;
}

bool ServiceLog::Append(ServiceTable table, std::string_view call, const Json& args,
                        std::string_view outcome) {
    const auto index = static_cast<size_t>(table);
    // NativeCalls is turned away here, without a log line, because its table has other columns;
    // use AppendNative(). A negative enum value becomes a huge size_t, so the one comparison
    // rejects it too.
    if (!_db || index >= kGenericTables) return false;
    sql::Statement& s = _db->insert[index];
    s.Reset();
    s.BindTextCopy(1, LocalTimeText());
    s.BindDouble(2, RunTime());
    s.BindTextCopy(3, Text(call));
    s.BindTextCopy(4, JsonText(args));
    s.BindTextCopy(5, Text(outcome));
    if (s.Run() != SQLITE_OK) {
        EngineLog::Error(std::string("analytics: ") + ServiceTableName(table) + " call '" +
                         std::string(call) + "' not recorded: " + _db->conn.Message());
        return false;
    }
    return true;
}

bool ServiceLog::AppendNative(std::string_view className, std::string_view method, const Json& args,
                              std::string_view outcome) {
    if (!_db) return false;
    sql::Statement& s = _db->insertNative;
    s.Reset();
    s.BindTextCopy(1, LocalTimeText());
    s.BindDouble(2, RunTime());
    // Class and method are bound separately so that queries can filter on either; only SelectSql()
    // joins them.
    s.BindTextCopy(3, Text(className));
    s.BindTextCopy(4, Text(method));
    s.BindTextCopy(5, JsonText(args));
    s.BindTextCopy(6, Text(outcome));
    if (s.Run() != SQLITE_OK) {
        EngineLog::Error("analytics: native call '" + std::string(className) + "." +
                         std::string(method) + "' not recorded: " + _db->conn.Message());
        return false;
    }
    return true;
}

// Prepares its own statement for each call, so reading does not disturb the prepared inserts. A
// failed prepare gives an empty list, and an error while stepping ends the loop with the rows read
// so far.
std::vector<AnalyticsEvent> ServiceLog::Events() const {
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

std::vector<ServiceCall> ServiceLog::Rows(ServiceTable table) const {
    std::vector<ServiceCall> out;
    const auto index = static_cast<size_t>(table);
    // Unlike Append(), this accepts NativeCalls, since SelectSql() brings its rows into the common
    // shape.
    if (!_db || index > static_cast<size_t>(ServiceTable::NativeCalls)) return out;
    sql::Statement s;
    if (s.Prepare(_db->conn.Get(), SelectSql(table)) != SQLITE_OK) return out;
    while (s.Step() == SQLITE_ROW) {
        ServiceCall c;
        c.id = s.ColumnInt(0);
        c.loggedAt = s.ColumnText(1);
        c.runTime = s.ColumnDouble(2);
        c.call = s.ColumnText(3);
        c.args = s.ColumnText(4);
        c.outcome = s.ColumnText(5);
        out.push_back(std::move(c));
    }
    return out;
}

} // namespace engine
