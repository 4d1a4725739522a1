#include "DuelFixture.h"

#include <cmath>

#include "engine/core/Scenes.h"
#include "engine/physics/PhysicsSystem2D.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PrefStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/standard/StandardEngine.h"
#include "games/action/ArrowDuel/Arrow.h"
#include "games/action/ArrowDuel/ArrowDuelBot.h"
#include "games/action/ArrowDuel/ArrowDuelScene.h"
#include "games/action/ArrowDuel/Enemy.h"
#include "games/action/ArrowDuel/GameManager.h"
#include "games/action/ArrowDuel/PlayerController.h"
#include "games/action/ArrowDuel/TouchController.h"
#include "shell/GameManager.h"
#include "shell/Shell.h"

namespace ArrowDuel::testing {

using engine::Vec2;

Duel::Duel(DuelOptions options) {
    engine::StandardEngineOptions eo;
    eo.engine.seed = options.seed;
    eo.render.screenWidth = 720;
    eo.render.screenHeight = 1280;
    eo.render.drawEveryFrame = options.draw;
    engine::StandardEngine built = engine::MakeStandardEngine(eo);
    engine = std::move(built.engine);
    input = built.input;
    if (options.shell) {
        shell::ShellOptions so;
        so.bots = options.bots;
        shell::InstallShell(*engine, so);
    }
    RegisterGame_ArrowDuel();
}

Duel::~Duel() {
    engine.reset();
}

void Duel::Load(int level, bool firstVisit) {
    const std::string scene = kSceneName;
    engine::PlayerPrefs::SetInt(scene + "_level", level);
    engine::PlayerPrefs::SetInt(scene + "_tutorial", firstVisit ? 0 : 1);
    engine->GetScenes().LoadNow(scene);
    engine->RunFrames(1);
}

void Duel::StartThroughShell() {
    engine->GetScenes().LoadNow(shell::kStartupScene);
    ASSERT_TRUE(RunUntil([this] { return Scene() == kSceneName && GameManager::Instance; }, 20));
    Frames(1);
}

void Duel::Pull(Vec2 from, Vec2 to, int moveFrames) {
    input->Press(0, from);
    Frames(1);
    for (int i = 1; i <= moveFrames; ++i) {
        input->Move(0, from + (to - from) * (static_cast<float>(i) / moveFrames));
        Frames(1);
    }
}

void Duel::Release(Vec2 at) {
    input->ReleaseAt(0, at);
    Frames(1);
}

void Duel::Drag(Vec2 from, Vec2 to, int moveFrames) {
    Pull(from, to, moveFrames);
    Release(to);
}

void Duel::Shoot(float angle, float speed) {
    const float power = (speed - kMinForce) / (Player().maxForce - kMinForce);
    const float length = power * TouchController::MaxDistance * ScreenWidth();
    const Vec2 from{360, 640};
    Drag(from, from - Vec2{std::cos(angle), std::sin(angle)} * length);
}

Shot Duel::StrikingShot(float speed) const {
    std::optional<Shot> shot = SolveStrike(speed);
    EXPECT_TRUE(shot.has_value());
    return shot.value_or(Shot{});
}

GameManager& Duel::Manager() {
    return *GameManager::Instance.Get();
}
PlayerController& Duel::Player() {
    return *PlayerController::Instance.Get();
}
Enemy& Duel::Opponent() {
    return *Enemy::Instance.Get();
}

std::vector<Arrow*> Duel::ShotArrows() {
    std::vector<Arrow*> out;
    for (engine::SceneObject* root : engine::Engine::Current().GetWorld().Roots())
        for (Arrow* a : root->GetComponentsInChildren<Arrow>(true))
            if (a->winnerArrow && !a->IsDestroyed()) out.push_back(a);
    return out;
}

float Duel::ScreenWidth() const {
    return TouchController::ScreenWidth();
}

int Duel::LogCount(const std::string& text) const {
    int n = 0;
    for (auto& line : log.Lines())
        if (line.text == text) ++n;
    return n;
}

} // namespace ArrowDuel::testing
