/*
 * Answers questions about the application and the machine from per-engine settings that override
 * detection. Getters read those settings first and, where nothing was set, fall back on build
 * macros, fixed defaults or a fresh look at environment variables, uname, /proc and /sys. Device
 * and advertising identifiers go through one routine that keeps the preference store and a copy
 * for this run in step. Opening an address checks it, records it and, in a windowed engine, starts
 * a child process that is collected later. Advertising requests queue in the engine system, whose
 * end-of-frame hook answers them and also collects finished children.
 */
#include "engine/platform/AppInfo.h"

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/EngineState.h"
#include "engine/core/EnumName.h"
#include "engine/core/Log.h"
#include "engine/core/Version.h"
#include "engine/platform/PrefStore.h"

// Handed to posix_spawnp so that the opener inherits this process's environment. POSIX leaves the
// declaration to the program.
extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;

// A started child process that has not been waited for yet. The address is kept with the pid so
// that a failure noticed frames later can still name it.
struct Opener {
    pid_t pid;
    std::string url;
};

// Values set by tests, flags or the renderer; unset ones are read from the build or machine.
struct Settings {
    // An empty optional means "detect or use the build value". A set but empty string is still an
    // override, so tests can force an empty country, for example.
    std::optional<std::string> version, identifier, productName, language, country, os, model,
        processor;
    std::optional<PlatformKind> platform;
    std::optional<int> memoryMB;
    std::optional<float> battery;
    // Plain strings, not optionals: nothing here detects the graphics device, so these texts stand
    // until SetGraphicsDevice replaces them.
    std::string graphicsName = "Software renderer", graphicsVendor = "Unknown",
                graphicsVersion = "Unknown", graphicsType = "Software";
    Reachability reachability = Reachability::ViaLocalArea;
    int screenWidth = 720, screenHeight = 1280;
    float dpi = 320;
    std::optional<Rect> safeArea;
    bool limitTracking = false;
    std::string lastOpened;
    // This run's identifiers, for runs without a preference store.
    std::string advertisingId, deviceId;
    // Children still to be collected. Reset carries this list over, because dropping an entry
    // would leave its process unwaited.
    std::vector<Opener> openers;
};

// Per engine: a new engine starts with what the build and the machine say.
Settings& State() {
    return EngineState<Settings>();
}

// Strips white space at both ends. The lambda takes unsigned char because isspace is undefined for
// negative char values, which bytes above 0x7f can be.
std::string Trim(std::string s) {
    auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), space));
    // base() of the reverse iterator points just past the last non-space character: for "ab  " it
    // is index 2, so indexes 2 and 3 go. Text of spaces only is already empty after the line
    // above.
    s.erase(std::find_if_not(s.rbegin(), s.rend(), space).base(), s.end());
    return s;
}

// A file that is missing or unreadable gives an empty string, the same as an empty first line, so
// callers need only one check.
std::string ReadFirstLine(const fs::path& path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    return Trim(line);
}

// The value of the first "name : value" line of a /proc file whose name matches.
std::string ProcField(const char* file, std::string_view name) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // Splits at the first colon only, so the value may contain more of them. Both sides are
        // trimmed because /proc pads names with tabs or spaces.
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        if (Trim(line.substr(0, colon)) == name) return Trim(line.substr(colon + 1));
    }
    return {};
}

// The locale that governs messages: LC_ALL, then LC_MESSAGES, then LANG.
std::string LocaleName() {
    // A variable that is set but empty counts as unset and the next one is tried.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return v;
    return {};
}

// Expects a lower-case code, since the comparison is exact. Several codes may share a name: nb, nn
// and no all give "Norwegian". The returned text is a literal and stays valid for the whole run.
const char* LanguageName(std::string_view code) {
    static const std::pair<const char*, const char*> names[] = {
        {"af", "Afrikaans"},  {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
        {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},     {"de", "German"},
        {"el", "Greek"},      {"en", "English"},    {"es", "Spanish"},    {"et", "Estonian"},
        {"eu", "Basque"},     {"fa", "Persian"},    {"fi", "Finnish"},    {"fo", "Faroese"},
        {"fr", "French"},     {"he", "Hebrew"},     {"hi", "Hindi"},      {"hr", "Croatian"},
        {"hu", "Hungarian"},  {"id", "Indonesian"}, {"is", "Icelandic"},  {"it", "Italian"},
        {"ja", "Japanese"},   {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},
        {"ms", "Malay"},      {"nb", "Norwegian"},  {"nl", "Dutch"},      {"nn", "Norwegian"},
        {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},
        {"ru", "Russian"},    {"sk", "Slovak"},     {"sl", "Slovenian"},  {"sr", "Serbian"},
        {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},
        {"vi", "Vietnamese"}, {"zh", "Chinese"},
    };
    for (auto& [c, name] : names)
        if (code == c) return name;
    return "Unknown";
}

std::string DetectLanguage() {
    std::string locale = LocaleName();
    // The C locale speaks English.
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0)
        return "English";
    // Cuts off country, encoding and modifier: "de_AT.UTF-8" and "de@euro" both leave "de". With
    // none of these marks the whole text is the code.
    std::string code = locale.substr(0, locale.find_first_of("_.@"));
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return LanguageName(code);
}

