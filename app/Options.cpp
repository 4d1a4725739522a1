/*
 * Turns the command line into an Options value, or into one error message at the first argument it
 * cannot use. ParseOptions walks the arguments once from left to right, takes a flag's value from
 * the argument after it, and puts numbers and times through ParseInt, ParseNumber or ParseUtcTime
 * before storing them. Limits belong here because RunProgram divides by the frame rate and indexes
 * the safe area without checking again. Only the text is judged: whether a named file or scene
 * exists is left to later code.
 */
#include "app/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <sstream>

#include "engine/net/Http.h"

namespace app {

// Base 10 only: "010" gives 10, while "0x10" stops at the x and is refused. Nullopt covers every
// failure, so callers need only test the result and then their own range.
std::optional<int64_t> ParseInt(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // An end still at the start means no digits were read ("abc", "-"); an end short of the
    // terminator means trailing text ("12x").
    if (errno == ERANGE || end == text.c_str() || *end != '\0') return std::nullopt;
    // strtoll skips leading white space by itself, so " 5" gets this far and has to be refused
    // separately.
    if (std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
    return static_cast<int64_t>(v);
}

// Takes what strtod takes, so "1e3" gives 1000. strtod also reads "inf" and "nan" without an
// error; the isfinite test turns those away, which matters because a NaN would slip through range
// checks such as *n < 0.
std::optional<double> ParseNumber(const std::string& text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (errno == ERANGE || end == text.c_str() || *end != '\0' || !std::isfinite(v))
        return std::nullopt;
    return v;
}

namespace {
// The century rule counts within the accepted years: 2000 is a leap year, 2100 is not.
bool IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
// The month must already be known to be 1 to 12, since it indexes the table.
int DaysInMonth(int y, int mo) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return mo == 2 && IsLeapYear(y) ? 29 : days[mo - 1];
}
} // namespace

// A date alone means midnight; otherwise the time must be complete down to the seconds.
// 2026-01-01T12:00:00Z gives 1767268800.
std::optional<int64_t> ParseUtcTime(const std::string& text) {
    std::tm tm{};
    int y, mo, d, h = 0, mi = 0, s = 0;
    char sep = 0;
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &y, &mo, &d, &sep, &h, &mi, &s);
    // sscanf returns how many fields it filled: 3 for a bare date, 7 for date, separator and time.
    // "2026-01-01T12:00" fills 6 and is refused. This test must come before y, mo and d are read,
    // as they are unset when fewer fields match.
    if (n != 3 && n != 7) return std::nullopt;
    if (n == 7 && sep != 'T' && sep != ' ') return std::nullopt;
    if (y < kFirstStartYear || y > kLastStartYear) return std::nullopt;
    // The month is tested before DaysInMonth is called, and the short circuit keeps a bad month
    // out of its table. Second 60 is let through for leap seconds; timegm carries it into the next
    // minute.
    if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h < 0 || h > 23 || mi < 0 ||
        mi > 59 || s < 0 || s > 60)
        return std::nullopt;
    // std::tm counts years from 1900 and months from 0, so 2026-01 becomes 126 and 0.
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // timegm reads the fields as UTC; mktime would apply the machine's time zone.
    return static_cast<int64_t>(timegm(&tm));
}

// Printed for --help and after a parse error. The defaults quoted here are plain text, so a
// changed default in Options or RunProgram needs changing here too.
std::string Usage() {
    return R"(Usage: minigames [options]

  --help                 show this text and exit
  --version              print the version and exit
  --headless             run without a window on the virtual clock
  --frames N             stop after N frames
  --seconds S            stop after S seconds (virtual when headless)
  --frame-rate N         virtual clock frames per second when headless (default 60)
  --seed N               seed of the engine's random generator (default 1)
  --start-time UTC       local date and time at start when headless (2026-01-01T12:00:00Z;
                         years 1970 to 2199)
  --prefs PATH           preference store file (default: the user's data directory)
  --pref-int KEY=N       write an integer into the store before the first frame (repeatable)
  --pref-float KEY=X     write a float into the store before the first frame (repeatable)
  --pref-string KEY=TEXT write a string into the store before the first frame (repeatable)
  --dump-prefs           print the whole store as one JSON object at exit
  --scene NAME           play this scene first
  --log-level LEVEL      debug, info, warning, error or off (default info)
  --screenshot-every N   write every Nth frame as a PNG (headless)
  --out DIR              folder for screenshots (default ./screenshots)
  --draw-every-frame     headless, draw every frame, not only the ones written as screenshots
  --screen WxH           simulated screen size in pixels (default 720x1280)
  --dpi N                simulated screen density (default 320)
  --safe-area X,Y,W,H    simulated safe area in pixels
  --input FILE           scripted input (see README)
  --bots                 every game's bot plays
  --bot-skip-every N     with --bots, also skip a level through a rewarded video every N levels
  --stop-at-level N      stop once N levels are played (the store's level count)
  --report-every-levels N  print the level count and resident memory every N levels
  --offline              report no internet connection
  --bench                at exit, print simulated seconds per wall second, the time from
                         start to the first frame and the peak resident memory
  --remote-config FILE   remote configuration source (a JSON file or a URL)
  --publisher-services URL  one base address for the publisher's services (game
                         configuration, impressions, consent), e.g. a local stand-in
)";
}

