// The duel played headless on the virtual clock with scripted drags: layout, aiming, shots,
// the counter, strikes, passes between arrows, the loss after the third arrow and the hint.
#include <cmath>

#include "DuelFixture.h"
#include "engine/core/Scenes.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/RectTransform.h"
#include "games/action/ArrowDuel/AimLine.h"
#include "games/action/ArrowDuel/Arrow.h"
#include "games/action/ArrowDuel/ArrowDuelScene.h"
#include "games/action/ArrowDuel/Enemy.h"
#include "games/action/ArrowDuel/GameManager.h"
#include "games/action/ArrowDuel/PlayerController.h"
#include "games/action/ArrowDuel/Stage.h"
#include "games/action/ArrowDuel/TouchController.h"
#include "toolkit/ExtensionMethods.h"

namespace ArrowDuel::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr Vec2 kPress{360, 640};

float Speed(const Arrow& a) {
    return a.body ? a.body->Velocity().Length() : 0.f;
}

TEST(ArrowDuelScene, LayoutSpreadsWithTheLevel) {
    struct Case {
        int level;
        float range;
    };
    for (Case c : {Case{0, 0}, {5, 6.5f}, {10, 13}, {12, 13}}) {
        for (uint64_t seed : {1u, 2u, 3u, 4u}) {
            Duel duel({.seed = seed});
            duel.Load(c.level);
            const Vec3 p = Duel::Manager().player->GetTransform().Position();
            const Vec3 e = Duel::Manager().enemy->GetTransform().Position();
            EXPECT_EQ(GameManager::level(), c.level);
            EXPECT_LE(std::fabs(p.y), c.range + 1e-5f) << "level " << c.level;
            EXPECT_LE(std::fabs(e.y), c.range + 1e-5f) << "level " << c.level;
            EXPECT_FLOAT_EQ(p.x, -4.2f);
            EXPECT_FLOAT_EQ(e.x, 4.2f);
            // The towers stand under the archers; the camera sees both archers.
            engine::Camera* cam = engine::Camera::Main();
            for (Vec3 at : {p, e, p + Vec3{0, 3, 0}, e + Vec3{0, 3, 0}}) {
                const Vec3 v = cam->WorldToViewportPoint(at);
                EXPECT_GT(v.x, 0);
                EXPECT_LT(v.x, 1);
                EXPECT_GT(v.y, 0);
                EXPECT_LT(v.y, 0.9f);
            }
        }
    }
}

// The way the player's bow points: its upper body's x axis.
Vec3 BowDirection() {
    return Duel::Player().upperBody->GetTransform().Right();
}

TEST(ArrowDuelScene, TapShootsForwardAtFiveAndCountsTheArrow) {
    Duel duel;
    duel.Load(0);
    ASSERT_TRUE(Duel::Player().currentArrow);
    // Held without a pull, the archer keeps facing the opponent.
    duel.input->Press(0, kPress);
    duel.Frames(3);
    EXPECT_GT(BowDirection().x, 0.99f);
    duel.input->ReleaseAt(0, kPress);
    duel.Frames(2);
    EXPECT_GT(BowDirection().x, 0.99f);
    auto shot = Duel::ShotArrows();
    ASSERT_EQ(shot.size(), 1u);
    EXPECT_TRUE(shot[0]->flying);
    // Straight ahead at 5 units per second; gravity has only begun to pull it down.
    EXPECT_NEAR(shot[0]->body->Velocity().x, 5, 1e-3f);
    EXPECT_EQ(Duel::Player().shootCount, 1);
    EXPECT_EQ(Duel::Manager().arrowCount->GetText(), "1/3");
    EXPECT_FALSE(Duel::Player().currentArrow);
    duel.WaitReload();
    EXPECT_TRUE(Duel::Player().currentArrow);
}

