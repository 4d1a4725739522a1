#include "app/Program.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Version.h"
#include "engine/net/Http.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/PrefStore.h"

namespace app {
using namespace engine;

namespace {

// A small scene that proves the loop runs until the shell's start-up scene takes over.
struct EngineCheck : Behaviour {
    void Start() override { EngineLog::Info("engine check scene running"); }
};

void RegisterCheckScene(SceneManager& scenes) {
    scenes.Register("EngineCheck", [] {
        auto& o = SceneObject::Create("EngineCheck");
        o.AddComponent<EngineCheck>();
    });
}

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
    // Network transfers are pumped at the start of every frame.
    engine.AddSystem(std::make_unique<HttpClient>());
    engine.AddSystem(std::make_unique<AppInfoSystem>());
    // Last, so writes made by the other systems' end-of-frame hooks commit in the same frame.
    PrefStore& prefs = engine.AddSystem(PrefStore::Open(o.prefsPath));
    ApplyPrefOverrides(prefs, o);

    RegisterCheckScene(engine.GetScenes());
    std::string first = o.scene.empty() ? "EngineCheck" : o.scene;
    if (!engine.GetScenes().IsRegistered(first)) {
        EngineLog::Error("unknown scene '" + first + "'");
        return 2;
    }
    engine.GetScenes().LoadNow(first);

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
