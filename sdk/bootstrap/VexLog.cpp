#include "sdk/bootstrap/VexLog.h"

#include <string>

#include "engine/core/Log.h"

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
    switch (level) {
    case VexLogLevel::Error:
        return "Error";
    case VexLogLevel::Warning:
        return "Warning";
    case VexLogLevel::All:
        return "All";
    case VexLogLevel::Debug:
        return "Debug";
    }
    return "Unknown";
}

void VexLog::D(std::string_view tag, std::string_view message) {
    if (_logLevel >= VexLogLevel::Debug) engine::EngineLog::Info(Line(tag, message));
}

void VexLog::Info(std::string_view tag, std::string_view message) {
    if (_logLevel >= VexLogLevel::All) engine::EngineLog::Info(Line(tag, message));
}

void VexLog::Warn(std::string_view tag, std::string_view message) {
    if (_logLevel >= VexLogLevel::Warning) engine::EngineLog::Warning(Line(tag, message));
}

void VexLog::Error(std::string_view tag, std::string_view message) {
    engine::EngineLog::Error(Line(tag, message));
}

void VexLog::SetLogLevel(VexLogLevel level, bool force) {
    engine::EngineLog::Info(
        std::string(force ? "[FORCE] Setting VexLogLevel to " : "Setting VexLogLevel to ") +
        VexLogLevelName(level));
    _logLevel = level;
}
