/*
 * The builder sets up a camera and one object that carries the game, plus the bot when bots are
 * enabled. Update turns the first press into a single GameManager::PassLevel call, and the
 * `passed` flag it sets also changes the prompt that DrawLayer shows. The bot never touches the
 * game: its tap goes in through the input system and meets the same checks in Update as a
 * player's.
 */
#include "shell/Placeholder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "shell/GameManager.h"
#include "shell/ShellOverlay.h"

void PlaceholderGame::Update() {
    // A press on the shell's overlays (skip, settings) is theirs, not the game's.
    if (passed || !engine::Input::PointerDownForGame()) return;
    passed = true; // a level is passed once; later taps are ignored
    const engine::Vec2 p = engine::Input::PointerPosition();
    const engine::Vec2 screen = engine::Input::ScreenSize();
    // The point goes out as a fraction of the screen, so it doesn't depend on resolution: (540,
    // 480) on a 1080 x 1920 screen becomes (0.5, 0.25).
    GameManager::PassLevel({p.x / screen.x, p.y / screen.y});
}

void PlaceholderGame::DrawLayer(engine::RenderBackend& backend) {
    // Font sizes are multiplied by the mapping's scale just as positions go through it, so the
    // text keeps its proportions: at scale 1.5 the title's 64 becomes 96.
    const CanvasMapping map = CanvasMapping::For(backend.Width(), backend.Height());
    DrawLabel(backend, "Placeholder", map.ToScreen(engine::Vec2{360, 820}), int(34 * map.scale),
              engine::Color::RGBA8(255, 255, 255, 150));
    DrawLabel(backend, title, map.ToScreen(engine::Vec2{360, 700}), int(64 * map.scale),
              engine::Color::White(), true);
    DrawLabel(backend, passed ? "Passed!" : "Tap to pass", map.ToScreen(engine::Vec2{360, 560}),
              int(40 * map.scale), engine::Color::RGBA8(255, 205, 60), true);
}

void PlaceholderBot::Start() {
    StartRoutine(Play());
}

engine::Routine PlaceholderBot::Play() {
    co_await engine::WaitSeconds{kDelaySeconds};
    // Looked up after the wait, not before it; with no input system at that moment the bot ends
    // without a tap.
    if (engine::InputSystem* input = engine::InputSystem::Current())
        input->Tap(0, input->ScreenSize() * 0.5f);
}

void BuildPlaceholderScene(const std::string& sceneName) {
    auto& cameraObj = engine::SceneObject::Create("Main Camera");
    cameraObj.SetTag("MainCamera");
    cameraObj.GetTransform().SetLocalPosition({0, 0, -10});
    auto& camera = cameraObj.AddComponent<engine::Camera>();
    camera.orthographicSize = 6.4f;
    camera.backgroundColor = engine::Color::RGBA8(58, 84, 140);

    auto& game = engine::SceneObject::Create("Placeholder " + sceneName);
    auto& placeholder = game.AddComponent<PlaceholderGame>();
    placeholder.sceneName = sceneName;
    placeholder.title = GameTitle(sceneName);
    if (GameManager::BotsEnabled()) game.AddComponent<PlaceholderBot>();
}