// Takes what lies between the underscore and the encoding or modifier: "pt_br.UTF-8" leaves "br",
// returned as "BR". Anything but two letters gives an empty string, so "es_419" has no country
// here, nor has "C.UTF-8", which has no underscore.
std::string DetectCountry() {
    std::string locale = LocaleName();
    auto underscore = locale.find('_');
    if (underscore == std::string::npos) return {};
    std::string region = locale.substr(underscore + 1);
    region = region.substr(0, region.find_first_of(".@"));
    if (region.size() != 2 || !std::all_of(region.begin(), region.end(),
                                           [](unsigned char c) { return std::isalpha(c) != 0; }))
        return {};
    for (auto& c : region)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return region;
}

std::string DetectOs() {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    // Gives system name, kernel release and machine, such as "Linux 6.1.0 x86_64".
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

std::string DetectModel() {
    std::string vendor = ReadFirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    std::string product = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
    // Trimming removes the joining space when either file gave nothing. With both empty the result
    // is empty, which selects the "PC" fallback.
    std::string model = Trim(vendor + " " + product);
    return model.empty() ? "PC" : model;
}

int DetectMemoryMB() {
    // "MemTotal:  16318472 kB"
    std::string total = ProcField("/proc/meminfo", "MemTotal");
    // atoll stops at the space before "kB" and yields 0 for empty text, so a failed read ends up
    // as 0, the "unknown" answer. The sample above gives 16318472 / 1024 = 15936.
    long long kb = std::atoll(total.c_str());
    return kb > 0 ? static_cast<int>(kb / 1024) : 0;
}

// Takes the first supply of type "Battery" whose capacity starts with a digit; mains adapters and
// unreadable entries are skipped. "87" gives 0.87.
float DetectBattery() {
    std::error_code ec;
    // The error_code form keeps a missing directory from throwing: the iterator then equals end,
    // the loop does not run and the answer is -1. The increment reports errors through ec in the
    // same way.
    fs::directory_iterator it("/sys/class/power_supply", ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (ReadFirstLine(it->path() / "type") != "Battery") continue;
        std::string capacity = ReadFirstLine(it->path() / "capacity");
        if (capacity.empty() || !std::isdigit(static_cast<unsigned char>(capacity[0]))) continue;
        // Clamping keeps the result within 0..1 even if the driver reports more than 100.
        int percent = std::clamp(std::atoi(capacity.c_str()), 0, 100);
        return static_cast<float>(percent) / 100.f;
    }
    return -1;
}

// Tries the "model name" field, then "Hardware", which some ARM kernels write instead, and last
// the bare machine name from uname. ProcField stops at the first match, so a machine with many
// cores reports its first one.
std::string DetectProcessor() {
    std::string model = ProcField("/proc/cpuinfo", "model name");
    if (model.empty()) model = ProcField("/proc/cpuinfo", "Hardware");
    if (!model.empty()) return model;
    utsname u{};
    return uname(&u) == 0 ? u.machine : "Unknown";
}

// Decided at compile time. A platform without a branch of its own counts as Desktop.
PlatformKind BuildPlatform() {
#if defined(__ANDROID__)
    return PlatformKind::Android;
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    return PlatformKind::IPhone;
#elif defined(__EMSCRIPTEN__)
    return PlatformKind::Web;
#else
    return PlatformKind::Desktop;
#endif
}

// Checks the form only: 36 characters, dashes at 8, 13, 18 and 23, hex digits of either case
// elsewhere. The version and variant digits are not looked at, so a stored identifier of another
// version is kept.
bool IsUuid(const std::string& s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

// Identifiers come from a generator of their own, seeded from the run's seed: a seeded run
// repeats them, and asking for one never moves the games' draws.
struct IdentifierDraws {
    // Empty until the first identifier is asked for, because the seed is read from the engine's
    // configuration at that moment.
    std::optional<RandomGenerator> generator;
};

// A version 4 identifier.
std::string NewUuid() {
    uint64_t halves[2];
    if (Engine::HasCurrent()) {
        std::optional<RandomGenerator>& gen = EngineState<IdentifierDraws>().generator;
        // The XOR gives this generator a seed different from the run's own, so it does not start
        // from the same value. It is created once per engine and then continues, so successive
        // identifiers differ.
        if (!gen) gen.emplace(Engine::Current().Config().seed ^ 0x6964656e74696679ull);
        halves[0] = gen->NextU64();
        halves[1] = gen->NextU64();
    } else {
        std::random_device device;
        // Without an engine there is no run seed, so two 32-bit values from the random device form
        // one 64-bit seed and the result does not repeat from run to run.
        std::mt19937_64 gen((static_cast<uint64_t>(device()) << 32) ^ device());
        halves[0] = gen();
        halves[1] = gen();
    }
    unsigned char b[16];
    // Takes the bytes of each half lowest first: i = 9 reads halves[1] shifted right by 8.
    // Shifting instead of copying memory gives the same text on any byte order, which seeded runs
    // rely on.
    for (int i = 0; i < 16; ++i)
        b[i] = static_cast<unsigned char>(halves[i / 8] >> (8 * (i % 8)));
    // The high four bits become the version, 4: 0xAB turns into 0x4B. The next line sets the top
    // two bits to the variant, 10: 0xFF turns into 0xBF.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    // 32 hex digits, 4 dashes and the terminating zero.
    char out[37];
    std::snprintf(out, sizeof out,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return out;
}

// The address as it can be shown in one log line (control bytes escaped).
std::string Printable(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        // A newline comes out as the four characters \x0a, so a refused address cannot break the
        // log line. Bytes from 0x80 up pass unchanged, which keeps UTF-8 readable.
        if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace

const char* PlatformName(PlatformKind kind) {
    // The names stand in the order of the enumerator values 0 to 3; a new kind needs its name at
    // the matching place.
    static const char* const names[] = {"Desktop", "Android", "IPhone", "Web"};
    return EnumName(kind, names);
}

const char* ReachabilityName(Reachability reachability) {
    static const char* const names[] = {"NotReachable", "ViaCarrier", "ViaLocalArea"};
    return EnumName(reachability, names);
}

std::string AppInfo::Version() {
    return State().version.value_or(MG_VERSION);
}
void AppInfo::SetVersion(std::string version) {
    State().version = std::move(version);
}
std::string AppInfo::Identifier() {
    return State().identifier.value_or(MG_APP_IDENTIFIER);
}
void AppInfo::SetIdentifier(std::string identifier) {
    State().identifier = std::move(identifier);
}
std::string AppInfo::ProductName() {
    return State().productName.value_or(MG_PRODUCT_NAME);
}
void AppInfo::SetProductName(std::string name) {
    State().productName = std::move(name);
}
PlatformKind AppInfo::Platform() {
    return State().platform.value_or(BuildPlatform());
}
void AppInfo::SetPlatform(PlatformKind kind) {
    State().platform = kind;
}

Reachability AppInfo::InternetReachability() {
    return State().reachability;
}
void AppInfo::SetReachability(Reachability reachability) {
    State().reachability = reachability;
}
void AppInfo::SetOffline(bool offline) {
    // Going back online gives ViaLocalArea whatever was set before, so an earlier ViaCarrier is
    // lost.
    State().reachability = offline ? Reachability::NotReachable : Reachability::ViaLocalArea;
}

std::string AppInfo::SystemLanguage() {
    auto& s = State();
    // Detection runs only when no override is set. value_or would evaluate its argument every
    // time, and the detectors read the environment or files. Results are not cached, so a changed
    // environment shows in the next call.
    return s.language ? *s.language : DetectLanguage();
}
void AppInfo::SetSystemLanguage(std::string language) {
    State().language = std::move(language);
}
std::string AppInfo::SystemCountry() {
    auto& s = State();
    return s.country ? *s.country : DetectCountry();
}
void AppInfo::SetSystemCountry(std::string country) {
    State().country = std::move(country);
}

std::string AppInfo::OperatingSystem() {
    auto& s = State();
    return s.os ? *s.os : DetectOs();
}
void AppInfo::SetOperatingSystem(std::string text) {
    State().os = std::move(text);
}
std::string AppInfo::DeviceModel() {
    auto& s = State();
    return s.model ? *s.model : DetectModel();
}
void AppInfo::SetDeviceModel(std::string model) {
    State().model = std::move(model);
}
std::string AppInfo::DeviceUniqueIdentifier() {
    // The reference lets StableIdentifier update the run's copy in place, so repeated calls agree
    // even without a store.
    return StableIdentifier(kDeviceIdKey, State().deviceId);
}
int AppInfo::SystemMemoryMB() {
    auto& s = State();
    return s.memoryMB ? *s.memoryMB : DetectMemoryMB();
}
void AppInfo::SetSystemMemoryMB(int megabytes) {
    State().memoryMB = megabytes;
}
float AppInfo::BatteryLevel() {
    auto& s = State();
    return s.battery ? *s.battery : DetectBattery();
}
void AppInfo::SetBatteryLevel(float level) {
    State().battery = level;
}
std::string AppInfo::ProcessorType() {
    auto& s = State();
    return s.processor ? *s.processor : DetectProcessor();
}
void AppInfo::SetProcessorType(std::string text) {
    State().processor = std::move(text);
}

std::string AppInfo::GraphicsDeviceName() {
    return State().graphicsName;
}
std::string AppInfo::GraphicsDeviceVendor() {
    return State().graphicsVendor;
}
std::string AppInfo::GraphicsDeviceVersion() {
    return State().graphicsVersion;
}
std::string AppInfo::GraphicsDeviceType() {
    return State().graphicsType;
}
void AppInfo::SetGraphicsDevice(std::string name, std::string vendor, std::string version,
                                std::string type) {
    auto& s = State();
    s.graphicsName = std::move(name);
    s.graphicsVendor = std::move(vendor);
    s.graphicsVersion = std::move(version);
    s.graphicsType = std::move(type);
}

int AppInfo::ScreenWidth() {
    return State().screenWidth;
}
int AppInfo::ScreenHeight() {
    return State().screenHeight;
}
void AppInfo::SetScreenSize(int width, int height) {
    // Each side is held to at least 1 pixel: (0, -5) becomes 1 by 1. A safe area that was set
    // explicitly is left as it is.
    State().screenWidth = std::max(width, 1);
    State().screenHeight = std::max(height, 1);
}
float AppInfo::ScreenDpi() {
    return State().dpi;
}
void AppInfo::SetScreenDpi(float dpi) {
    State().dpi = dpi;
}
Rect AppInfo::SafeArea() {
    auto& s = State();
    if (s.safeArea) return *s.safeArea;
    // Built from the current size on each call, so it follows later SetScreenSize calls.
    return Rect{0, 0, static_cast<float>(s.screenWidth), static_cast<float>(s.screenHeight)};
}
void AppInfo::SetSafeArea(Rect area) {
    State().safeArea = area;
}
void AppInfo::ClearSafeArea() {
    State().safeArea.reset();
}

// The store wins over the run's copy, and the copy is refreshed from it. Otherwise the run's copy
// is used, or made if it has no valid form, and written to the store. An identifier handed out
// before a store existed is therefore kept once one is there, unless the store already holds its
// own.
std::string AppInfo::StableIdentifier(const char* key, std::string& runCopy) {
    PrefStore* store = PrefStore::Current();
    if (store) {
        std::string stored = store->GetString(key);
        // A stored value that does not have the form of a UUID is treated as absent and
        // overwritten below.
        if (IsUuid(stored)) return runCopy = stored;
    }
    if (!IsUuid(runCopy)) runCopy = NewUuid();
    if (store) store->SetString(key, runCopy);
    return runCopy;
}

void AppInfo::RequestAdvertisingIdentifier(AdvertisingIdCallback callback) {
    // An empty std::function would throw when called at the end of the frame, so it is dropped
    // here.
    if (!callback) return;
    if (!Engine::HasCurrent()) {
        EngineLog::Error("AppInfo: advertising identifier requested without a running engine");
        return;
    }
    // Added at set-up with the engine's other services, never from a hook.
    auto* system = Engine::Current().GetSystem<AppInfoSystem>();
    // In this case, as without an engine, the request is logged and the callback is discarded
    // without being called.
    if (!system) {
        EngineLog::Error("AppInfo: advertising identifier requested, but the engine has no "
                         "AppInfoSystem");
        return;
    }
    system->Enqueue(std::move(callback));
}

bool AppInfo::LimitTracking() {
    return State().limitTracking;
}
void AppInfo::SetLimitTracking(bool limit) {
    State().limitTracking = limit;
}

bool AppInfo::IsOpenableURL(std::string_view url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false; // spaces and controls must be percent-encoded
    auto colon = url.find(':');
    // Needs at least one character before the colon, so "://x" and plain "example" are refused.
    if (colon == std::string_view::npos || colon == 0) return false;
    std::string scheme;
    for (unsigned char c : url.substr(0, colon)) {
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
        scheme += static_cast<char>(std::tolower(c));
    }
    std::string_view rest = url.substr(colon + 1);
    if (scheme == "mailto") return !rest.empty();
    if (scheme == "http" || scheme == "https" || scheme == "market")
        return rest.size() > 2 && rest.substr(0, 2) == "//";
    return false;
}

bool AppInfo::OpenURL(std::string_view url) {
    // Collecting here as well keeps finished children from piling up where no engine runs its
    // end-of-frame hook.
    ReapOpeners();
    if (!IsOpenableURL(url)) {
        EngineLog::Error("AppInfo: refused to open \"" + Printable(url) +
                         "\" (only http, https, mailto and market addresses are opened)");
        return false;
    }
    auto& s = State();
    // Recorded before the headless check and the start, so LastOpenedURL also reports an address
    // whose opener failed to start. A refused address leaves the previous record untouched.
    s.lastOpened = std::string(url);
    bool windowed = Engine::HasCurrent() && !Engine::Current().Config().headless;
    if (!windowed) {
        EngineLog::Info("AppInfo: open " + s.lastOpened + " (headless: recorded only)");
        return true;
    }
    EngineLog::Info("AppInfo: open " + s.lastOpened);
    // An argument vector, never a shell: the address cannot become a command. It starts with
    // its scheme, so xdg-open cannot take it for an option either.
    std::string program = "xdg-open";
    std::string argument = s.lastOpened;
    // posix_spawnp wants mutable char pointers and a closing null, hence local strings and data().
    // They need to live only until the call returns.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error number is the return value, not errno. Success means only that the child was
    // started; whether it opened the address is learned in ReapOpeners.
    if (int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ); rc != 0) {
        EngineLog::Error("AppInfo: cannot start xdg-open: " + std::string(std::strerror(rc)));
        return false;
    }
    s.openers.push_back({pid, s.lastOpened});
    return true;
}

void AppInfo::ReapOpeners() {
    auto& openers = State().openers;
    std::erase_if(openers, [](const Opener& o) {
        int status = 0;
        // WNOHANG makes the check return at once, so a slow opener does not hold up the frame. If
        // waitpid itself fails, status stays 0, which reads as a clean exit, and the entry goes
        // without a warning.
        if (waitpid(o.pid, &status, WNOHANG) == 0) return false; // still running
        // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is tested first. An
        // opener ended by a signal also gets the warning.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            EngineLog::Warning("AppInfo: xdg-open could not open " + o.url);
        return true;
    });
}

const std::string& AppInfo::LastOpenedURL() {
    return State().lastOpened;
}

void AppInfo::Reset() {
    // The list is moved out before the assignment wipes it, then put back. The run's identifier
    // copies are cleared, but stored identifiers stay, and the identifier generator is separate
    // state that carries on from where it was.
    auto openers = std::move(State().openers);
    State() = Settings{};
    State().openers = std::move(openers);
}

void AppInfoSystem::OnEndOfFrame() {
    AppInfo::ReapOpeners();
    if (_pending.empty()) return;
    // Requests made by these callbacks are answered at the end of the next frame.
    auto answering = std::move(_pending);
    // A moved-from vector has unspecified contents, so it is emptied explicitly. Callbacks may
    // then append to it without disturbing the loop over the local list.
    _pending.clear();
    for (auto& callback : answering) {
        // Asked again for each callback; once the first call has settled the identifier, the later
        // ones get it back. The tracking flag is also read each time, so a callback that changes
        // it affects those after it.
        std::string id =
            AppInfo::StableIdentifier(AppInfo::kAdvertisingIdKey, State().advertisingId);
        callback(id, !AppInfo::LimitTracking(), std::string());
    }
}

} // namespace engine
