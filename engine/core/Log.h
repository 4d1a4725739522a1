#pragma once
// Engine log: one line per message on standard error, filtered by level, with a capture
// hook so tests can assert on what was logged.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class EngineLog {
  public:
    using Sink = std::function<void(const LogLine&)>;

    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Lines below this level are dropped before reaching standard error (captures see all).
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    // Parses "debug", "info", "warning", "error", "off"; false when unknown.
    static bool ParseLevel(std::string_view name, LogLevel& out);

    // Adds a capture; returns an id for RemoveCapture. Captures receive every line.
    static int AddCapture(Sink sink);
    static void RemoveCapture(int id);
    // Silences standard error output (tests keep their output readable).
    static void SetQuiet(bool quiet);
};

// Records every line while alive; used by tests.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    bool Contains(std::string_view fragment, LogLevel atLeast = LogLevel::Debug) const;
    void Clear() { _lines.clear(); }

  private:
    int _id;
    std::vector<LogLine> _lines;
};

} // namespace engine