TEST(ArrowDuelScene, FullPullShootsAtTwentyFiveAndCapsTheAimLine) {
    Duel duel;
    duel.Load(0);
    const float full = TouchController::MaxDistance() * duel.ScreenWidth();
    duel.Pull(kPress, kPress + Vec2{-300, -400});
    auto& line = *AimLine::Instance()->line;
    engine::Camera* cam = engine::Camera::Main();
    const Vec3 a = cam->WorldToScreenPoint(line.GetPosition(0));
    const Vec3 b = cam->WorldToScreenPoint(line.GetPosition(1));
    EXPECT_NEAR(Vec2::Distance(a.xy(), kPress), 0, 0.05f);
    EXPECT_NEAR(Vec2::Distance(a.xy(), b.xy()), full, 0.05f);
    duel.Release(kPress + Vec2{-300, -400});
    auto shot = Duel::ShotArrows();
    ASSERT_EQ(shot.size(), 1u);
    EXPECT_NEAR(Speed(*shot[0]), 25, 1e-3f);
    // Up and to the right, against the drag.
    const Vec2 v = shot[0]->body->Velocity();
    EXPECT_NEAR(std::atan2(v.y, v.x), std::atan2(400.f, 300.f), 1e-3f);
    // Released: the line and the marker wait off screen.
    EXPECT_EQ(line.GetPosition(0), AimLine::kOffScreen);
    EXPECT_EQ(AimLine::Instance()->point->GetTransform().Position(), AimLine::kOffScreen);
}

TEST(ArrowDuelScene, UpperBodyTurnsAgainstTheDragAndMirrorsWhenAimingLeft) {
    struct Case {
        Vec2 drag;
        float degrees;
        float mirror;
    };
    for (Case c : {Case{{-100, -60}, 30.964f, 1}, {{100, -60}, 149.036f, -1}}) {
        Duel duel;
        duel.Load(0);
        duel.Pull(kPress, kPress + c.drag);
        engine::Transform& t = Duel::Player().upperBody->GetTransform();
        EXPECT_NEAR(t.LocalEulerAngles().z, c.degrees, 0.01f);
        EXPECT_EQ(t.LocalScale().y, c.mirror);
        // The arrow on the bow points the same way.
        const Vec3 right = Duel::Player().currentArrow->GetTransform().Right();
        EXPECT_NEAR(std::atan2(right.y, right.x) * kRadToDeg, c.degrees, 0.01f);
    }
}

TEST(ArrowDuelScene, CounterReadsOneTwoThreeAndAFourthReleaseShootsNothing) {
    Duel duel;
    duel.Load(0);
    EXPECT_EQ(Duel::Manager().arrowCount->GetText(), "0/3");
    // Backwards, into the wall behind the player: none of them ends the level.
    const float back = engine::kPi - 0.3f;
    for (const char* expected : {"1/3", "2/3", "3/3"}) {
        duel.Shoot(back, 15);
        EXPECT_EQ(Duel::Manager().arrowCount->GetText(), expected);
        duel.WaitReload();
    }
    // The bow is loaded again after the third shot, but nothing more leaves it.
    EXPECT_TRUE(Duel::Player().currentArrow);
    duel.Shoot(back, 15);
    EXPECT_EQ(Duel::Player().shootCount, 3);
    EXPECT_EQ(Duel::ShotArrows().size(), 3u);
    EXPECT_EQ(Duel::Manager().arrowCount->GetText(), "3/3");
}

TEST(ArrowDuelScene, ReleaseBeforeTheReloadShootsNothing) {
    Duel duel;
    duel.Load(0);
    duel.Shoot(0.3f, 15);
    duel.input->Tap(0, kPress); // within 0.2 s of the shot
    duel.Frames(2);
    EXPECT_EQ(Duel::Player().shootCount, 1);
    EXPECT_EQ(Duel::ShotArrows().size(), 1u);
}

TEST(ArrowDuelScene, CounterHangsJustUnderThePlayer) {
    Duel duel;
    duel.Load(7);
    const Vec3 vp = engine::Camera::Main()->WorldToViewportPoint(
        Duel::Manager().player->GetTransform().Position());
    const Vec2 size = Duel::Manager().canvasRect->Size();
    const Vec2 at =
        engine::ui::RectTransform::Of(Duel::Manager().arrowCount->Owner()).AnchoredPosition();
    EXPECT_NEAR(at.x, vp.x * size.x - size.x / 2, 1e-3f);
    EXPECT_NEAR(at.y, vp.y * size.y - size.y / 2 - 4, 1e-3f);
}

