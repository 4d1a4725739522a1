#include "app/Program.h"

#include "app/FramePacer.h"

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Version.h"
#include "engine/platform/PrefStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/VisualCheckScene.h"
#include "engine/standard/StandardEngine.h"
#include "sdk/bootstrap/VexServices.h"
#include "shell/Shell.h"

namespace app {
using namespace engine;

namespace {
constexpr const char* kSeeHelp = "Run 'minigames --help' to see the options.\n";
// The store's count of levels played (passed or skipped).
constexpr const char* kLevelCountKey = "game_index";

// Resident memory of this process (0 when it cannot be read).
double ResidentMiB() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long pages = 0, resident = 0;
    const int n = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return n == 2 ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
                        (1024.0 * 1024.0)
                  : 0;
}

// Peak resident memory of this process in MiB (0 when it cannot be read).
double PeakResidentMiB() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kib = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
    std::fclose(f);
    return static_cast<double>(kib) / 1024.0;
}

// A window can be opened: a video driver that draws to a screen starts, or the offscreen one
// when asked for by name (it runs the whole window path, renderer and vertical sync included,
// without a screen). SDL falls back to the offscreen driver when nothing else starts, and the
// dummy driver stands for no display at all.
bool DisplayAvailable() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool offscreenAsked = asked && std::strcmp(asked, "offscreen") == 0;
    const bool shows = driver && std::strcmp(driver, "dummy") != 0 &&
                       (std::strcmp(driver, "offscreen") != 0 || offscreenAsked);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shows;
}

void ApplyPrefOverrides(PrefStore& store, const Options& o) {
    for (auto& p : o.prefOverrides) {
        switch (p.kind) {
        case PrefOverride::Kind::Int:
            store.SetInt(p.key, p.intValue);
            break;
        case PrefOverride::Kind::Float:
            store.SetFloat(p.key, p.floatValue);
            break;
        case PrefOverride::Kind::String:
            store.SetString(p.key, p.text);
            break;
        }
    }
    if (!o.prefOverrides.empty()) store.Save();
}

} // namespace

