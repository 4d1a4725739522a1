/*
 * Builds an engine from one set of options: it checks the remote source, applies the device
 * settings, adds the systems and returns the engine with plain pointers to them. The engine owns
 * the systems, so those pointers last only as long as it does. On failure the result carries an
 * error and a null engine.
 */
#include "engine/standard/StandardEngine.h"

#include <filesystem>

#include "engine/input/InputSystem.h"
#include "engine/net/Http.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/PrefStore.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// Zero or unset values leave the current device setting alone, and the screen size needs both
// dimensions. `offline` can only switch the network off: false does not switch it back on.
void ApplyDevice(const StandardEngineOptions& o) {
    if (o.offline) AppInfo::SetOffline(true);
    if (o.screenWidth > 0 && o.screenHeight > 0)
        AppInfo::SetScreenSize(o.screenWidth, o.screenHeight);
    if (o.dpi > 0) AppInfo::SetScreenDpi(o.dpi);
    if (o.safeArea) AppInfo::SetSafeArea(*o.safeArea);
}

} // namespace

StandardEngine MakeStandardEngine(StandardEngineOptions o) {
    StandardEngine out;
    // Only a local file is checked up front; an empty source or a web address passes.
    if (!o.remote.source.empty() && !Http::IsWebAddress(o.remote.source) &&
        !std::filesystem::is_regular_file(o.remote.source)) {
        out.error = "remote configuration file '" + o.remote.source + "' does not exist";
        return out;
    }
    auto engine = std::make_unique<Engine>(o.engine);
    // Device settings live with the engine: set them once it exists, before any system reads
    // the screen.
    ApplyDevice(o);

    // Phases order the hooks (System.h); the add order only matters within one phase.
    Engine& e = *engine;
    out.prefs =
        &e.AddSystem(o.prefsInMemory ? PrefStore::InMemory() : PrefStore::Open(o.prefsPath));
    out.input = &e.AddSystem(std::make_unique<InputSystem>(InputConfig{!o.engine.headless}));
    if (!o.inputScript.empty()) {
        std::string err = out.input->LoadScript(o.inputScript);
        if (!err.empty()) {
            // The local engine is destroyed on return, so the system pointers already stored must
            // be cleared with it.
            out = {};
            out.error = "input file '" + o.inputScript + "': " + err;
            return out;
        }
    }
    out.ui = &e.AddSystem(std::make_unique<ui::UISystem>());
    out.http = &e.AddSystem(std::make_unique<HttpClient>());
    out.physics = &e.AddSystem(std::make_unique<PhysicsSystem2D>(o.physics));
    RenderConfig rc = o.render;
    rc.headless = o.engine.headless;
    // One missing dimension replaces both: a render size of 0 x 720 takes the device's width and
    // height, so the two never mix.
    if (rc.screenWidth <= 0 || rc.screenHeight <= 0) {
        rc.screenWidth = o.screenWidth;
        rc.screenHeight = o.screenHeight;
    }
    out.render = &e.AddSystem(std::make_unique<RenderSystem>(rc));
    out.appInfo = &e.AddSystem(std::make_unique<AppInfoSystem>());
    out.remote = &e.AddSystem(std::make_unique<RemoteConfigService>(o.remote));
    std::string analyticsPath = o.analyticsPath;
    // An in-memory preference store has no path, so analyticsPath stays empty and the log is kept
    // in memory.
    if (analyticsPath.empty() && !out.prefs->Path().empty())
        analyticsPath = AnalyticsService::PathBeside(out.prefs->Path());
    out.analytics = &e.AddSystem(
        std::make_unique<AnalyticsService>(AnalyticsConfig{analyticsPath, o.analyticsStatus}));
    // The SDKs below share this one log, so analytics must be added before them.
    const std::shared_ptr<ServiceLog>& log = out.analytics->Log();
    out.attribution = &e.AddSystem(std::make_unique<AttributionSdk>(log));
    out.social = &e.AddSystem(std::make_unique<SocialSdk>(log));
    out.adSdk = &e.AddSystem(std::make_unique<AdSdk>(log));
    out.mediation = &e.AddSystem(std::make_unique<MediationSdk>(log, o.houseAds));
    out.nativeClasses = &e.AddSystem(std::make_unique<NativeClasses>(log));
    DefineApplicationNativeClasses(*out.nativeClasses);
    // Moving the unique_ptr does not move the Engine itself, so the pointers gathered above stay
    // valid.
    out.engine = std::move(engine);
    return out;
}

StandardEngineOptions UndrawnOptions() {
    StandardEngineOptions o;
    o.render.drawEveryFrame = false;
    return o;
}

} // namespace engine
