#pragma once
// The SDK's logger: lines "VexNext/<tag>: <message>", filtered by the SDK log level.
#include <cstdint>
#include <optional>
#include <string_view>

enum class VexLogLevel : int32_t { Error = 0, Warning = 1, All = 2, Debug = 3 };

const char* VexLogLevelName(VexLogLevel level);

class VexLog {
  public:
    static constexpr const char* kProduct = "VexNext";

    // Debug level only.
    static void D(std::string_view tag, std::string_view message);
    // All and above.
    static void Info(std::string_view tag, std::string_view message);
    // Warning and above.
    static void Warn(std::string_view tag, std::string_view message);
    // Always.
    static void Error(std::string_view tag, std::string_view message);

    static void SetLogLevel(VexLogLevel level, bool force);
    static VexLogLevel GetLogLevel();

    // The level numbered `value` (0 to 3), or none: a stored or remote number outside the
    // enum is refused by the caller with a warning, and the current level stays.
    static std::optional<VexLogLevel> LevelFromNumber(int64_t value);

    // Preference key of the forced level that outlives the run.
    static constexpr const char* kForcedLevelKey = "Vex.Config.LogLevel";
    // The forced level kept from an earlier run, or none (no key, or a number outside 0 to 3,
    // which is warned about and otherwise ignored).
    static std::optional<VexLogLevel> StoredForcedLevel();
    // Forces the level for this run and the next ones; a number outside 0 to 3 is warned about
    // and nothing changes (neither the level nor the store). False when refused.
    static bool ForceLogLevel(int64_t value);
    // Back to `level` without force, and forgets any forced level.
    static void ClearForcedLogLevel(VexLogLevel level);

  private:
    // The level of this run, kept with the engine.
    struct State {
        VexLogLevel _logLevel = VexLogLevel::Error;
    };
    static VexLogLevel& Level();
};
