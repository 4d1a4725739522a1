#include "app/Program.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Version.h"
#include "engine/input/InputSystem.h"
#include "engine/net/Http.h"
#include "engine/physics/PhysicsSystem2D.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/PrefStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/VisualCheckScene.h"
#include "engine/ui/UISystem.h"
#include "shell/Shell.h"

namespace app {
using namespace engine;

namespace {

void ApplyDeviceOptions(const Options& o) {
    AppInfo::SetOffline(o.offline);
    AppInfo::SetScreenSize(o.screenWidth, o.screenHeight);
    AppInfo::SetScreenDpi(static_cast<float>(o.dpi));
    if (o.safeArea) {
        auto& a = *o.safeArea;
        AppInfo::SetSafeArea(Rect{float(a[0]), float(a[1]), float(a[2]), float(a[3])});
    }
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

    EngineConfig cfg;
    cfg.headless = o.headless;
    cfg.frameTime = 1.0 / o.frameRate;
    cfg.seed = o.seed;
    if (o.startTime)
        cfg.startTime = std::chrono::system_clock::time_point(std::chrono::seconds(*o.startTime));
    Engine engine(cfg);
    ApplyDeviceOptions(o);

    // Systems run their hooks in this order: input first, so the UI and the pointer areas see
    // this frame's pointer; the preference store last, so writes made by the other systems'
    // end-of-frame hooks commit in the same frame.
    auto& input = engine.AddSystem(std::make_unique<InputSystem>(InputConfig{!o.headless}));
    if (!o.inputFile.empty()) {
        std::string err = input.LoadScript(o.inputFile);
        if (!err.empty()) {
            std::fprintf(stderr, "minigames: input file '%s': %s\n\n%s", o.inputFile.c_str(),
                         err.c_str(), Usage().c_str());
            return 2;
        }
    }
    engine.AddSystem(std::make_unique<ui::UISystem>());
    engine.AddSystem(std::make_unique<HttpClient>());
    engine.AddSystem(std::make_unique<AppInfoSystem>());
    engine.AddSystem(std::make_unique<PhysicsSystem2D>());
    RenderConfig rc;
    rc.headless = o.headless;
    rc.screenWidth = o.screenWidth;
    rc.screenHeight = o.screenHeight;
    rc.screenshotEvery = o.screenshotEvery;
    rc.outDir = o.outDir.empty() ? "screenshots" : o.outDir;
    engine.AddSystem(std::make_unique<RenderSystem>(rc));
    // Opened before the shell so its services find the store; added after them.
    std::unique_ptr<PrefStore> store = PrefStore::Open(o.prefsPath);
    PrefStore& prefs = *store;
    ApplyPrefOverrides(prefs, o);

    // The renderers' visual check is a scene of its own, outside the shell's cycle.
    const bool visualCheck = o.scene == kVisualCheckScene;
    shell::ShellOptions so;
    so.remoteConfig = o.remoteConfig;
    so.offline = o.offline;
    so.bots = o.bots;
    so.scene = visualCheck ? std::string() : o.scene;
    auto installed = shell::InstallShell(engine, so);
    if (!installed.error.empty()) {
        std::fprintf(stderr, "minigames: %s\n\n%s", installed.error.c_str(), Usage().c_str());
        return 2;
    }
    RegisterAllGames();
    engine.AddSystem(std::move(store));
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
