#include "engine/platform/PrefStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Marks the file as ours ("MGPF") so a foreign database is not mistaken for a store.
constexpr int64_t kApplicationId = 0x4D475046;
constexpr int64_t kSchemaVersion = 1;
// Rows per insert statement: one statement per row spends most of a large commit on running
// statements rather than on writing rows.
constexpr int kBatchRows = 16;

// The checks avoid IN lists: SQLite builds a lookup table for one on every row written.
constexpr const char* kCreateSchema = R"sql(
BEGIN IMMEDIATE;
CREATE TABLE prefs (
    key   TEXT PRIMARY KEY NOT NULL,
    type  INTEGER NOT NULL CHECK (type BETWEEN 0 AND 2), -- 0 integer, 1 float, 2 string
    value,                                                 -- NULL only for a float NaN
    CHECK (CASE type WHEN 0 THEN typeof(value) = 'integer'
                     WHEN 1 THEN typeof(value) = 'real' OR value IS NULL
                     ELSE typeof(value) = 'text' END)
) WITHOUT ROWID;
PRAGMA application_id = 1296519238;
PRAGMA user_version = 1;
COMMIT;
)sql";
static_assert(kApplicationId == 1296519238);

std::vector<PrefStore*>& LiveStores() {
    static std::vector<PrefStore*> stores;
    return stores;
}

struct Failure {
    bool corrupt; // not a readable store (as opposed to a place that cannot be written)
    std::string reason;
};

bool IsCorruptCode(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_FORMAT;
}

std::string ErrorText(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db) {
        std::string detail = sqlite3_errmsg(db);
        if (!detail.empty() && detail != text) text += ": " + detail;
    }
    return text;
}

// Runs fixed SQL (never anything built from input).
int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// The first column of the first row of a fixed query.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    StmtPtr stmt(raw);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        out = text ? text : "";
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int QueryInt(sqlite3* db, const char* sql, int64_t& out) {
    std::string text;
    int rc = QueryText(db, sql, text);
    if (rc == SQLITE_OK) out = std::strtoll(text.c_str(), nullptr, 10);
    return rc;
}

int Prepare(sqlite3* db, const char* sql, StmtPtr& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    return rc;
}

// Moves an unreadable store (and its write-ahead log, which belongs to it) to the first free
// "<path>.corrupt-<n>". The shared-memory index is rebuilt by SQLite, so it is removed.
std::optional<std::string> MoveAside(const std::string& path) {
    std::error_code ec;
    for (int n = 1; n < 100000; ++n) {
        std::string aside = path + ".corrupt-" + std::to_string(n);
        if (fs::exists(fs::symlink_status(aside, ec)) ||
            fs::exists(fs::symlink_status(aside + "-wal", ec)))
            continue;
        fs::rename(path, aside, ec);
        if (ec) return std::nullopt;
        if (fs::exists(fs::symlink_status(path + "-wal", ec))) {
            fs::rename(path + "-wal", aside + "-wal", ec);
            // A log left behind would be replayed into the fresh store.
            if (ec) fs::remove(path + "-wal", ec);
        }
        fs::remove(path + "-shm", ec);
        return aside;
    }
    return std::nullopt;
}

