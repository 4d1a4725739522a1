#pragma once
// Runs the built program as a child process (an argument vector, never a shell), with its
// standard output and error captured and a time limit, in a temporary folder of its own.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace e2e {

struct ProgramRun {
    ProgramRun(std::vector<std::string> args, std::map<std::string, std::string> env = {},
               std::filesystem::path workDir = {})
        : args(std::move(args)), env(std::move(env)), workDir(std::move(workDir)) {}

    std::vector<std::string> args;
    // Variables set (or replaced) in the child's environment; the rest is inherited.
    std::map<std::string, std::string> env;
    std::filesystem::path workDir; // empty: the test's own
    std::filesystem::path program; // what runs with `args`; empty: the program under test
    double timeLimitSeconds = 240;
};

struct ProgramResult {
    int exitCode = -1; // -1 when killed by a signal
    int signal = 0;    // the signal that ended the child, or 0
    bool timedOut = false;
    std::string out, err;
    double seconds = 0; // wall time of the run

    // The last line of standard output read as JSON (what --dump-prefs prints); null if none.
    nlohmann::json Dump() const;
    // Exit status, signal and the tail of standard error, for failure messages.
    std::string Describe() const;
};

// The program under test.
std::filesystem::path ProgramPath();

// Starts every run at once and waits for all of them (the machine has cores to spare, and
// the runs are independent), so a test pays for its slowest run only.
std::vector<ProgramResult> RunChildren(const std::vector<ProgramRun>& runs);
ProgramResult RunChild(const ProgramRun& run);

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

  private:
    std::filesystem::path _path;
};

// The program's arguments for a headless run with its store in `dir` (file "prefs.sqlite3"),
// the store printed at exit, then `extra`. The screen is small: drawing in software costs by
// the pixel, and the shell's flow does not depend on the screen's size.
std::vector<std::string> Headless(const TempDir& dir, std::vector<std::string> extra);

// Writes `bytes` to `path` (binary), replacing the file.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
std::string ReadFile(const std::filesystem::path& path);

} // namespace e2e
