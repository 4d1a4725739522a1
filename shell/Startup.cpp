#include "shell/Startup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Pictures.h"
#include "engine/render/SpriteRenderer.h"
#include "sdk/analytics/VexAnalytics.h"
#include "sdk/bootstrap/VexLog.h"
#include "sdk/bootstrap/VexSettings.h"
#include "shell/GameManager.h"
#include "shell/SceneTransmission.h"
#include "shell/ShellOverlay.h"
#include "shell/SunAnimation.h"
#include "shell/UIManager.h"
#include "shell/UnlockPanel.h"

using engine::SceneObject;

void HiddenTapArea::Update() {
    if (!engine::Input::PointerDown() || !onTap) return;
    const engine::Vec2 screen = engine::Input::ScreenSize();
    const engine::Vec2 p = engine::Input::PointerPosition();
    if (screen.x > 0 && screen.y > 0 && viewportArea.Contains({p.x / screen.x, p.y / screen.y}))
        onTap();
}

void StartupSplash::Start() {
    _startTime = engine::Time::GameTime();
}

float StartupSplash::Progress() const {
    if (fillSeconds <= 0) return 1;
    return std::clamp(float(engine::Time::GameTime() - _startTime) / fillSeconds, 0.f, 1.f);
}

void StartupSplash::DrawLayer(engine::RenderBackend& backend) {
    const CanvasMapping map = CanvasMapping::For(backend.Width(), backend.Height());
    DrawLabel(backend, engine::AppInfo::ProductName(), map.ToScreen(engine::Vec2{360, 700}),
              int(72 * map.scale), engine::Color::White(), true);
    const engine::Rect bar{160, 520, 400, 18};
    backend.FillRect(map.ToScreen(bar), engine::Color::RGBA8(255, 255, 255, 60));
    backend.FillRect(map.ToScreen(engine::Rect{bar.x, bar.y, bar.width * Progress(), bar.height}),
                     engine::Color::RGBA8(255, 205, 60));
}

void SdkStartup::Awake() {
    // The SDK log level: a forced one kept from an earlier run, else the settings' own.
    const char* key = "Vex.Config.LogLevel";
    const VexLogLevel level = engine::PlayerPrefs::HasKey(key)
                                  ? static_cast<VexLogLevel>(engine::PlayerPrefs::GetInt(key))
                                  : VexSettings::Instance().LogLevel;
    VexLog::SetLogLevel(level, false);
}

void SdkStartup::Start() {
    VexAnalytics::Init(true);
}

void ShellBot::Update() {
    UIManager* ui = UIManager::Instance();
    UnlockPanel* panel = ui ? ui->unlockPanel.Get() : nullptr;
    // A single offer answers itself; only a choice between two needs the bot.
    if (panel && panel->IsOpen() && panel->HasCompletedOpening() &&
        !panel->gameOptions.second.empty())
        panel->OnButtonClickGame0();
}

namespace {

void BuildUIManager() {
    auto& root = SceneObject::Create("UIManager");
    auto& ui = root.AddComponent<UIManager>();
    root.AddComponent<ShellOverlay>();
    if (GameManager::BotsEnabled()) root.AddComponent<ShellBot>();

    auto& menuObj = SceneObject::Create("MenuPanel", &root);
    auto& menu = menuObj.AddComponent<MenuPanel>();
    for (int i = 0; i < MenuPanel::kNodeCount; ++i) {
        auto& node = SceneObject::Create("Node" + std::to_string(i), &menuObj);
        auto& inner = SceneObject::Create("Inner", &node);
        menu.checkpointNodes[i] = &node;
        menu.checkpointNodeInners[i] = &inner;
    }
    ui.menuPanel = &menu;

    auto& unlockObj = SceneObject::Create("UnlockPanel", &root);
    auto& unlock = unlockObj.AddComponent<UnlockPanel>();
    unlock.sunRect = &SceneObject::Create("Sun", &unlockObj);
    ui.unlockPanel = &unlock;

    auto& fail = SceneObject::Create("Fail", &root);
    fail.SetActive(false);
    ui.fail = &fail;
}

} // namespace

void BuildStartupScene() {
    SceneObject::Create("GameManager").AddComponent<GameManager>();
    BuildUIManager();
    SceneObject::Create("SunAnimation").AddComponent<SunAnimation>();
    SceneObject::Create("SdkStartup").AddComponent<SdkStartup>();

    auto& cameraObj = SceneObject::Create("Main Camera");
    cameraObj.SetTag("MainCamera");
    cameraObj.GetTransform().SetLocalPosition({0, 0, -10});
    auto& camera = cameraObj.AddComponent<engine::Camera>();
    camera.orthographicSize = 6.4f; // 100 pixels per unit on the 1280-pixel height
    camera.backgroundColor = engine::Color::RGBA8(28, 36, 62);

    SceneObject::Create("Splash").AddComponent<StartupSplash>();

    // The administrator marker in the top-right corner, hidden until the tap sequence.
    auto& indicator = SceneObject::Create("AdminIndicator");
    indicator.GetTransform().SetLocalPosition({3.2f, 5.9f, 0});
    indicator.AddComponent<engine::SpriteRenderer>(engine::Pictures::Circle(48));
    indicator.SetActive(false);

    auto& handOver = SceneObject::Create("SceneTransmission");
    auto& transmission = handOver.AddComponent<SceneTransmission>();
    transmission.adminIndicator = &indicator;
    engine::ObjectRef<SceneTransmission> ref(&transmission);
    // Two hidden areas in the top corners: the first counts taps, the second toggles.
    auto& three = SceneObject::Create("ThreeTapArea", &handOver).AddComponent<HiddenTapArea>();
    three.viewportArea = {0, 0.875f, 0.2f, 0.125f};
    three.onTap = [ref] {
        if (auto* t = ref.Get()) t->OnThreeTapButton();
    };
    auto& one = SceneObject::Create("OneTapArea", &handOver).AddComponent<HiddenTapArea>();
    one.viewportArea = {0.8f, 0.875f, 0.2f, 0.125f};
    one.onTap = [ref] {
        if (auto* t = ref.Get()) t->OnOneTapButton();
    };
}
