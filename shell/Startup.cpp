#include "shell/Startup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Pictures.h"
#include "engine/render/SpriteRenderer.h"
#include "sdk/ads/VexBannerBehaviour.h"
#include "sdk/bootstrap/VexBehaviour.h"
#include "sdk/bootstrap/VexFacebookManager.h"
#include "sdk/consent/screens/UIBriskGDPR.h"
#include "sdk/rater/VexCanvas.h"
#include "shell/GameManager.h"
#include "shell/SceneTransmission.h"
#include "shell/ShellBuild.h"

using engine::SceneObject;

void HiddenTapArea::Update() {
    if (!engine::Input::PointerDown() || !onTap) return;
    const engine::Vec2 screen = engine::Input::ScreenSize();
    const engine::Vec2 p = engine::Input::PointerPosition();
    if (screen.x > 0 && screen.y > 0 && viewportArea.Contains({p.x / screen.x, p.y / screen.y}))
        onTap();
}

void BuildStartupScene() {
    SceneObject::Create("GameManager").AddComponent<GameManager>();
    BuildShellScreens();
    // The room for the banner at the bottom, and the SDK's start-up object with its social-SDK
    // starter, both kept for the run.
    VexBannerBehaviour::Create();
    UIBriskGDPR::Create(GameManager::BotsEnabled());
    VexCanvas::Create(); // the SDK's rate-us panel with its app rater
    SceneObject& sdk = SceneObject::Create("VexBehaviour");
    sdk.AddComponent<VexFacebookManager>();
    sdk.AddComponent<VexBehaviour>();

    auto& cameraObj = SceneObject::Create("Main Camera");
    cameraObj.SetTag("MainCamera");
    cameraObj.GetTransform().SetLocalPosition({0, 0, -10});
    auto& camera = cameraObj.AddComponent<engine::Camera>();
    camera.orthographicSize = 6.4f; // 100 pixels per unit on the 1280-pixel height
    camera.backgroundColor = engine::Color::RGBA8(28, 36, 62);

    BuildSplash(SceneTransmission::kHandOverSeconds);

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
