#include "engine/platform/PrefStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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
#include "engine/platform/Sqlite.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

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

const std::string kRunOnly = "; values last for this run only";

std::vector<PrefStore*>& LiveStores() {
    static std::vector<PrefStore*> stores;
    return stores;
}

struct Failure {
    enum Kind { Unusable, Corrupt, ReadOnly } kind;
    std::string reason;
};

bool IsCorruptCode(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_FORMAT;
}

Failure FailureOf(const sql::Database& db, int rc, const std::string& what) {
    return {IsCorruptCode(rc) ? Failure::Corrupt : Failure::Unusable, what + ": " + db.Error(rc)};
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// A store that can be read but not written: the file, or the folder that must take its log
// and index, is not writable by this program.
bool IsReadOnlyPlace(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    fs::path dir = fs::path(path).parent_path();
    if (dir.empty()) dir = ".";
    auto writable = [](const fs::path& p, int mode) {
        return faccessat(AT_FDCWD, p.c_str(), mode, AT_EACCESS) == 0 ||
               (errno != EACCES && errno != EROFS && errno != EPERM);
    };
    return !writable(path, W_OK) || !writable(dir, W_OK | X_OK);
}

// A log beside the store holding frames (a clean close leaves none).
bool HasLog(const std::string& path) {
    std::error_code ec;
    auto size = fs::file_size(path + "-wal", ec);
    return !ec && size > 0;
}

// A "file:" address for a path, with the characters that address syntax gives a meaning
// escaped.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += hex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

// Opens a store read-only: through its log when it has one (`immutable` reads the main file
// alone, which then touches nothing beside it, not even the index).
int OpenReadOnly(sql::Database& db, const std::string& path, bool immutable) {
    int rc = db.Open(FileUri(path, immutable ? "immutable=1" : "mode=ro"),
                     SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (rc == SQLITE_OK) db.SetBusyTimeout(100);
    return rc;
}

// The file is one of our stores (or empty): readable, ours, of the schema we know. Reads only.
std::optional<Failure> Check(sql::Database& db, int64_t& objects) {
    std::string check;
    if (int rc = db.QueryText("PRAGMA quick_check", check); rc != SQLITE_OK)
        return FailureOf(db, rc, "integrity check");
    if (check != "ok") return Failure{Failure::Corrupt, "integrity check: " + check};
    int64_t appId = 0, version = 0;
    if (int rc = db.QueryInt("SELECT count(*) FROM sqlite_master", objects); rc != SQLITE_OK)
        return FailureOf(db, rc, "schema");
    if (objects == 0) return std::nullopt;
    int rc = db.QueryInt("PRAGMA application_id", appId);
    if (rc == SQLITE_OK) rc = db.QueryInt("PRAGMA user_version", version);
    if (rc != SQLITE_OK) return FailureOf(db, rc, "schema");
    if (appId != kApplicationId) return Failure{Failure::Corrupt, "not a preference store"};
    if (version != kSchemaVersion)
        return Failure{Failure::Corrupt, "schema version " + std::to_string(version) +
                                             ", expected " + std::to_string(kSchemaVersion)};
    return std::nullopt;
}

// The main file alone, without the log beside it, is a store of ours.
bool MainFileIsAStore(const std::string& path) {
    sql::Database db;
    int64_t objects = 0;
    return OpenReadOnly(db, path, true) == SQLITE_OK && !Check(db, objects) && objects > 0;
}

// The first free "<path><tag><n>" (checked with its "-wal" too).
std::optional<std::string> FreeName(const std::string& path, const char* tag) {
    for (int n = 1; n < 100000; ++n) {
        std::string name = path + tag + std::to_string(n);
        if (!Exists(name) && !Exists(name + "-wal")) return name;
    }
    return std::nullopt;
}

// Moves an unreadable store (and its write-ahead log, which belongs to it) to the first free
// "<path>.corrupt-<n>". The shared-memory index is rebuilt by SQLite, so it is removed.
std::optional<std::string> MoveAside(const std::string& path) {
    std::error_code ec;
    auto aside = FreeName(path, ".corrupt-");
    if (!aside) return std::nullopt;
    fs::rename(path, *aside, ec);
    if (ec) return std::nullopt;
    if (Exists(path + "-wal")) {
        fs::rename(path + "-wal", *aside + "-wal", ec);
        // A log left behind would be replayed into the fresh store.
        if (ec) fs::remove(path + "-wal", ec);
    }
    fs::remove(path + "-shm", ec);
    return aside;
}

// Moves a log that belongs to another database (the store reads well without it) to the first
// free "<path>.foreign-<n>-wal", so it is kept but never replayed into the store.
std::optional<std::string> MoveLogAside(const std::string& path) {
    std::error_code ec;
    auto aside = FreeName(path, ".foreign-");
    if (!aside) return std::nullopt;
    fs::rename(path + "-wal", *aside + "-wal", ec);
    if (ec) return std::nullopt;
    fs::remove(path + "-shm", ec);
    return *aside + "-wal";
}

// Binds (key, type, value) to the three parameters starting at `first`. The texts stay alive
// until the statement has run.
void BindRow(sql::Statement& stmt, int first, const std::string& key, const PrefValue& value) {
    stmt.BindText(first, key);
    stmt.BindInt(first + 1, static_cast<int64_t>(value.index()));
    if (const auto* i = std::get_if<int32_t>(&value))
        stmt.BindInt(first + 2, *i);
    else if (const auto* f = std::get_if<float>(&value))
        stmt.BindDouble(first + 2, static_cast<double>(*f));
    else
        stmt.BindText(first + 2, std::get<std::string>(value));
}

std::string SizeText(size_t n) {
    return std::to_string(n) + (n == 1 ? " change" : " changes");
}

} // namespace

struct PrefStore::Db {
    sql::Database conn;
    sql::Statement upsert, upsertBatch, erase, clear;

    // Opens, checks and loads the store at `path` into `cache`.
    std::optional<Failure> Open(const std::string& path, Cache& cache);
    std::optional<Failure> PrepareStatements();
    // Reads every value of an open store into `cache`.
    static std::optional<Failure> Load(sql::Database& db, Cache& cache);
};

std::optional<Failure> PrefStore::Db::Load(sql::Database& db, Cache& cache) {
    sql::Statement select;
    int rc = select.Prepare(db.Get(), "SELECT key, type, value FROM prefs");
    if (rc != SQLITE_OK) return Failure{Failure::Corrupt, "schema: " + db.Error(rc)};
    size_t skipped = 0;
    while ((rc = select.Step()) == SQLITE_ROW) {
        std::string key = select.ColumnText(0);
        int64_t type = select.ColumnInt(1);
        int storage = select.ColumnType(2);
        if (type == 0 && storage == SQLITE_INTEGER) {
            int64_t v = select.ColumnInt(2);
            if (v < std::numeric_limits<int32_t>::min() ||
                v > std::numeric_limits<int32_t>::max()) {
                ++skipped;
                continue;
            }
            cache.insert_or_assign(std::move(key), PrefValue(static_cast<int32_t>(v)));
        } else if (type == 1 && (storage == SQLITE_FLOAT || storage == SQLITE_NULL)) {
            // SQLite keeps a NaN as NULL.
            float v = storage == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                             : static_cast<float>(select.ColumnDouble(2));
            cache.insert_or_assign(std::move(key), PrefValue(v));
        } else if (type == 2 && storage == SQLITE_TEXT) {
            cache.insert_or_assign(std::move(key), PrefValue(select.ColumnText(2)));
        } else {
            ++skipped;
        }
    }
    if (rc != SQLITE_DONE)
        return Failure{IsCorruptCode(rc) ? Failure::Corrupt : Failure::Unusable,
                       "reading values: " + db.Error(rc)};
    if (skipped)
        EngineLog::Warning("preference store: skipped " + std::to_string(skipped) +
                           " value(s) of an unknown type or out of range");
    return std::nullopt;
}

std::optional<Failure> PrefStore::Db::Open(const std::string& path, Cache& cache) {
    int rc = conn.Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (rc != SQLITE_OK) return Failure{Failure::Unusable, "cannot open: " + conn.Error(rc)};
    // Another copy of the program may hold the write lock for a moment; a longer wait would
    // freeze the frame, and a commit that finds the store busy is simply tried again.
    conn.SetBusyTimeout(100);
    if (conn.IsReadOnly()) return Failure{Failure::ReadOnly, "opened read-only"};
    // Until the file is known to be ours, closing must not copy a log beside it into it: the
    // log may belong to another database, and a file moved aside stays exactly as it was.
    conn.SetCheckpointOnClose(false);

    // Nothing is written before the file is known to be a store of ours (or empty).
    int64_t objects = 0;
    if (auto failure = Check(conn, objects)) return failure;

    std::string mode;
    if ((rc = conn.QueryText("PRAGMA journal_mode=WAL", mode)) != SQLITE_OK)
        return FailureOf(conn, rc, "journal mode");
    if (mode != "wal")
        EngineLog::Warning("preference store " + path + ": write-ahead log unavailable (" + mode +
                           "), using the " + mode + " journal");
    // NORMAL survives a crash of the program; FULL would add a sync per commit.
    if ((rc = conn.Exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK)
        return FailureOf(conn, rc, "synchronous");
    if (objects == 0 && (rc = conn.Exec(kCreateSchema)) != SQLITE_OK) {
        auto failure = FailureOf(conn, rc, "creating the schema");
        if (conn.InTransaction()) conn.Exec("ROLLBACK");
        return failure;
    }
    if (auto failure = Load(conn, cache)) return failure;
    conn.SetCheckpointOnClose(true);

    // Take the write lock once so a store that can be read but not written is found now, not
    // at the first commit. A busy lock only means another copy is writing.
    {
        sql::Transaction probe(conn);
        rc = probe.Begin();
        if (rc == SQLITE_OK) rc = probe.Commit();
    }
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) {
        if ((rc & 0xff) == SQLITE_READONLY)
            return Failure{Failure::ReadOnly, "cannot write: " + conn.Error(rc)};
        return FailureOf(conn, rc, "cannot write");
    }
    return PrepareStatements();
}

std::optional<Failure> PrefStore::Db::PrepareStatements() {
    sqlite3* db = conn.Get();
    std::string batch = "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?, ?, ?)";
    for (int i = 1; i < kBatchRows; ++i)
        batch += ", (?, ?, ?)";
    const std::pair<sql::Statement*, std::string> statements[] = {
        {&upsert, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"},
        {&upsertBatch, batch},
        {&erase, "DELETE FROM prefs WHERE key = ?1"},
        {&clear, "DELETE FROM prefs"},
    };
    for (auto& [stmt, text] : statements)
        if (int rc = stmt->Prepare(db, text, true); rc != SQLITE_OK)
            return FailureOf(conn, rc, "preparing statements");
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
                         "unset)" +
                         kRunOnly);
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
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec)) {
        // Folders below the user's data folder are the game's own; any other is made on the
        // player's word (--prefs) and said so.
        const fs::path data = fs::path(DefaultPath()).parent_path().parent_path();
        const fs::path rel = fs::absolute(parent, ec).lexically_relative(fs::absolute(data, ec));
        const bool own = !data.empty() && !rel.empty() && *rel.begin() != "..";
        const bool missing = !fs::exists(parent, ec);
        if (!own && missing)
            EngineLog::Info("preference store: creating the folder " + parent.string());
        ec.clear();
        fs::create_directories(parent, ec);
    }
    if (ec) {
        EngineLog::Error("preference store " + path + ": cannot create " + parent.string() + " (" +
                         ec.message() + ")" + kRunOnly);
        return;
    }
    if (IsReadOnlyPlace(path)) {
        AttachReadOnly(path);
        return;
    }
    bool logMoved = false, storeMoved = false;
    for (;;) {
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
        if (failure->kind == Failure::ReadOnly) {
            AttachReadOnly(path);
            return;
        }
        if (failure->kind == Failure::Unusable) {
            // Whatever could be read stays available for this run.
            _cache = std::move(loaded);
            EngineLog::Error("preference store " + path + " cannot be used (" + failure->reason +
                             ")" + kRunOnly);
            return;
        }
        // Unreadable through its log, readable without it: the log is another database's.
        if (!logMoved && !storeMoved && HasLog(path) && MainFileIsAStore(path)) {
            logMoved = true;
            if (auto aside = MoveLogAside(path)) {
                EngineLog::Error("preference store " + path + ": the write-ahead log beside it (" +
                                 failure->reason + ") is not its own, moved to " + *aside);
                continue;
            }
        }
        if (!storeMoved) {
            storeMoved = true;
            if (auto aside = MoveAside(path)) {
                EngineLog::Error("preference store " + path + " unreadable, moved to " + *aside +
                                 " (" + failure->reason + "); starting a fresh store");
                continue;
            }
            EngineLog::Error("preference store " + path + " unreadable (" + failure->reason +
                             ") and could not be moved aside" + kRunOnly);
            return;
        }
        EngineLog::Error("preference store " + path + " unreadable (" + failure->reason +
                         ") even when fresh" + kRunOnly);
        return;
    }
}