TEST(ArrowDuelScene, StrikeWinsOnceAndTheOpponentTumbles) {
    Duel duel;
    duel.Load(4);
    const Shot shot = duel.StrikingShot();
    duel.Shoot(shot.angle, shot.speed);
    Arrow* arrow = Duel::ShotArrows().at(0);
    engine::ObjectRef<Arrow> ref(arrow);
    ASSERT_TRUE(duel.RunUntil([] { return Duel::Manager().isGameWon; }, 3));
    ASSERT_TRUE(ref);
    engine::SceneObject& enemy = Duel::Opponent().Owner();
    EXPECT_EQ(arrow->Target(), &enemy);
    EXPECT_FALSE(arrow->flying);
    EXPECT_FALSE(arrow->body);
    EXPECT_EQ(arrow->Owner().Parent(), &enemy);
    EXPECT_EQ(arrow->Owner().GetComponent<engine::BoxCollider2D>(), nullptr);
    auto* rb = enemy.GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_NEAR(rb->Velocity().x, arrow->ImpactVelocity().x * 0.2f, 1e-3f);
    EXPECT_NEAR(rb->Velocity().y, arrow->ImpactVelocity().y * 0.2f, 1e-3f);
    EXPECT_NEAR(rb->AngularVelocity(), -200, 1e-2f);
    EXPECT_FALSE(Duel::Opponent().Enabled());
    // Every arrow under the opponent, its own on the bow and the one that struck, is hidden.
    for (Arrow* a : enemy.GetComponentsInChildren<Arrow>(true))
        EXPECT_FALSE(a->Owner().ActiveSelf());
    EXPECT_EQ(duel.LogCount("game win"), 1);
    // It tumbles away from the player and falls.
    const Vec3 before = enemy.GetTransform().Position();
    duel.Seconds(0.5);
    EXPECT_GT(enemy.GetTransform().Position().x, before.x);
    EXPECT_LT(enemy.GetTransform().Position().y, before.y);
}

TEST(ArrowDuelScene, TwoStrikesWinOnce) {
    Duel duel;
    duel.Load(0);
    const Shot slow = duel.StrikingShot(9);
    duel.Shoot(slow.angle, slow.speed);
    duel.WaitReload();
    const Shot fast = duel.StrikingShot(25);
    duel.Shoot(fast.angle, fast.speed);
    ASSERT_TRUE(duel.RunUntil(
        [] {
            auto arrows = Duel::ShotArrows();
            return arrows.size() == 2 && !arrows[0]->flying && !arrows[1]->flying;
        },
        4));
    for (Arrow* a : Duel::ShotArrows())
        EXPECT_EQ(a->Target(), &Duel::Opponent().Owner());
    EXPECT_EQ(duel.LogCount("game win"), 1);
}

TEST(ArrowDuelScene, ArrowPassesThroughAnotherArrow) {
    Duel duel;
    duel.Load(0);
    const Shot shot = duel.StrikingShot(25);
    // A loose arrow right in the path, halfway to the opponent.
    const Vec3 upper = Duel::Player().upperBody->GetTransform().Position();
    const Vec2 dir{std::cos(shot.angle), std::sin(shot.angle)};
    const Vec2 mid = FlightPosition(upper.xy() + dir * 0.95f, dir * shot.speed, {0, -9.81f}, 0.02f,
                                    shot.time * 0.5f);
    engine::SceneObject& loose = engine::Instantiate(Duel::Player().arrowTemplate);
    loose.GetTransform().SetPosition({mid, 0});
    duel.Frames(1);
    duel.Shoot(shot.angle, shot.speed);
    ASSERT_TRUE(duel.RunUntil([] { return Duel::Manager().isGameWon; }, 2));
    EXPECT_EQ(Duel::ShotArrows().at(0)->Target(), &Duel::Opponent().Owner());
    // The loose arrow is where it was, its area intact.
    EXPECT_NE(loose.GetComponent<engine::BoxCollider2D>(), nullptr);
    EXPECT_EQ(loose.GetComponent<Arrow>()->Target(), nullptr);
    EXPECT_NEAR(loose.GetTransform().Position().x, mid.x, 1e-4f);
}

