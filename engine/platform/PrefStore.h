#pragma once
// The preference store: integer, float and string values by key. Reads come from an in-memory
// cache; writes are collected and committed to SQLite in one transaction at the end of every
// frame that changed something, at Save and at shutdown, so a crash loses at most the frame in
// flight and never leaves a half-written store.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "engine/core/System.h"

namespace engine {

// Index order is the type tag stored beside each value: 0 integer, 1 float, 2 string.
using PrefValue = std::variant<int32_t, float, std::string>;
using PrefSnapshot = std::map<std::string, PrefValue>;

class PrefStore : public EngineSystem {
    struct Token {
        explicit Token() = default;
    };

  public:
    // Values last for the run only (tests, and the fallback when nothing is writable).
    static std::unique_ptr<PrefStore> InMemory();
    // The SQLite store at `path` (empty: DefaultPath()). Always returns a usable store: a file
    // that is not a readable store is moved aside and a fresh one started (a write-ahead log
    // beside it that belongs to another database is moved aside alone); a place that cannot be
    // written gives an in-memory store. Both are logged as errors. A store that can be read but
    // not written is read into memory, its file left as it is, and said once as a warning.
    static std::unique_ptr<PrefStore> Open(const std::string& path = {});
    // $XDG_DATA_HOME/minigames/prefs.sqlite3, else ~/.local/share/minigames/prefs.sqlite3;
    // empty when neither variable names an absolute directory.
    static std::string DefaultPath();
    // The most recently created store that is still alive, or null.
    static PrefStore* Current();

    explicit PrefStore(Token);
    ~PrefStore() override;
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // A key holding a value of another type reads as the default.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // Writing a key replaces its value and its type.
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Commits pending writes now. False when the commit failed; the writes then stay pending
    // and are tried again at the next commit.
    bool Save();

    // Every key with its typed value, sorted by key.
    PrefSnapshot Snapshot() const;
    size_t Size() const { return _cache.size(); }
    bool IsPersistent() const { return _db != nullptr; }
    // The file behind the store; empty when it lives in memory.
    const std::string& Path() const { return _path; }
    bool HasPendingChanges() const { return _clearAll || !_dirty.empty(); }

    SystemPhase Phase() const override { return SystemPhase::Persistence; }
    void OnEndOfFrame() override;
    void OnShutdown() override;

  private:
    struct Db;
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Cache = std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

    void Attach(const std::string& path);
    void AttachReadOnly(const std::string& path);
    void Put(std::string_view key, PrefValue value);
    void MarkDirty(std::string_view key);
    bool CommitFailed(const std::string& reason);

    std::unique_ptr<Db> _db; // null: in memory
    std::string _path;
    Cache _cache;
    KeySet _dirty;          // keys written or deleted since the last commit
    bool _clearAll = false; // DeleteAll since the last commit
    bool _failing = false;  // the last commit failed (log once per streak)
};

// The snapshot as one flat JSON object: integers and floats as numbers (non-finite floats as
// null), strings as strings, keys sorted. Invalid UTF-8 in the store is replaced, not thrown.
std::string PrefsToJson(const PrefSnapshot& snapshot);

} // namespace engine
