/*
 * Offers each message to the registered captures first, then prints it to standard error unless
 * quiet mode or the level filter stops it. The level, quiet flag and captures share one
 * process-wide state. LogCapture is a client of the same hook: it registers a sink when built and
 * removes it when destroyed.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

#include "engine/core/EnumName.h"

namespace engine {
namespace {
struct LogState {
    LogLevel level = LogLevel::Info;
    bool quiet = false;
    int nextId = 1;
    std::map<int, EngineLog::Sink> captures;
};
LogState& State() {
    // Built on the first call, so logging from another file's static initialiser finds it ready.
    static LogState s;
    return s;
}
const char* Prefix(LogLevel level) {
    static const char* const names[] = {"debug", "info", "warning", "error"};
    // Off (4) lies past the four names and gives the empty string.
    return EnumName(level, names, "");
}
} // namespace

void EngineLog::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    if (!s.captures.empty()) {
        LogLine line{level, std::string(text)};
        // Copy: a capture may remove itself while we iterate.
        auto captures = s.captures;
        for (auto& [id, sink] : captures)
            sink(line);
    }
    // With the threshold at Off even Error (3 < 4) is dropped here, though captures already have
    // the line.
    if (s.quiet || level < s.level || level == LogLevel::Off) return;
    // A string_view need not end in a null, so its length goes in as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

void EngineLog::SetLevel(LogLevel level) {
    State().level = level;
}
LogLevel EngineLog::Level() {
    return State().level;
}
void EngineLog::SetQuiet(bool quiet) {
    State().quiet = quiet;
}

bool EngineLog::ParseLevel(std::string_view name, LogLevel& out) {
    static const std::pair<const char*, LogLevel> names[] = {{"debug", LogLevel::Debug},
                                                             {"info", LogLevel::Info},
                                                             {"warning", LogLevel::Warning},
                                                             {"error", LogLevel::Error},
                                                             {"off", LogLevel::Off}};
    for (auto& [n, l] : names) {
        if (name == n) {
            out = l;
            return true;
        }
    }
    // The match is exact, so "Info" fails too, and `out` keeps its old value.
    return false;
}

int EngineLog::AddCapture(Sink sink) {
    auto& s = State();
    int id = s.nextId++;
    s.captures.emplace(id, std::move(sink));
    return id;
}

void EngineLog::RemoveCapture(int id) {
    State().captures.erase(id);
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so it must be removed before the object goes.
    _id = EngineLog::AddCapture([this](const LogLine& l) { _lines.push_back(l); });
}
LogCapture::~LogCapture() {
    EngineLog::RemoveCapture(_id);
}

bool LogCapture::Contains(std::string_view fragment, LogLevel atLeast) const {
    for (auto& l : _lines)
        if (l.level >= atLeast && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace engine
