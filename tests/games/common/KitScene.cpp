/*
 * Registers a small scene whose builder makes the camera, the widget and the probe, which then
 * samples GamePointer once a frame. The probe does not exist until the scene is loaded.
 */
#include "KitScene.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuild.h"
#include "games/common/GamePointer.h"

namespace kittest {

void PointerProbe::Update() {
    downs += games::GamePointer::Down();
    heldFrames += games::GamePointer::Held();
    ups += games::GamePointer::Up();
    // Counts frames with at least one touch, not fingers: two at once still add one.
    touchFrames += !games::GamePointer::Touches().empty();
}

KitScene::KitScene(std::function<void()> extra, gametest::GameOptions options)
    : GameScene(kScene, nullptr, options) {
    // `extra` is captured by copy because the builder runs after the constructor has returned.
    engine->GetScenes().Register(kScene, [extra] {
        auto& camera = engine::SceneObject::Create("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
        // The game's own widget: a game built from UI presses it.
        engine::ui::Canvas& canvas = engine::ui::CreateCanvas("GameCanvas", 10);
        engine::ui::Image& widget = engine::ui::CreateImage("Widget", &canvas.Owner());
        engine::ui::RectTransform::Of(widget.Owner()).Place({0, 0}, kGameWidget, {200, 120});
        engine::SceneObject::Create("Probe").AddComponent<PointerProbe>();
        if (extra) extra();
    });
}

// The result is dereferenced unchecked, so load the scene first.
PointerProbe& KitScene::Probe() const {
    return *engine->GetWorld().FindComponent<PointerProbe>();
}

} // namespace kittest
