/*
 * Forwards each static call to the store that PrefStore::Current() gives at that moment, so no
 * pointer is held between calls. Reads ask for it directly and fall back silently; writes, deletes
 * and Save go through StoreForWrite and share its one warning flag.
 */
#include "engine/platform/PlayerPrefs.h"

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/platform/PrefStore.h"

namespace engine {
namespace {

struct WriteWarning {
    bool given = false;
};

// The current store; a write without one is reported once until a store shows up again.
PrefStore* StoreForWrite() {
    PrefStore* store = PrefStore::Current();
    // Bound by reference so that the assignments below outlast this call.
    bool& warned = EngineState<WriteWarning>().given;
    if (store) {
        // Only this path re-arms the warning: a store that came and went between two writes, or
        // was only read, leaves it silent.
        warned = false;
        return store;
    }
    if (!warned) EngineLog::Warning("PlayerPrefs: no preference store; writes are dropped");
    warned = true;
    return nullptr;
}

} // namespace

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    PrefStore* store = PrefStore::Current();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    if (PrefStore* store = StoreForWrite()) store->SetInt(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    PrefStore* store = PrefStore::Current();
    return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (PrefStore* store = StoreForWrite()) store->SetFloat(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    PrefStore* store = PrefStore::Current();
    return store ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (PrefStore* store = StoreForWrite()) store->SetString(key, value);
}

// True for a value of any type, so GetInt can still give its default for a key that holds a
// string.
bool PlayerPrefs::HasKey(std::string_view key) {
    PrefStore* store = PrefStore::Current();
    return store && store->HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (PrefStore* store = StoreForWrite()) store->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    if (PrefStore* store = StoreForWrite()) store->DeleteAll();
}

// Also true when nothing was pending or the store lives in memory, so true does not prove that
// values reached a file.
bool PlayerPrefs::Save() {
    PrefStore* store = StoreForWrite();
    return store && store->Save();
}

} // namespace engine