TEST(ArrowDuelScene, AnEarlierArrowLandingAfterTheThirdShotLoses) {
    Duel duel;
    duel.Load(0);
    const float up = engine::kPi / 2;
    duel.Shoot(up, 25); // five seconds up and down
    duel.WaitReload();
    duel.Shoot(engine::kPi, 8); // weak, backwards: reaches the wall at once
    duel.WaitReload();
    duel.Seconds(0.5);
    EXPECT_FALSE(Duel::Manager().isGameLose); // a wall before the third shot does nothing
    duel.Shoot(up, 25);
    auto arrows = Duel::ShotArrows();
    ASSERT_EQ(arrows.size(), 3u);
    engine::ObjectRef<Arrow> first(arrows[0]), third(arrows[2]);
    const int loads = duel.LoadCount();
    ASSERT_TRUE(duel.RunUntil([] { return Duel::Manager().isGameLose; }, 8));
    EXPECT_TRUE(third->flying); // still on its way down
    EXPECT_LT(first->GetTransform().Position().y,
              Duel::Manager().player->GetTransform().Position().y);
    EXPECT_FALSE(Duel::Manager().isGameWon); // it fell through the player, who cannot be struck
    EXPECT_EQ(duel.LogCount("Game Over"), 1);
    // One second later the level is played again.
    duel.Seconds(0.9);
    EXPECT_EQ(duel.LoadCount(), loads);
    duel.Seconds(0.2);
    EXPECT_EQ(duel.LoadCount(), loads + 1);
    EXPECT_EQ(duel.Scene(), kSceneName);
    duel.Frames(1);
    EXPECT_EQ(Duel::Player().shootCount, 0);
    EXPECT_EQ(Duel::Manager().arrowCount->GetText(), "0/3");
    EXPECT_EQ(duel.LogCount("Game Over"), 1);
}

TEST(ArrowDuelScene, HintShowsOnTheFirstVisitUntilThePointerGoesDown) {
    Duel duel;
    duel.Load(0, true);
    engine::SceneObject* hint = Duel::Manager().tutorial.Get();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->ActiveSelf());
    duel.Frames(30);
    EXPECT_TRUE(hint->ActiveSelf());
    duel.input->Press(0, kPress);
    duel.Frames(1);
    EXPECT_FALSE(hint->ActiveSelf());
    duel.input->Release(0);
    duel.Frames(1);
    // The next visit has no hint.
    duel.engine->GetScenes().LoadNow(kSceneName);
    duel.Frames(2);
    EXPECT_FALSE(Duel::Manager().tutorial->ActiveSelf());
}

TEST(ArrowDuelScene, OpponentSwaysTowardsThePlayerWithinItsBounds) {
    Duel duel;
    duel.Load(10);
    const Vec3 target = Duel::Player().upperBody->GetTransform().Position();
    for (int i = 0; i < 240; ++i) {
        duel.Frames(1);
        Enemy& e = Duel::Opponent();
        ASSERT_LE(std::fabs(e.randomAngle), 0.5f);
        ASSERT_LE(std::fabs(e.angularVelocity), 1.f);
        engine::Transform& t = e.upperBody->GetTransform();
        EXPECT_EQ(t.LocalScale().y, -1); // the player is to its left
        const Vec2 to = (target - t.Position()).xy();
        const Vec3 aim = t.Right();
        float diff = std::atan2(aim.y, aim.x) - std::atan2(to.y, to.x);
        diff = std::remainder(diff, 2 * engine::kPi);
        ASSERT_NEAR(diff, e.randomAngle, 1e-3f);
    }
}

} // namespace
} // namespace ArrowDuel::testing
