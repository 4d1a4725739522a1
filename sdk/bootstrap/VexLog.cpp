/*
 * Filters messages by a run-wide level and hands those that pass to the engine's log. The level
 * lives in engine-kept state and starts at Error, so a run is quiet until SetLogLevel changes it.
 * A forced level is also written to the preferences; StoredForcedLevel only reads it back, and
 * applying it is left to the caller.
 */
#include "sdk/bootstrap/VexLog.h"

#include <string>

#include "engine/core/EngineState.h"
#include "engine/core/EnumName.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"

namespace {
std::string Line(std::string_view tag, std::string_view message) {
    std::string line(VexLog::kProduct);
    line += '/';
    line += tag;
    line += ": ";
    line += message;
    return line;
}
} // namespace

const char* VexLogLevelName(VexLogLevel level) {
    // Indexed by the enum's number, so the order must follow VexLogLevel: 2 gives "All".
    static const char* const names[] = {"Error", "Warning", "All", "Debug"};
    return engine::EnumName(level, names);
}

VexLogLevel& VexLog::Level() {
    return engine::EngineState<State>()._logLevel;
}

VexLogLevel VexLog::GetLogLevel() {
    return Level();
}

void VexLog::D(std::string_view tag, std::string_view message) {
    if (Level() >= VexLogLevel::Debug) engine::EngineLog::Info(Line(tag, message));
}

void VexLog::Info(std::string_view tag, std::string_view message) {
    if (Level() >= VexLogLevel::All) engine::EngineLog::Info(Line(tag, message));
}

void VexLog::Warn(std::string_view tag, std::string_view message) {
    // Levels compare as numbers: at Warning (1) this line passes, while Info needs 2 and D needs
    // 3.
    if (Level() >= VexLogLevel::Warning) engine::EngineLog::Warning(Line(tag, message));
}

void VexLog::Error(std::string_view tag, std::string_view message) {
    engine::EngineLog::Error(Line(tag, message));
}

void VexLog::SetLogLevel(VexLogLevel level, bool force) {
    // Goes straight to the engine's log, so the change is reported even at level Error.
    engine::EngineLog::Info(
        std::string(force ? "[FORCE] Setting VexLogLevel to " : "Setting VexLogLevel to ") +
        VexLogLevelName(level));
    Level() = level;
}

std::optional<VexLogLevel> VexLog::LevelFromNumber(int64_t value) {
    // Checked before narrowing to 32 bits: 4294967296 would otherwise turn into 0, a valid level.
    if (value < 0 || value > 3) return std::nullopt;
    return static_cast<VexLogLevel>(value);
}

std::optional<VexLogLevel> VexLog::StoredForcedLevel() {
    // Tells a missing key apart from a stored 0, which means Error.
    if (!engine::PlayerPrefs::HasKey(kForcedLevelKey)) return std::nullopt;
    const int32_t stored = engine::PlayerPrefs::GetInt(kForcedLevelKey, 0);
    std::optional<VexLogLevel> level = LevelFromNumber(stored);
    if (!level)
        Warn("VexLog", "Stored log level " + std::to_string(stored) +
                           " is not a VexLogLevel (0 to 3); ignored");
    return level;
}

bool VexLog::ForceLogLevel(int64_t value) {
    std::optional<VexLogLevel> level = LevelFromNumber(value);
    if (!level) {
        Warn("VexLog", "Forced log level " + std::to_string(value) +
                           " is not a VexLogLevel (0 to 3); keeping " +
                           VexLogLevelName(GetLogLevel()));
        return false;
    }
    SetLogLevel(*level, true);
    engine::PlayerPrefs::SetInt(kForcedLevelKey, static_cast<int32_t>(*level));
    return true;
}

void VexLog::ClearForcedLogLevel(VexLogLevel level) {
    SetLogLevel(level, false);
    if (engine::PlayerPrefs::HasKey(kForcedLevelKey))
        engine::PlayerPrefs::DeleteKey(kForcedLevelKey);
}
