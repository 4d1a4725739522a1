/*
 * Runs one game scene inside the real engine and shell, so that a test can drive it with scripted
 * input and read back what happened. The constructor builds the engine, installs the shell and
 * registers the game; Load or StartThroughShell then brings the scene up, and the input methods
 * act as frames are run. Results are read where the program leaves them: the level in the store,
 * passes in the analytics events, a fail in the shell's UI. Reload alone does not build the
 * shell's persistent objects, so it belongs after one of the other two.
 */
#include "games/support/GameScene.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/Analytics.h"
#include "engine/standard/StandardEngine.h"
#include "sdk/bootstrap/VexSettings.h"
#include "shell/GameManager.h"
#include "shell/ShellTestEnv.h"
#include "shell/UIManager.h"

namespace gametest {

GameScene::GameScene(std::string sceneName, void (*registerGame)(), GameOptions options)
    : scene(std::move(sceneName)) {
    UseSourceAssets();
    engine::StandardEngineOptions eo;
    eo.engine.seed = options.seed;
    eo.render.screenWidth = 720;
    eo.render.screenHeight = 1280;
    eo.render.drawEveryFrame = options.draw;
    engine::StandardEngine built = engine::MakeStandardEngine(eo);
    engine = std::move(built.engine);
    input = built.input;
    // Games are played without ads here: an interstitial between levels would cover them.
    VexSettings::Instance().MoPubAdUnitAndroid = AdUnits{};
    shell::ShellOptions so;
    so.bots = options.bots;
    // A failed install is recorded and the constructor goes on, as gtest's fatal assertions cannot
    // be used in a constructor.
    const shell::InstallResult installed = shell::InstallShell(*engine, so);
    EXPECT_TRUE(installed.error.empty()) << installed.error;
    if (registerGame) registerGame();
    if (options.menuBar) _bar.emplace();
}

GameScene::~GameScene() {
    // Members are destroyed in reverse order of declaration, which would take the bar and the log
    // capture before the engine. Resetting it here lets it shut down while both still exist.
    engine.reset();
}

void GameScene::EnsureShell() {
    if (_shellBuilt) return;
    _shellBuilt = true;
    // One frame of the start-up scene: the shell's persistent objects are built and the SDK
    // start-up has begun. The hand-over never comes, as the game's scene replaces it; the
    // player's games are set up as it would, so after a pass the shell moves on to the next
    // owned game.
    engine->GetScenes().LoadNow(shell::kStartupScene);
    engine->Step();
    ::GameManager::SetUserGames();
}

void GameScene::Load(int level, bool firstVisit, int frames) {
    EnsureShell();
    engine::PlayerPrefs::SetInt(scene + "_level", level);
    // The flag is inverted: 1 means the hint has been seen, so a first visit stores 0. Both keys
    // must be written before the scene is loaded.
    engine::PlayerPrefs::SetInt(scene + "_tutorial", firstVisit ? 0 : 1);
    Reload(frames);
}

engine::Image GameScene::Pixels() {
    auto img = engine->GetSystem<engine::RenderSystem>()->Backend().ReadPixels();
    EXPECT_TRUE(img.has_value());
    return img ? *img : engine::Image{};
}

bool GameScene::ShowsItsPieces(engine::StillLayer& layer) {
    // Read before anything is switched, as the next frame replaces it. The layer stays off, its
    // pieces on and time stopped afterwards, so a test that plays on must restore them.
    const engine::Image kept = Pixels();
    layer.SetEnabled(false);
    for (engine::Renderer* r : layer.Pieces())
        r->SetEnabled(true);
    engine::Time::SetTimeScale(0);
    Frames(1);
    return kept.Pixels() == Pixels().Pixels();
}

void GameScene::Reload(int frames) {
    engine->GetScenes().LoadNow(scene);
    engine->RunFrames(frames);
}

bool GameScene::StartThroughShell(double maxSeconds, bool asStartScene) {
    // Marked as built here too, so that a later Load does not run the start-up scene again.
    _shellBuilt = true;
    shell::SetStartSceneOverride(asStartScene ? scene : std::string());
    engine->GetScenes().LoadNow(shell::kStartupScene);
    // Counted at 60 frames a second: the default 20 s allows 1200 frames.
    const int frames = static_cast<int>(maxSeconds * 60);
    if (!StepUntil([this] { return InGame(); }, frames)) return false;
    engine->Step(); // the game's first frame
    return true;
}

bool GameScene::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        engine->Step();
    }
    // One more check, so that a condition met by the last frame counts. With maxFrames 0 this is
    // the only check.
    return done();
}

void GameScene::Tap(engine::Vec2 at, int frames) {
    input->Tap(0, at);
    engine->RunFrames(frames);
}

void GameScene::Press(engine::Vec2 at, int finger) {
    input->Press(finger, at);
}

void GameScene::MoveTo(engine::Vec2 at, int finger) {
    input->Move(finger, at);
}

void GameScene::Release(int finger) {
    input->Release(finger);
}

void GameScene::ReleaseAt(engine::Vec2 at, int finger) {
    input->ReleaseAt(finger, at);
}

void GameScene::Drag(engine::Vec2 from, engine::Vec2 to, int moveFrames) {
    input->Press(0, from);
    engine->Step();
    // With four moves the finger passes 1/4, 1/2, 3/4 and the end, and the whole drag takes 1 + 4
    // + 1 = 6 frames. With none it goes straight to the release and nothing is divided.
    for (int i = 1; i <= moveFrames; ++i) {
        input->Move(0, engine::Vec2::LerpUnclamped(from, to, float(i) / float(moveFrames)));
        engine->Step();
    }
    input->ReleaseAt(0, to);
    engine->Step();
}

int GameScene::StoredLevel() const {
    return engine::PlayerPrefs::GetInt(scene + "_level");
}

int GameScene::Passes() const {
    auto* analytics = engine->GetSystem<engine::AnalyticsService>();
    if (!analytics) return 0;
    int n = 0;
    for (const engine::AnalyticsEvent& e : analytics->Events()) {
        if (e.name != "level_event") continue;
        // With exceptions off, text that is not JSON gives a discarded value, which is no object
        // and so is not counted. A missing status reads as -1 and is not a success.
        const auto params = nlohmann::json::parse(e.params, nullptr, false);
        if (params.is_object() && params.value("status", -1) == 1) ++n; // a success
    }
    return n;
}

bool GameScene::FailShown() const {
    UIManager* ui = UIManager::Instance();
    // No UI manager or no fail object reads as not shown, so this can be asked before the shell is
    // built.
    engine::SceneObject* fail = ui ? ui->fail.Get() : nullptr;
    return fail && fail->ActiveSelf();
}

const std::string& GameScene::ActiveScene() const {
    return engine->GetScenes().ActiveName();
}

bool GameScene::InGame() const {
    return ActiveScene() == scene && !engine->GetScenes().LoadPending();
}

int GameScene::LogCount(const std::string& text) const {
    int n = 0;
    for (const auto& line : log.Lines())
        if (line.text == text) ++n;
    return n;
}

engine::Vec2 ScreenOf(engine::Vec3 world) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return {};
    return camera->WorldToScreenPoint(world).xy();
}

} // namespace gametest
