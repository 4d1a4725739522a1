#pragma once
// Command-line options of the program. Parsing is a plain function so it can be tested.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct PrefOverride {
    enum class Kind { Int, Float, String } kind;
    std::string key;
    int intValue = 0;
    float floatValue = 0;
    std::string text;
};

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    uint64_t seed = 1;
    bool seedGiven = false;
    std::string prefsPath; // empty: the user's data directory
    std::string scene;
    std::string logLevel = "info";
    bool dumpPrefs = false;
    std::vector<PrefOverride> prefOverrides;
    std::optional<int64_t> startTime; // seconds since the epoch, headless local clock
    double frameRate = 60;            // virtual clock when headless
    // drawing and devices
    int screenshotEvery = 0;
    std::string outDir;
    // headless: draw frames no screenshot keeps too (they are otherwise built but not drawn)
    bool drawEveryFrame = false;
    int screenWidth = 720, screenHeight = 1280;
    int dpi = 320;
    std::optional<std::vector<int>> safeArea; // x, y, w, h
    std::string inputFile;
    // shell and services
    bool bots = false;
    int botSkipEvery = 0; // with --bots: skip a level through a rewarded video this often
    bool offline = false;
    std::string remoteConfig;
    std::string publisherServices; // one base address for the publisher's services
    // long runs: stop once this many levels are played; report memory every N levels
    std::optional<int64_t> stopAtLevel;
    int64_t reportEveryLevels = 0;
    // print the run's speed, start-up time and peak resident memory at exit
    bool bench = false;
};

struct ParseResult {
    Options options;
    std::string error; // empty when the command line was good
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage();

// Strict number parsing: optional sign, digits, no trailing junk, no overflow.
std::optional<int64_t> ParseInt(const std::string& text);
std::optional<double> ParseNumber(const std::string& text);
// Years a start time may lie in: the engine's clock counts nanoseconds in 64 bits (up to
// 2262), and a run adds its own length to the start; earlier than 1970 is no device's clock.
inline constexpr int kFirstStartYear = 1970;
inline constexpr int kLastStartYear = 2199;
// "2026-01-01T12:00:00Z" or "2026-01-01 12:00:00" (UTC) to seconds since the epoch; nullopt
// for a date that does not exist or lies outside the years above.
std::optional<int64_t> ParseUtcTime(const std::string& text);

} // namespace app
