/*
 * Turns shots given as angle and speed into pointer input, and looks up the scene's objects for
 * the tests. Input is followed by engine frames, so the game handles each press, move and release
 * before the next one arrives. The static lookups dereference the current instances unchecked, so
 * a level must be loaded first.
 */
#include "DuelFixture.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "games/action/ArrowDuel/Arrow.h"
#include "games/action/ArrowDuel/ArrowDuelBot.h"
#include "games/action/ArrowDuel/Enemy.h"
#include "games/action/ArrowDuel/GameManager.h"
#include "games/action/ArrowDuel/PlayerController.h"
#include "games/action/ArrowDuel/TouchController.h"

namespace ArrowDuel::testing {

using engine::Vec2;

void Duel::Pull(Vec2 from, Vec2 to, int moveFrames) {
    input->Press(0, from);
    Frames(1);
    // Four moves stop at 25, 50, 75 and 100 percent of the way; the cast avoids integer division.
    for (int i = 1; i <= moveFrames; ++i) {
        input->Move(0, from + (to - from) * (static_cast<float>(i) / moveFrames));
        Frames(1);
    }
}

void Duel::Release(Vec2 at) {
    input->ReleaseAt(0, at);
    Frames(1);
}

void Duel::Shoot(float angle, float speed) {
    const float power = (speed - kMinForce) / (Player().maxForce - kMinForce);
    const float length = power * TouchController::MaxDistance() * ScreenWidth();
    const Vec2 from{360, 640};
    Drag(from, from - Vec2{std::cos(angle), std::sin(angle)} * length);
}

Shot Duel::StrikingShot(float speed) const {
    std::optional<Shot> shot = SolveStrike(speed);
    // This failure doesn't stop the test, so a default Shot is returned.
    EXPECT_TRUE(shot.has_value());
    return shot.value_or(Shot{});
}

GameManager& Duel::Manager() {
    return *GameManager::Instance();
}
PlayerController& Duel::Player() {
    return *PlayerController::Instance();
}
Enemy& Duel::Opponent() {
    return *Enemy::Instance();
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

} // namespace ArrowDuel::testing
