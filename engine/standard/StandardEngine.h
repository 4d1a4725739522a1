#pragma once
// The one way to build an engine with every system the program runs, in the program's frame
// order: the program, test fixtures and benchmarks all call it, so a test steps the same frame
// as the shipped game. Options default to a quiet headless run with an in-memory store.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/AdSdk.h"
#include "engine/services/Analytics.h"
#include "engine/services/Attribution.h"
#include "engine/services/MediationSdk.h"
#include "engine/services/NativeClasses.h"
#include "engine/services/RemoteConfig.h"
#include "engine/services/Social.h"

namespace engine {

class InputSystem;
class HttpClient;
class AppInfoSystem;
class PrefStore;
namespace ui {
class UISystem;
}

struct StandardEngineOptions {
    EngineConfig engine; // headless, frame time, seed, start time
    // Scripted input read from a file (headless runs, bots, demos); empty: none.
    std::string inputScript;
    // Drawing: screen size (0: the device's), screenshots, headless or a window.
    // `render.headless` follows `engine.headless`.
    RenderConfig render;
    PhysicsConfig physics;
    // Preference store: a file (empty: the user's data directory), or memory only.
    bool prefsInMemory = true;
    std::string prefsPath;
    // Remote configuration source (a JSON file or an http(s) address; empty: fetches fail).
    RemoteConfigSettings remote;
    // Analytics file (every outside service's calls); empty: beside the preference store file
    // and named after it (AnalyticsService::PathBeside), in memory without one.
    std::string analyticsPath;
    AnalyticsStatus analyticsStatus = AnalyticsStatus::Available;
    // The device: no network, screen (0: keep the default), dpi (0: keep), safe area.
    bool offline = false;
    int screenWidth = 0, screenHeight = 0;
    float dpi = 0;
    std::optional<Rect> safeArea;
    // The ad-mediation stand-in's house-ad network (latency, fill rate, timings).
    HouseAdSettings houseAds;
};

struct StandardEngine {
    std::unique_ptr<Engine> engine;
    // Set when the options could not be used (a script that cannot be read, a remote
    // configuration file that does not exist); the engine is then null.
    std::string error;

    InputSystem* input = nullptr;
    ui::UISystem* ui = nullptr;
    HttpClient* http = nullptr;
    PhysicsSystem2D* physics = nullptr;
    RenderSystem* render = nullptr;
    AppInfoSystem* appInfo = nullptr;
    RemoteConfigService* remote = nullptr;
    AnalyticsService* analytics = nullptr;
    // The other outside SDKs; they record into the analytics service's file.
    AttributionSdk* attribution = nullptr;
    SocialSdk* social = nullptr;
    AdSdk* adSdk = nullptr;
    MediationSdk* mediation = nullptr;
    NativeClasses* nativeClasses = nullptr; // with the application's native classes defined
    PrefStore* prefs = nullptr;

    explicit operator bool() const { return engine != nullptr; }
};

StandardEngine MakeStandardEngine(StandardEngineOptions options = {});

// Options for runs that never look at pixels (tests, benchmarks): the defaults, with frames
// drawn only when a screenshot is due.
StandardEngineOptions UndrawnOptions();

} // namespace engine