int RunProgram(const Options& given) {
    const auto programStart = std::chrono::steady_clock::now();
    Options o = given;
    if (o.help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("%s %s\n", MG_PRODUCT_NAME, MG_VERSION);
        return 0;
    }
    LogLevel level = LogLevel::Info;
    EngineLog::ParseLevel(o.logLevel, level);
    EngineLog::SetLevel(level);

    // Without a display a windowed run would go on for ever with nothing to see or close.
    bool paced = false;
    if (!o.headless && !DisplayAvailable()) {
        std::fputs("minigames: no display found; running headless instead\n", stderr);
        o.headless = true;
        // Without a limit it plays at the pace a window would, not as fast as it can.
        paced = !o.frames && !o.seconds;
    }

    StandardEngineOptions eo;
    eo.engine.headless = o.headless;
    eo.engine.frameTime = 1.0 / o.frameRate;
    eo.engine.seed = o.seed;
    if (o.startTime)
        eo.engine.startTime =
            std::chrono::system_clock::time_point(std::chrono::seconds(*o.startTime));
    eo.inputScript = o.inputFile;
    eo.render.screenshotEvery = o.screenshotEvery;
    eo.render.outDir = o.outDir.empty() ? "screenshots" : o.outDir;
    // Headless, only screenshots read a frame; a window shows every one.
    eo.render.drawUnreadFrames = o.drawEveryFrame || !o.headless;
    eo.prefsInMemory = false;
    eo.prefsPath = o.prefsPath;
    eo.remote.source = o.remoteConfig;
    eo.offline = o.offline;
    eo.screenWidth = o.screenWidth;
    eo.screenHeight = o.screenHeight;
    eo.dpi = static_cast<float>(o.dpi);
    if (o.safeArea) {
        auto& a = *o.safeArea;
        eo.safeArea = Rect{float(a[0]), float(a[1]), float(a[2]), float(a[3])};
    }
    StandardEngine built = MakeStandardEngine(eo);
    if (!built) {
        // The flags were well formed; their value is what is wrong, said once and alone.
        std::fprintf(stderr, "minigames: %s\n%s", built.error.c_str(), kSeeHelp);
        return 2;
    }
    Engine& engine = *built.engine;
    PrefStore& prefs = *built.prefs;
    ApplyPrefOverrides(prefs, o);

    // The renderers' visual check is a scene of its own, outside the shell's cycle.
    const bool visualCheck = o.scene == kVisualCheckScene;
    shell::ShellOptions so;
    so.bots = o.bots;
    so.botSkipEvery = o.botSkipEvery;
    so.scene = visualCheck ? std::string() : o.scene;
    auto installed = shell::InstallShell(engine, so);
    if (!installed.error.empty()) {
        std::fprintf(stderr, "minigames: %s\n%s", installed.error.c_str(), kSeeHelp);
        return 2;
    }
    VexServices::Load(o.publisherServices).Apply();
    RegisterAllGames();
    RegisterVisualCheckScene(engine.GetScenes());
    engine.GetScenes().LoadNow(visualCheck ? std::string(kVisualCheckScene) : installed.firstScene);

    // A window is paced after each presented frame (headless frames run as fast as they can).
    std::optional<FramePacer> pacer;
    if (!o.headless) {
        RenderSystem* render = engine.GetSystem<RenderSystem>();
        const PresentMode mode = render ? render->Backend().Presentation() : PresentMode{};
        pacer.emplace(PresentTiming{mode.vsync, mode.refreshRate});
    }
    std::optional<std::chrono::steady_clock::time_point> firstFrameDone;
    const int64_t maxFrames = o.frames.value_or(-1);
    const auto wallStart = std::chrono::steady_clock::now();
    int64_t reported = 0;
    while (!engine.QuitRequested()) {
        if (maxFrames >= 0 && engine.GetClock().frameCount >= maxFrames) break;
        if (o.seconds && engine.GetClock().realTime + 1e-9 >= *o.seconds) break;
        if (o.stopAtLevel || o.reportEveryLevels > 0) {
            const int64_t level = prefs.GetInt(kLevelCountKey, 0);
            if (o.reportEveryLevels > 0 && level >= reported + o.reportEveryLevels) {
                reported = level - level % o.reportEveryLevels;
                std::printf("level %lld, resident memory %.1f MiB, %.0f s played\n",
                            static_cast<long long>(level), ResidentMiB(),
                            engine.GetClock().realTime);
                std::fflush(stdout);
            }
            if (o.stopAtLevel && level >= *o.stopAtLevel) break;
        }
        engine.Step();
        if (!firstFrameDone) firstFrameDone = std::chrono::steady_clock::now();
        if (pacer) {
            pacer->SetTargetRate(engine.TargetFrameRate());
            std::this_thread::sleep_for(pacer->FramePresented(std::chrono::steady_clock::now()));
        }
        if (paced)
            std::this_thread::sleep_until(
                wallStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                std::chrono::duration<double>(engine.GetClock().realTime)));
    }
    if (o.bench) {
        using Seconds = std::chrono::duration<double>;
        const double wall = Seconds(std::chrono::steady_clock::now() - wallStart).count();
        const double firstFrame =
            firstFrameDone ? Seconds(*firstFrameDone - programStart).count() : 0;
        const double simulated = engine.GetClock().realTime;
        std::fprintf(stderr,
                     "bench: %lld frames, %.1f s simulated in %.1f s: %.2f simulated seconds "
                     "per wall second; start-up to the first frame %.0f ms; peak resident "
                     "memory %.1f MiB\n",
                     static_cast<long long>(engine.GetClock().frameCount), simulated, wall,
                     wall > 0 ? simulated / wall : 0, firstFrame * 1000, PeakResidentMiB());
    }
    engine.Shutdown();
    if (o.dumpPrefs) std::printf("%s\n", PrefsToJson(prefs.Snapshot()).c_str());
    return 0;
}

} // namespace app
