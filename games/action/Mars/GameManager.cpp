/*
 * Runs one level from build to ending. Start copies the stored level into GameConfig first,
 * because newGame draws the pad heights from it, then offers the hint. The _gameRunning flag is
 * the gate: newGame raises it, and whichever of gameWin and gameOver comes first lowers it, so
 * later contacts change nothing. A loss reloads the scene after kFailWait, while a win is handed
 * to the shell's PassLevel.
 */
#include "games/action/Mars/GameManager.h"

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "games/action/Mars/CrashEffect.h"
#include "games/action/Mars/FlagShip.h"
#include "games/action/Mars/GameConfig.h"
#include "games/action/Mars/LevelLayout.h"
#include "games/action/Mars/LevelRecorder.h"
#include "games/action/Mars/PlayerController.h"
#include "games/common/FirstVisitHint.h"
#include "shell/GameManager.h"
#include "shell/PrefsManager.h"
#include "toolkit/Moves.h"

namespace Mars {

namespace {

void MoveToHeight(engine::SceneObject& object, float height) {
    engine::Transform& t = object.GetTransform();
    engine::Vec3 p = t.Position();
    t.SetPosition({p.x, height, p.z});
}

// A seed that is not tied to the level: millisecond x second of the local time, each from a
// reading of its own.
uint64_t ClockSeed() {
    using namespace std::chrono;
    // At 250 ms and second 12 the seed is 3000; the largest is 999 x 59 = 58941, and it is 0
    // whenever either factor is 0.
    const auto ms = duration_cast<milliseconds>(engine::Time::Now().time_since_epoch()).count();
    const auto s = duration_cast<seconds>(engine::Time::Now().time_since_epoch()).count();
    return static_cast<uint64_t>((ms % 1000) * (s % 60));
}

} // namespace

void GameManager::Awake() {
    ::GameManager::RestartCallback();
    engine::Input::SetMultiTouchEnabled(true);
    ClaimInstance(*this, false);
}

void GameManager::Start() {
    GameConfig::Level() = PrefsManager::GetLevel();
    newGame();
    checkTutorial();
}

void GameManager::newGame() {
    Platform* startPad = start.Get();
    Platform* endPad = end.Get();
    if (!startPad || !endPad) {
        engine::EngineLog::Error("Mars: the scene has no pads to build on");
        // Leaving here keeps _built false, so neither GameRunning nor LevelEnded reports true.
        return;
    }
    startPad->type = PlatformType::Start;
    endPad->type = PlatformType::End;
    const PadHeights pads = DrawPadHeights(GameConfig::Level(), engine::Random::Generator());
    MoveToHeight(startPad->Owner(), pads.start);
    MoveToHeight(endPad->Owner(), pads.end);
    // The lander is placed after the pads have moved, since it takes its position from the start
    // pad.
    if (auto* lander = player.Get())
        lander->GetTransform().SetPosition(startPad->GetTransform().Position() +
                                           engine::Vec3{0, kLanderLift, 0});
    _gameRunning = true;
    _built = true;
    // Reseeding waits until the pad heights are drawn, so this clock seed does not enter the draw
    // above.
    engine::Random::InitState(ClockSeed());
}

void GameManager::checkTutorial() {
    if (!games::FirstVisit()) return;
    openTutorial();
}

void GameManager::openTutorial() {
    FlagShip::SetFlag("mars_tutorial");
    games::ShowHintUntilFirstPress(*this, tutorial);
}

void GameManager::gameWin() {
    if (!_gameRunning) return;
    _gameRunning = false;
    // The record only rises: winning level 3 with 5 recorded leaves 5.
    if (LevelRecorder::GetLevel() < GameConfig::Level())
        LevelRecorder::SetLevel(GameConfig::Level());
    engine::EngineLog::Info("game win");
    PlayerController* lander = PlayerController::Instance();
    ::GameManager::PassLevel(lander ? lander->getViewport() : engine::Vec2{0.5f, 0.5f});
}

void GameManager::gameOver() {
    // Without this check a second contact would fail the level again and schedule another reload.
    if (!_gameRunning) return;
    ::GameManager::FailCallback(kFailWait);
    _gameRunning = false;
    engine::EngineLog::Info("game over");
    if (auto* effect = crash.Get()) effect->Play();
    // The same level again: the counter only moves on a pass.
    Moves::executeWithDelay(ReloadActiveScene, kFailWait);
}

void GameManager::restart() {
    GameConfig::Level() += 1;
    ReloadActiveScene();
}

void GameManager::ReloadActiveScene() {
    const std::string name = engine::Scenes::ActiveName();
    engine::Scenes::Load(name);
}

} // namespace Mars