// Binds (key, type, value) to the three parameters starting at `first`. The texts stay alive
// until the statement has run.
void BindRow(sqlite3_stmt* stmt, int first, const std::string& key, const PrefValue& value) {
    sqlite3_bind_text(stmt, first, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(stmt, first + 1, static_cast<int>(value.index()));
    if (const auto* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(stmt, first + 2, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(stmt, first + 2, static_cast<double>(*f));
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_text(stmt, first + 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
}

std::string SizeText(size_t n) {
    return std::to_string(n) + (n == 1 ? " change" : " changes");
}

} // namespace

struct PrefStore::Db {
    DbPtr handle;
    StmtPtr begin, commit, rollback, upsert, upsertBatch, erase, clear;

    std::string Error(int rc) const { return ErrorText(handle.get(), rc); }

    // Runs one prepared statement to completion and makes it reusable.
    int Run(sqlite3_stmt* stmt) {
        int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
    }

    void RollbackIfOpen() {
        if (!sqlite3_get_autocommit(handle.get())) Run(rollback.get());
    }

    // Opens, checks and loads the store at `path` into `cache`.
    std::optional<Failure> Open(const std::string& path, Cache& cache);
    std::optional<Failure> Load(Cache& cache);
    std::optional<Failure> PrepareStatements();
};

std::optional<Failure> PrefStore::Db::Open(const std::string& path, Cache& cache) {
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    handle.reset(raw);
    if (rc != SQLITE_OK) return Failure{false, "cannot open: " + Error(rc)};
    sqlite3_extended_result_codes(raw, 1);
    // Another copy of the program may hold the write lock for a moment; a longer wait would
    // freeze the frame, and a commit that finds the store busy is simply tried again.
    sqlite3_busy_timeout(raw, 100);
    auto fail = [&](int code, const std::string& what) {
        return Failure{IsCorruptCode(code), what + ": " + Error(code)};
    };

    // Nothing is written before the file is known to be a store of ours (or empty), so a
    // file that is moved aside stays exactly as it was.
    std::string check;
    if ((rc = QueryText(raw, "PRAGMA quick_check", check)) != SQLITE_OK)
        return fail(rc, "integrity check");
    if (check != "ok") return Failure{true, "integrity check: " + check};

    int64_t objects = 0, appId = 0, version = 0;
    if ((rc = QueryInt(raw, "SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK)
        return fail(rc, "schema");
    if (objects > 0) {
        if ((rc = QueryInt(raw, "PRAGMA application_id", appId)) != SQLITE_OK ||
            (rc = QueryInt(raw, "PRAGMA user_version", version)) != SQLITE_OK)
            return fail(rc, "schema");
        if (appId != kApplicationId) return Failure{true, "not a preference store"};
        if (version != kSchemaVersion)
            return Failure{true, "schema version " + std::to_string(version) + ", expected " +
                                     std::to_string(kSchemaVersion)};
    }

    std::string mode;
    if ((rc = QueryText(raw, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK)
        return fail(rc, "journal mode");
    if (mode != "wal")
        EngineLog::Warning("preference store " + path + ": write-ahead log unavailable (" + mode +
                           "), using the " + mode + " journal");
    // NORMAL survives a crash of the program; FULL would add a sync per commit.
    if ((rc = Exec(raw, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc, "synchronous");
    if (objects == 0 && (rc = Exec(raw, kCreateSchema)) != SQLITE_OK) {
        auto failure = fail(rc, "creating the schema");
        if (!sqlite3_get_autocommit(raw)) Exec(raw, "ROLLBACK");
        return failure;
    }
    if (auto failure = Load(cache)) return failure;

    // Take the write lock once so a store that can be read but not written is found now, not
    // at the first commit. A busy lock only means another copy is writing.
    rc = Exec(raw, "BEGIN IMMEDIATE; COMMIT;");
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) {
        auto failure = fail(rc, "cannot write");
        if (!sqlite3_get_autocommit(raw)) Exec(raw, "ROLLBACK");
        return failure;
    }
    return PrepareStatements();
}

std::optional<Failure> PrefStore::Db::Load(Cache& cache) {
    StmtPtr select;
    int rc = Prepare(handle.get(), "SELECT key, type, value FROM prefs", select);
    if (rc != SQLITE_OK) return Failure{true, "schema: " + Error(rc)};
    sqlite3_stmt* s = select.get();
    size_t skipped = 0;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        int64_t type = sqlite3_column_int64(s, 1);
        int storage = sqlite3_column_type(s, 2);
        if (type == 0 && storage == SQLITE_INTEGER) {
            int64_t v = sqlite3_column_int64(s, 2);
            if (v < std::numeric_limits<int32_t>::min() ||
                v > std::numeric_limits<int32_t>::max()) {
                ++skipped;
                continue;
            }
            cache.insert_or_assign(std::move(key), PrefValue(static_cast<int32_t>(v)));
        } else if (type == 1 && (storage == SQLITE_FLOAT || storage == SQLITE_NULL)) {
            // SQLite keeps a NaN as NULL.
            float v = storage == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                             : static_cast<float>(sqlite3_column_double(s, 2));
            cache.insert_or_assign(std::move(key), PrefValue(v));
        } else if (type == 2 && storage == SQLITE_TEXT) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
            std::string v(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 2)));
            cache.insert_or_assign(std::move(key), PrefValue(std::move(v)));
        } else {
            ++skipped;
        }
    }
    if (rc != SQLITE_DONE) return Failure{IsCorruptCode(rc), "reading values: " + Error(rc)};
    if (skipped)
        EngineLog::Warning("preference store: skipped " + std::to_string(skipped) +
                           " value(s) of an unknown type or out of range");
    return std::nullopt;
}

std::optional<Failure> PrefStore::Db::PrepareStatements() {
    sqlite3* db = handle.get();
    const std::pair<StmtPtr*, const char*> statements[] = {
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
        {&upsert, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"},
        {&erase, "DELETE FROM prefs WHERE key = ?1"},
        {&clear, "DELETE FROM prefs"},
    };
    for (auto& [stmt, sql] : statements)
        if (int rc = Prepare(db, sql, *stmt); rc != SQLITE_OK)
            return Failure{IsCorruptCode(rc), "preparing statements: " + Error(rc)};
    std::string batch = "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?, ?, ?)";
    for (int i = 1; i < kBatchRows; ++i)
        batch += ", (?, ?, ?)";
    if (int rc = Prepare(db, batch.c_str(), upsertBatch); rc != SQLITE_OK)
        return Failure{IsCorruptCode(rc), "preparing statements: " + Error(rc)};
    return std::nullopt;
}

PrefStore::PrefStore(Token) {
    LiveStores().push_back(this);
}

PrefStore::~PrefStore() {
    Save();
    auto& live = LiveStores();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

std::unique_ptr<PrefStore> PrefStore::InMemory() {
    return std::make_unique<PrefStore>(Token{});
}

std::unique_ptr<PrefStore> PrefStore::Open(const std::string& path) {
    auto store = std::make_unique<PrefStore>(Token{});
    std::string where = path.empty() ? DefaultPath() : path;
    if (where.empty()) {
        EngineLog::Error("preference store: no data directory ($XDG_DATA_HOME and $HOME are "
                         "unset); values last for this run only");
        return store;
    }
    store->Attach(where);
    return store;
}

std::string PrefStore::DefaultPath() {
    // Relative values are to be ignored, as the base-directory convention says.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return std::string(data) + "/minigames/prefs.sqlite3";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/minigames/prefs.sqlite3";
    return {};
}

PrefStore* PrefStore::Current() {
    // The engine's store; a store opened on its own (tools, tests) when there is none.
    if (Engine::HasCurrent())
        if (PrefStore* own = Engine::Current().GetSystem<PrefStore>()) return own;
    auto& live = LiveStores();
    return live.empty() ? nullptr : live.back();
}

void PrefStore::Attach(const std::string& path) {
    const std::string memoryOnly = "; values last for this run only";
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) {
        EngineLog::Error("preference store " + path + ": cannot create " + parent.string() + " (" +
                         ec.message() + ")" + memoryOnly);
        return;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto db = std::make_unique<Db>();
        Cache loaded;
        auto failure = db->Open(path, loaded);
        if (!failure) {
            _db = std::move(db);
            _path = path;
            _cache = std::move(loaded);
            return;
        }
        db.reset(); // closed before its files are moved
        if (!failure->corrupt) {
            // Whatever could be read stays available for this run.
            _cache = std::move(loaded);
            EngineLog::Error("preference store " + path + " cannot be used (" + failure->reason +
                             ")" + memoryOnly);
            return;
        }
        if (attempt == 0) {
            if (auto aside = MoveAside(path)) {
                EngineLog::Error("preference store " + path + " unreadable, moved to " + *aside +
                                 " (" + failure->reason + "); starting a fresh store");
                continue;
            }
        }
        EngineLog::Error("preference store " + path + " unreadable (" + failure->reason + ")" +
                         (attempt == 0 ? " and could not be moved aside" : " even when fresh") +
                         memoryOnly);
        return;
    }
}

int32_t PrefStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = _cache.find(key);
    if (it == _cache.end()) return defaultValue;
    const auto* v = std::get_if<int32_t>(&it->second);
    return v ? *v : defaultValue;
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = _cache.find(key);
    if (it == _cache.end()) return defaultValue;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = _cache.find(key);
    if (it != _cache.end())
        if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

void PrefStore::SetInt(std::string_view key, int32_t value) {
    Put(key, PrefValue(value));
}
void PrefStore::SetFloat(std::string_view key, float value) {
    Put(key, PrefValue(value));
}
void PrefStore::SetString(std::string_view key, std::string_view value) {
    Put(key, PrefValue(std::string(value)));
}

bool PrefStore::HasKey(std::string_view key) const {
    return _cache.find(key) != _cache.end();
}

void PrefStore::Put(std::string_view key, PrefValue value) {
    auto it = _cache.find(key);
    if (it == _cache.end()) {
        _cache.emplace(std::string(key), std::move(value));
    } else {
        // Same type and value: nothing to commit (NaN never compares equal, which is harmless).
        if (it->second == value) return;
        it->second = std::move(value);
    }
    MarkDirty(key);
}

void PrefStore::DeleteKey(std::string_view key) {
    auto it = _cache.find(key);
    if (it == _cache.end()) return;
    _cache.erase(it);
    MarkDirty(key);
}

void PrefStore::DeleteAll() {
    _cache.clear();
    _dirty.clear();
    if (_db) _clearAll = true;
}

void PrefStore::MarkDirty(std::string_view key) {
    if (!_db) return;
    if (_dirty.find(key) == _dirty.end()) _dirty.emplace(key);
}

bool PrefStore::Save() {
    if (!HasPendingChanges()) return true;
    Db& db = *_db;
    if (int rc = db.Run(db.begin.get()); rc != SQLITE_OK) return CommitFailed(db.Error(rc));
    if (_clearAll)
        if (int rc = db.Run(db.clear.get()); rc != SQLITE_OK) return CommitFailed(db.Error(rc));
    // In key order the rows go into the table's b-tree pages one after another.
    std::vector<const std::string*> keys;
    keys.reserve(_dirty.size());
    for (const std::string& key : _dirty)
        keys.push_back(&key);
    std::sort(keys.begin(), keys.end(), [](auto* a, auto* b) { return *a < *b; });
    std::vector<std::pair<const std::string*, const PrefValue*>> rows;
    rows.reserve(keys.size());
    for (const std::string* key : keys) {
        auto it = _cache.find(*key);
        if (it != _cache.end()) {
            rows.emplace_back(key, &it->second);
            continue;
        }
        sqlite3_bind_text(db.erase.get(), 1, key->data(), static_cast<int>(key->size()),
                          SQLITE_STATIC);
        if (int rc = db.Run(db.erase.get()); rc != SQLITE_OK) return CommitFailed(db.Error(rc));
    }
    size_t next = 0;
    for (; next + kBatchRows <= rows.size(); next += kBatchRows) {
        for (int j = 0; j < kBatchRows; ++j)
            BindRow(db.upsertBatch.get(), 3 * j + 1, *rows[next + j].first, *rows[next + j].second);
        if (int rc = db.Run(db.upsertBatch.get()); rc != SQLITE_OK)
            return CommitFailed(db.Error(rc));
    }
    for (; next < rows.size(); ++next) {
        BindRow(db.upsert.get(), 1, *rows[next].first, *rows[next].second);
        if (int rc = db.Run(db.upsert.get()); rc != SQLITE_OK) return CommitFailed(db.Error(rc));
    }
    if (int rc = db.Run(db.commit.get()); rc != SQLITE_OK) return CommitFailed(db.Error(rc));
    _dirty.clear();
    _clearAll = false;
    if (_failing) EngineLog::Info("preference store " + _path + ": commits work again");
    _failing = false;
    return true;
}

bool PrefStore::CommitFailed(const std::string& reason) {
    _db->RollbackIfOpen();
    if (!_failing)
        EngineLog::Error("preference store " + _path + ": commit failed (" + reason + "); " +
                         SizeText(_dirty.size() + (_clearAll ? 1 : 0)) +
                         " kept for the next attempt");
    _failing = true;
    return false;
}

PrefSnapshot PrefStore::Snapshot() const {
    return PrefSnapshot(_cache.begin(), _cache.end());
}

void PrefStore::OnEndOfFrame() {
    Save();
}

void PrefStore::OnShutdown() {
    Save();
}

std::string PrefsToJson(const PrefSnapshot& snapshot) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : snapshot) {
        if (const auto* i = std::get_if<int32_t>(&value)) {
            out[key] = *i;
        } else if (const auto* f = std::get_if<float>(&value)) {
            if (!std::isfinite(*f)) {
                out[key] = nullptr;
                continue;
            }
            // The shortest text that reads back as this float, so 0.1f prints as 0.1.
            char buf[32];
            auto written = std::to_chars(buf, buf + sizeof buf, *f);
            double d = *f;
            std::from_chars(buf, written.ptr, d);
            out[key] = d;
        } else {
            out[key] = std::get<std::string>(value);
        }
    }
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace engine
