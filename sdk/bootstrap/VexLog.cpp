#include "sdk/bootstrap/VexLog.h"

#include <string>

#include "engine/core/EngineState.h"
#include "engine/core/EnumName.h"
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
    if (Level() >= VexLogLevel::Warning) engine::EngineLog::Warning(Line(tag, message));
}

void VexLog::Error(std::string_view tag, std::string_view message) {
    engine::EngineLog::Error(Line(tag, message));
}

void VexLog::SetLogLevel(VexLogLevel level, bool force) {
    engine::EngineLog::Info(
        std::string(force ? "[FORCE] Setting VexLogLevel to " : "Setting VexLogLevel to ") +
        VexLogLevelName(level));
    Level() = level;
}