namespace {
// Splits at the first '=', so "a=b=c" gives key "a" and value "b=c". An empty key is refused but
// an empty value is not, which lets --pref-string store an empty text.
bool SplitKeyValue(const std::string& s, std::string& key, std::string& value) {
    auto eq = s.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    key = s.substr(0, eq);
    value = s.substr(eq + 1);
    return true;
}
} // namespace

// On failure the result still holds the options read before the bad argument, so check error
// before using them. A repeated flag overwrites its earlier value, except the --pref ones, which
// add up.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    auto fail = [&](std::string msg) {
        r.error = std::move(msg);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The next argument, unless there is none or it is the next flag (a missing value).
        auto value = [&](std::string& out) {
            // Only a double dash marks a missing value: "--seed -5" passes -5 on, so the message
            // can name the bad number.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
            // Moving the loop's own index keeps the value from being read as a flag next; a still
            // refers to the flag.
            out = args[++i];
            return true;
        };
        std::string v;
        auto needs = [&](const char* what) { return "option " + a + " needs " + what; };
        // Parsing goes on after --help and --version, so a bad argument beside them is still an
        // error.
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--dump-prefs")
            o.dumpPrefs = true;
        else if (a == "--bots")
            o.bots = true;
        else if (a == "--offline")
            o.offline = true;
        else if (a == "--bench")
            o.bench = true;
        else if (a == "--draw-every-frame")
            o.drawEveryFrame = true;
        else if (a == "--frames") {
            if (!value(v)) return fail(needs("a number of frames"));
            auto n = ParseInt(v);
            // Negative counts must not pass: RunProgram uses -1 for no limit.
            if (!n || *n < 0)
                return fail("bad value for --frames: '" + v + "' (a whole number >= 0)");
            o.frames = *n;
        } else if (a == "--bot-skip-every") {
            if (!value(v)) return fail(needs("a number of levels"));
            auto n = ParseInt(v);
            if (!n || *n < 1 || *n > 1000000)
                return fail("bad value for --bot-skip-every: '" + v + "' (a whole number >= 1)");
            o.botSkipEvery = static_cast<int>(*n);
        } else if (a == "--stop-at-level" || a == "--report-every-levels") {
            if (!value(v)) return fail(needs("a number of levels"));
            auto n = ParseInt(v);
            if (!n || *n < 1)
                return fail("bad value for " + a + ": '" + v + "' (a whole number >= 1)");
            if (a == "--stop-at-level")
                o.stopAtLevel = *n;
            else
                o.reportEveryLevels = *n;
        } else if (a == "--seconds") {
            if (!value(v)) return fail(needs("a number of seconds"));
            auto n = ParseNumber(v);
            if (!n || *n < 0) return fail("bad value for --seconds: '" + v + "' (a number >= 0)");
            o.seconds = *n;
        } else if (a == "--frame-rate") {
            if (!value(v)) return fail(needs("frames per second"));
            auto n = ParseNumber(v);
            // RunProgram takes 1.0 / frameRate as the frame time, so zero must be kept out;
            // fractions such as 59.94 are fine.
            if (!n || *n < 1 || *n > 1000)
                return fail("bad value for --frame-rate: '" + v + "' (1 to 1000)");
            o.frameRate = *n;
        } else if (a == "--seed") {
            if (!value(v)) return fail(needs("a number"));
            auto n = ParseInt(v);
            // A negative seed would wrap to a huge number in the unsigned cast below.
            if (!n || *n < 0)
                return fail("bad value for --seed: '" + v + "' (a whole number >= 0)");
            o.seed = static_cast<uint64_t>(*n);
            // Tells an explicit "--seed 1" from the default of 1.
            o.seedGiven = true;
        } else if (a == "--start-time") {
            if (!value(v)) return fail(needs("a UTC date and time"));
            auto t = ParseUtcTime(v);
            if (!t)
                return fail("bad value for --start-time: '" + v +
                            "' (like 2026-01-01T12:00:00Z, years 1970 to 2199)");
            o.startTime = *t;
        } else if (a == "--prefs") {
            // An empty path is refused because an empty prefsPath stands for the user's data
            // directory.
            if (!value(o.prefsPath) || o.prefsPath.empty()) return fail(needs("a file path"));
        } else if (a == "--scene") {
            if (!value(o.scene) || o.scene.empty()) return fail(needs("a scene name"));
        } else if (a == "--log-level") {
            if (!value(v)) return fail(needs("a level"));
            // RunProgram ignores the outcome of ParseLevel, so an unknown name has to be caught
            // here.
            if (v != "debug" && v != "info" && v != "warning" && v != "error" && v != "off")
                return fail("bad value for --log-level: '" + v +
                            "' (debug, info, warning, error, off)");
            o.logLevel = v;
        } else if (a == "--pref-int" || a == "--pref-float" || a == "--pref-string") {
            if (!value(v)) return fail(needs("KEY=VALUE"));
            PrefOverride p{};
            std::string text;
            if (!SplitKeyValue(v, p.key, text))
                return fail("bad value for " + a + ": '" + v + "' (KEY=VALUE)");
            if (a == "--pref-int") {
                auto n = ParseInt(text);
                // Checked in 64 bits, before the cast to int could change the value.
                if (!n || *n < INT32_MIN || *n > INT32_MAX)
                    return fail("bad value for --pref-int: '" + v + "' (a 32-bit whole number)");
                p.kind = PrefOverride::Kind::Int;
                p.intValue = static_cast<int>(*n);
            } else if (a == "--pref-float") {
                auto n = ParseNumber(text);
                if (!n) return fail("bad value for --pref-float: '" + v + "' (a number)");
                p.kind = PrefOverride::Kind::Float;
                p.floatValue = static_cast<float>(*n);
            } else {
                p.kind = PrefOverride::Kind::String;
                p.text = text;
            }
            // ApplyPrefOverrides writes in list order, so the later of two entries for one key is
            // written last.
            o.prefOverrides.push_back(std::move(p));
        } else if (a == "--screenshot-every") {
            if (!value(v)) return fail(needs("a number of frames"));
            auto n = ParseInt(v);
            if (!n || *n < 1)
                return fail("bad value for --screenshot-every: '" + v + "' (1 or more)");
            o.screenshotEvery = static_cast<int>(*n);
        } else if (a == "--out") {
            if (!value(o.outDir) || o.outDir.empty()) return fail(needs("a folder"));
        } else if (a == "--screen") {
            if (!value(v)) return fail(needs("WxH"));
            auto x = v.find('x');
            // "1080x2340" splits into 1080 and 2340. Without an 'x' both halves become nullopt;
            // "10x20x30" fails as "20x30" is no number.
            auto w = x == std::string::npos ? std::nullopt : ParseInt(v.substr(0, x));
            auto h = x == std::string::npos ? std::nullopt : ParseInt(v.substr(x + 1));
            if (!w || !h || *w < 16 || *h < 16 || *w > 8192 || *h > 8192)
                return fail("bad value for --screen: '" + v + "' (like 1080x2340)");
            o.screenWidth = static_cast<int>(*w);
            o.screenHeight = static_cast<int>(*h);
        } else if (a == "--dpi") {
            if (!value(v)) return fail(needs("a number"));
            auto n = ParseInt(v);
            if (!n || *n < 50 || *n > 2000)
                return fail("bad value for --dpi: '" + v + "' (50 to 2000)");
            o.dpi = static_cast<int>(*n);
        } else if (a == "--safe-area") {
            if (!value(v)) return fail(needs("X,Y,W,H"));
            std::vector<int> parts;
            std::stringstream ss(v);
            std::string item;
            while (std::getline(ss, item, ',')) {
                // An empty item, as in "0,,720,1280", fails in ParseInt.
                auto n = ParseInt(item);
                if (!n || *n < 0) return fail("bad value for --safe-area: '" + v + "' (X,Y,W,H)");
                parts.push_back(static_cast<int>(*n));
            }
            // RunProgram reads elements 0 to 3 unchecked, so exactly four must be stored.
            if (parts.size() != 4) return fail("bad value for --safe-area: '" + v + "' (X,Y,W,H)");
            o.safeArea = parts;
        } else if (a == "--input") {
            if (!value(o.inputFile) || o.inputFile.empty()) return fail(needs("a file"));
        } else if (a == "--remote-config") {
            if (!value(o.remoteConfig) || o.remoteConfig.empty())
                return fail(needs("a file or URL"));
        } else if (a == "--publisher-services") {
            if (!value(o.publisherServices)) return fail(needs("an http(s) address"));
            const std::string& u = o.publisherServices;
            if (!engine::Http::IsWebAddress(u))
                return fail("bad value for --publisher-services: '" + u +
                            "' (an http:// or https:// address)");
        } else {
            // Flags are compared whole, so "--frames=10" and stray words end up here too.
            return fail("unknown option '" + a + "'");
        }
    }
    return r;
}

} // namespace app
