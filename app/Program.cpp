#include "app/Program.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Version.h"
#include "engine/platform/PrefStore.h"
#include "engine/render/VisualCheckScene.h"
#include "engine/standard/StandardEngine.h"
#include "shell/Shell.h"

namespace app {
using namespace engine;

namespace {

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

int RunProgram(const Options& o) {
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
        std::fprintf(stderr, "minigames: %s\n\n%s", built.error.c_str(), Usage().c_str());
        return 2;
    }
    Engine& engine = *built.engine;
    PrefStore& prefs = *built.prefs;
    ApplyPrefOverrides(prefs, o);

    // The renderers' visual check is a scene of its own, outside the shell's cycle.
    const bool visualCheck = o.scene == kVisualCheckScene;
    shell::ShellOptions so;
    so.bots = o.bots;
    so.scene = visualCheck ? std::string() : o.scene;
    auto installed = shell::InstallShell(engine, so);
    if (!installed.error.empty()) {
        std::fprintf(stderr, "minigames: %s\n\n%s", installed.error.c_str(), Usage().c_str());
        return 2;
    }
    RegisterAllGames();
    RegisterVisualCheckScene(engine.GetScenes());
    engine.GetScenes().LoadNow(visualCheck ? std::string(kVisualCheckScene) : installed.firstScene);

    const int64_t maxFrames = o.frames.value_or(-1);
    while (!engine.QuitRequested()) {
        if (maxFrames >= 0 && engine.GetClock().frameCount >= maxFrames) break;
        if (o.seconds && engine.GetClock().realTime + 1e-9 >= *o.seconds) break;
        engine.Step();
    }
    engine.Shutdown();
    if (o.dumpPrefs) std::printf("%s\n", PrefsToJson(prefs.Snapshot()).c_str());
    return 0;
}

} // namespace app