void PrefStore::AttachReadOnly(const std::string& path) {
    // Values are read (through the log when there is one); nothing beside the file is touched,
    // and writes live in memory for this run.
    std::optional<Failure> failure;
    for (bool immutable : {false, true}) {
        if (!immutable && !HasLog(path)) continue;
        sql::Database db;
        Cache loaded;
        int64_t objects = 0;
        int rc = OpenReadOnly(db, path, immutable);
        failure = rc != SQLITE_OK ? FailureOf(db, rc, "cannot open") : Check(db, objects);
        if (!failure && objects > 0) failure = Db::Load(db, loaded);
        if (!failure) {
            _cache = std::move(loaded);
            EngineLog::Warning("preference store " + path +
                               " is read-only: progress lasts for this run only (the file is "
                               "left as it is)");
            return;
        }
    }
    EngineLog::Error("preference store " + path + " is read-only and unreadable (" +
                     failure->reason + ")" + kRunOnly);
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
    sql::Transaction tx(db.conn);
    auto fail = [&](int rc) {
        std::string reason = db.conn.Error(rc);
        tx.Rollback();
        return CommitFailed(reason);
    };
    if (int rc = tx.Begin(); rc != SQLITE_OK) return fail(rc);
    if (_clearAll)
        if (int rc = db.clear.Run(); rc != SQLITE_OK) return fail(rc);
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
        db.erase.BindText(1, *key);
        if (int rc = db.erase.Run(); rc != SQLITE_OK) return fail(rc);
    }
    size_t next = 0;
    for (; next + kBatchRows <= rows.size(); next += kBatchRows) {
        for (int j = 0; j < kBatchRows; ++j)
            BindRow(db.upsertBatch, 3 * j + 1, *rows[next + j].first, *rows[next + j].second);
        if (int rc = db.upsertBatch.Run(); rc != SQLITE_OK) return fail(rc);
    }
    for (; next < rows.size(); ++next) {
        BindRow(db.upsert, 1, *rows[next].first, *rows[next].second);
        if (int rc = db.upsert.Run(); rc != SQLITE_OK) return fail(rc);
    }
    if (int rc = tx.Commit(); rc != SQLITE_OK) return fail(rc);
    _dirty.clear();
    _clearAll = false;
    if (_failing) EngineLog::Info("preference store " + _path + ": commits work again");
    _failing = false;
    return true;
}

bool PrefStore::CommitFailed(const std::string& reason) {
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
