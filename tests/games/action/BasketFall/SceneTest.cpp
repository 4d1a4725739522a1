// The rope basket played headless: hanging, cutting, falling, moving the basket, winning.
#include <algorithm>
#include <cmath>
#include <set>

#include "BasketFallFixture.h"
#include "engine/core/Random.h"
#include "engine/render/AnimationPlayer.h"

namespace BasketFall::test {
namespace {

using engine::Vec2;
using engine::Vec3;

TEST_F(BasketFallTest, TheBallHangsOnItsRopeAtOneOfTheFourAnglesAndSwings) {
    std::set<float> seen;
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        engine::Random::InitState(seed);
        play.Load(0);
        const float angle = TheBall().StartAngle();
        seen.insert(angle);
        const Vec3 pivot = Pivot();
        const Vec3 at = TheBall().GetTransform().Position();
        const float rad = angle * engine::kPi / 180;
        EXPECT_NEAR(at.x, pivot.x + 1.2f * std::sin(rad), 0.02f);
        EXPECT_NEAR(at.y, pivot.y - 1.2f * std::cos(rad), 0.02f);
        EXPECT_FLOAT_EQ(Body().GravityScale(), 2);
        EXPECT_TRUE(TheBall().joint->Enabled());
        EXPECT_FALSE(TheRope().isRopeCut);
    }
    EXPECT_EQ(seen, (std::set<float>{-60, -50, 50, 60}));
    // It swings through the bottom to the other side, on the rope.
    const float startX = TheBall().GetTransform().Position().x;
    float crossed = 0, lowest = 10;
    for (int i = 0; i < 60; ++i) {
        play.Frames(1);
        EXPECT_NEAR((Body().Position() - Vec2{Pivot().x, Pivot().y}).Length(), 1.2f, 0.02f);
        lowest = std::min(lowest, Body().Position().y);
        if (Body().Position().x * startX < 0) crossed = Body().Position().x;
    }
    EXPECT_NE(crossed, 0);
    EXPECT_NEAR(lowest, Pivot().y - 1.2f, 0.05f);
    // The rope is drawn from the plank to the ball.
    const auto& line = *TheRope().rope;
    EXPECT_EQ(line.PositionCount(), 2);
    EXPECT_NEAR(line.GetPosition(1).x, Body().Position().x, 0.05f);
}

TEST_F(BasketFallTest, ATapCutsAtOnceEvenBeforeTheFirstSwingEnds) {
    play.Load(0);
    TapGame();
    EXPECT_TRUE(TheRope().isRopeCut);
    EXPECT_FALSE(TheBall().joint->Enabled());
    EXPECT_FLOAT_EQ(Body().GravityScale(), 0.5f);
    EXPECT_TRUE(Blade().Sweeping());
    const Vec3 cut = TheRope().ballPos;
    const float sweepTarget = cut.x - 10;
    // The loose end springs back to the plank; the blade sweeps left past the cut point.
    play.Seconds(0.4);
    EXPECT_FALSE(Blade().Sweeping());
    EXPECT_LT(Blade().GetTransform().Position().x, sweepTarget + 2.5f);
    EXPECT_FALSE(Blade().trail->Enabled());
    play.Seconds(2);
    const Vec3 top = TheRope().plank->GetTransform().Position();
    EXPECT_LT((TheRope().ballPos - top).Length(), 0.05f);
}

TEST_F(BasketFallTest, AFallFailsMovesTheBasketAndHangsTheBallAgainASecondLater) {
    play.Load(0);
    std::set<float> places;
    float last = BasketX();
    for (int attempt = 0; attempt < 12; ++attempt) {
        SCOPED_TRACE(attempt);
        DropOnFloor();
        play.Frames(1);
        EXPECT_TRUE(play.FailShown());
        EXPECT_FALSE(TheBall().sprite->Enabled());
        EXPECT_FALSE(TheBall().trail->Enabled());
        play.Seconds(0.6);
        // Moved within half a second, never to the same place, never back to 0 at first.
        const float x = BasketX();
        EXPECT_NE(x, last);
        if (attempt == 0) {
            EXPECT_NE(x, 0);
        }
        EXPECT_TRUE(std::find(Hoop::kPositions.begin(), Hoop::kPositions.end(), x) !=
                    Hoop::kPositions.end());
        EXPECT_TRUE(TheRope().isRopeCut); // still waiting
        places.insert(x);
        last = x;
        play.Seconds(0.45);
        EXPECT_FALSE(TheRope().isRopeCut);
        EXPECT_TRUE(TheBall().joint->Enabled());
        EXPECT_TRUE(TheBall().sprite->Enabled());
        EXPECT_TRUE(Floor().ActiveSelf());
        EXPECT_EQ(Blade().GetTransform().Position(), Blade().OrgPos());
    }
    EXPECT_GE(places.size(), 4u);
    EXPECT_EQ(play.Passes(), 0);
    EXPECT_EQ(play.StoredLevel(), 0);
    EXPECT_EQ(Manager().Fails(), 12);
}

TEST_F(BasketFallTest, ATapDuringTheWaitAfterAFallLeavesNoTrace) {
    play.Load(0);
    DropOnFloor();
    play.Seconds(0.8);
    TapGame(); // 0.2 s before the ball hangs again: the blade is still sweeping then
    play.Seconds(0.5);
    EXPECT_FALSE(TheRope().isRopeCut);
    EXPECT_TRUE(TheBall().joint->Enabled());
    EXPECT_FLOAT_EQ(Body().GravityScale(), 2);
    EXPECT_FALSE(Blade().Sweeping());
    EXPECT_EQ(Blade().GetTransform().Position(), Blade().OrgPos());
    EXPECT_TRUE(Blade().trail->Enabled());
    // The next cut sweeps from the blade's place again.
    TapGame();
    EXPECT_TRUE(Blade().Sweeping());
}

// Into the basket from above: the level is passed once, the floor is gone, the net bounces.
TEST_F(BasketFallTest, ABallInTheBasketWinsAndNeverAlsoFalls) {
    play.Load(4);
    TapGame();
    const Vec3 ring = Basket().hoop->GetTransform().Position();
    Body().SetPosition({ring.x, ring.y + 0.6f});
    Body().SetVelocity({0, -1});
    ASSERT_TRUE(play.StepUntil([] { return Manager().Won(); }, 60));
    EXPECT_FALSE(Floor().ActiveSelf());
    EXPECT_TRUE(Basket().netAnimator->Enabled());
    EXPECT_TRUE(play.log.Contains("Game Win"));
    // Pushed down through the net's bottom onto where the floor was: no fall follows.
    Body().SetPosition({ring.x + 2, kFloorTop - 0.5f});
    play.Frames(20);
    EXPECT_FALSE(play.FailShown());
    EXPECT_EQ(play.LogCount("YOU DIED"), 0);
    play.Seconds(0.5);
    EXPECT_EQ(play.StoredLevel(), 5);
    EXPECT_EQ(play.Passes(), 1);
}

// The fault mended: a ball that bounces out of the scoring area and back in is one win.
TEST_F(BasketFallTest, BouncingOutOfTheBasketAndBackInPassesOnce) {
    play.Load(1);
    TapGame();
    const Vec3 ring = Basket().hoop->GetTransform().Position();
    for (int i = 0; i < 3; ++i) {
        Body().SetPosition({ring.x, ring.y - 0.4f}); // in the net
        Body().SetVelocity({0, 0});
        play.Frames(4);
        Body().SetPosition({ring.x, ring.y + 0.7f}); // bounced out over the ring
        Body().SetVelocity({0, 0});
        play.Frames(4);
    }
    play.Seconds(0.5);
    EXPECT_EQ(play.LogCount("Game Win"), 1);
    EXPECT_EQ(play.Passes(), 1);
    EXPECT_EQ(play.StoredLevel(), 2);
}

TEST_F(BasketFallTest, TheHintShowsOnTheFirstVisitUntilTheFirstTap) {
    play.Load(0, /*firstVisit=*/true, 3);
    EXPECT_TRUE(Hint().ActiveSelf());
    play.Frames(30);
    EXPECT_TRUE(Hint().ActiveSelf());
    TapGame();
    EXPECT_FALSE(Hint().ActiveSelf());
    EXPECT_TRUE(TheRope().isRopeCut);
    play.Load(0, /*firstVisit=*/false, 3);
    EXPECT_FALSE(Hint().ActiveSelf());
}

} // namespace
} // namespace BasketFall::test
