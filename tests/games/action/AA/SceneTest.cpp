// The ring shooter played headless with scripted taps: the queue, firing, pinning, the win, and
// the fail that resets the same level.
#include <cmath>

#include "AAFixture.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "games/action/AA/InitialAnimator.h"

namespace AA::testing {
namespace {

TEST_F(RingTest, AnAttemptStartsWithFiveNumberedBallsAndTheLevelNumber) {
    Load(12);
    // Twelve passes: the records repeat, and the disc counts levels from 1.
    const LevelInfo& expected = Levels()[12 % Levels().size()];
    EXPECT_EQ(Disc().currentLevel.totalCount, expected.totalCount);
    EXPECT_EQ(Disc().speed, expected.rotationRoute);
    EXPECT_EQ(Disc().text->text, "13");
    EXPECT_EQ(QueueNumbers(), (std::vector<int>{1, 2, 3, 4, 5}));
    for (int k = 0; k < 5; ++k) {
        const engine::Vec3 at = Queue().smallBalls[size_t(k)]->GetTransform().Position();
        EXPECT_NEAR(at.y, kFrontSlot.y - 0.6f * k, 1e-5f);
        EXPECT_EQ(at.x, kFrontSlot.x);
    }
    EXPECT_EQ(Disc().CarriedCount(), 0);
}

// A damaged store's negative level still plays a real record: the last one for -1.
TEST_F(RingTest, ANegativeStoredLevelPicksARecordByFloorModulo) {
    for (int stored : {-1, -12, -23}) {
        SCOPED_TRACE(stored);
        Load(stored);
        const int n = static_cast<int>(Levels().size());
        const LevelInfo& expected = Levels()[size_t(((stored % n) + n) % n)];
        EXPECT_EQ(Disc().currentLevel.totalCount, expected.totalCount);
        EXPECT_EQ(Disc().speed, expected.rotationRoute);
    }
}

TEST_F(RingTest, TheDiscTurnsAtTheLevelsSpeedAndItsNumberStaysUpright) {
    Load(1); // -70 degrees a second: clockwise
    const float before = Disc().Angle();
    Seconds(0.5);
    float turned = Disc().Angle() - before;
    if (turned > 180) turned -= 360;
    EXPECT_NEAR(turned, -35, 1.5f);
    EXPECT_EQ(Disc().text->GetTransform().EulerAngles().z, 0);
}

TEST_F(RingTest, AShotFliesUpAndIsPinnedWithinTheDistance) {
    Load(0);
    PlayRecord({0, 6, 40});
    ASSERT_TRUE(ShootAndPin());
    SmallBallActionManager* ball = Pinned().front();
    EXPECT_TRUE(ball->joined);
    EXPECT_TRUE(ball->pinLine->Enabled());
    const engine::Vec3 p = ball->GetTransform().Position();
    const float d = std::hypot(p.x - kDiscCentre.x, p.y - kDiscCentre.y);
    EXPECT_LT(d, kPinRadius);
    EXPECT_GT(d, kPinRadius - kBallSpeed / 60.f - 1e-4f);
    // It turns with the disc.
    const float angle = std::atan2(p.y - kDiscCentre.y, p.x - kDiscCentre.x);
    Seconds(0.5);
    const engine::Vec3 q = ball->GetTransform().Position();
    EXPECT_NEAR(std::atan2(q.y - kDiscCentre.y, q.x - kDiscCentre.x) - angle, 20 * 3.14159f / 180,
                0.02f);
    EXPECT_EQ(QueueNumbers(), (std::vector<int>{2, 3, 4, 5, 6}));
}

// Eight balls: five at the start, balls 6, 7 and 8 added one per shot, none after the fourth.
TEST_F(RingTest, TheQueueAddsBallsUntilTheLevelHasHandedOutItsCount) {
    Load(0);
    PlayRecord({0, 8, 180});
    const std::vector<std::vector<int>> after = {
        {2, 3, 4, 5, 6}, {3, 4, 5, 6, 7}, {4, 5, 6, 7, 8}, {5, 6, 7, 8}, {6, 7, 8}};
    for (const auto& expected : after) {
        ASSERT_TRUE(ShootAndPin());
        Seconds(0.4); // the disc turns the last ball away and the queue steps up
        EXPECT_EQ(QueueNumbers(), expected);
        ASSERT_EQ(Disc().state, GameState::ON_PLAY);
    }
    EXPECT_EQ(Queue().totalCount, 8);
}

// Shots quicker than the queue's step still leave every waiting ball on its own slot.
TEST_F(RingTest, QuickShotsLeaveTheQueueOnItsSlots) {
    Load(0);
    PlayRecord({0, 16, 160});
    for (int i = 0; i < 4; ++i)
        Shoot(6); // 0.1 s apart, a third of a step
    Seconds(0.5);
    ASSERT_EQ(QueueNumbers(), (std::vector<int>{5, 6, 7, 8, 9}));
    for (size_t k = 0; k < Queue().smallBalls.size(); ++k)
        EXPECT_NEAR(Queue().smallBalls[k]->GetTransform().Position().y,
                    kFrontSlot.y - 0.6f * static_cast<float>(k), 1e-4f)
            << k;
}

// Three balls win: balls 4 and 5 wait in the queue unused.
TEST_F(RingTest, AWinPassesTheLevelOnceAndTheBallsBurstOutward) {
    Load(4);
    PlayRecord({0, 3, 180});
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(ShootAndPin()) << i;
        Seconds(0.4);
    }
    EXPECT_EQ(Disc().state, GameState::OVER);
    EXPECT_EQ(QueueNumbers(), (std::vector<int>{4, 5}));
    EXPECT_EQ(StoredLevel(), 5);
    EXPECT_EQ(Passes(), 1);
    for (SmallBallActionManager* b : Pinned()) {
        const engine::Vec3 p = b->GetTransform().Position();
        EXPECT_GT(std::hypot(p.x - kDiscCentre.x, p.y - kDiscCentre.y), kPinRadius + 0.5f);
        // The pin stretches after it, drawn in world space to the centre.
        ASSERT_EQ(b->pinLine->PositionCount(), 5);
        EXPECT_EQ(b->pinLine->GetPosition(4), kDiscCentre);
    }
    Shoot(30);
    EXPECT_EQ(QueueNumbers(), (std::vector<int>{4, 5})) << "no shots once the level is over";
    EXPECT_EQ(Passes(), 1);
}

// Holding the pointer fires once; the next shot needs a release longer than 0.05 s.
TEST_F(RingTest, APressFiresOnceAndAShortReleaseDoesNotFireAgain) {
    Load(0);
    PlayRecord({0, 16, 60});
    auto* taps = TapManager::Instance();
    Press({360, 200});
    Seconds(3);
    EXPECT_EQ(taps->Shots(), 1);
    // Released for 2 frames (0.033 s) is too short; 6 frames (0.1 s) and more fire.
    struct Case {
        int releasedFrames;
        int shots;
    } cases[] = {{2, 0}, {6, 1}, {2, 0}, {12, 1}};
    for (const Case& c : cases) {
        const int before = taps->Shots();
        Release();
        Frames(c.releasedFrames);
        Press({360, 200});
        Frames(20);
        EXPECT_EQ(taps->Shots() - before, c.shots) << c.releasedFrames << " frames released";
    }
    Release();
    Frames(2);
}

// A new ball reaching the ring on a pinned one ends the attempt, even when it would have been
// the winning ball; after the red zoom the same level starts again from a fresh queue.
TEST_F(RingTest, ATouchOnAPinnedBallFailsAndTheLevelResetsItself) {
    Load(3);
    PlayRecord({0, 2, 5}); // slow: the second shot lands on the first
    ASSERT_TRUE(ShootAndPin());
    Seconds(0.1);
    Shoot();
    ASSERT_TRUE(StepUntil([] { return Disc().state == GameState::OVER; }, 60));
    Frames(2);
    EXPECT_TRUE(FailShown());
    EXPECT_EQ(Passes(), 0);
    Seconds(0.6);
    auto* anim = AnimationManager::Instance();
    EXPECT_TRUE(anim->InEffect());
    EXPECT_NEAR(anim->camera->orthographicSize, kZoomSize, 1e-4f);
    EXPECT_EQ(anim->camera->backgroundColor, engine::Color::RGBA8(162, 3, 0));
    EXPECT_NEAR(anim->camera->GetTransform().Position().x, anim->collisionPosition.x, 1e-4f);

    ASSERT_TRUE(StepUntil([] { return Disc().state == GameState::ON_PLAY; }, 60 * 3));
    Frames(1);
    EXPECT_EQ(Disc().CarriedCount(), 0);
    EXPECT_EQ(QueueNumbers(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(StoredLevel(), 3);
    EXPECT_EQ(Disc().text->text, "4");
    EXPECT_FALSE(anim->InEffect());
    EXPECT_NEAR(anim->camera->orthographicSize, 5, 1e-3f);
    EXPECT_EQ(anim->camera->backgroundColor, engine::Color::RGBA8(250, 247, 228));
    EXPECT_EQ(Passes(), 0);
    // The same level plays on.
    ASSERT_TRUE(ShootAndPin());
}

TEST_F(RingTest, TheFirstPressRemovesTheHintAndFires) {
    Load(0, /*firstVisit=*/true, 5);
    auto* hint = InitialAnimator::Instance();
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->Owner().ActiveSelf());
    EXPECT_FALSE(hint->initialState);
    Shoot();
    EXPECT_TRUE(hint->initialState);
    EXPECT_FALSE(hint->Owner().ActiveSelf());
    EXPECT_EQ(TapManager::Instance()->Shots(), 1);

    Load(0, /*firstVisit=*/false);
    EXPECT_TRUE(InitialAnimator::Instance()->initialState);
    EXPECT_FALSE(InitialAnimator::Instance()->Owner().ActiveSelf());
}

} // namespace
} // namespace AA::testing
