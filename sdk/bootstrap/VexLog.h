#pragma once
// The SDK's logger: lines "VexNext/<tag>: <message>", filtered by the SDK log level.
#include <cstdint>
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

  private:
    // The level of this run, kept with the engine.
    struct State {
        VexLogLevel _logLevel = VexLogLevel::Error;
    };
    static VexLogLevel& Level();
};
