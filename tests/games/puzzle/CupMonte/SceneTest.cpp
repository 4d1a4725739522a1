// The cup scene played headless with scripted taps: the start, the show, the shuffle, the
// lift's timing, the one pick taken and the replay after a wrong one.
#include <set>
#include <utility>

#include "CupFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

namespace CupMorte::testing {
namespace {

using engine::Vec2;

struct StartPoint {
    const char* name;
    Vec2 at; // screen pixels, origin bottom-left
};

class CupStart : public CupTest, public ::testing::WithParamInterface<StartPoint> {};

// The game's canvas covers the screen (the backdrop, the table, the hint take pointer hits):
// the first press starts the round wherever it lands on the game.
TEST_P(CupStart, TheFirstPressAnywhereOnTheGameStartsTheRound) {
    Load(0, /*firstVisit=*/true, 3);
    ASSERT_TRUE(Controller().Tutorial->ActiveSelf());
    EXPECT_FALSE(Controller().isPlaying);
    EXPECT_EQ(Controller().GetStage(), Stage::Waiting);
    Tap(GetParam().at);
    EXPECT_TRUE(Controller().isPlaying);
    EXPECT_FALSE(Controller().Tutorial->ActiveSelf());
    EXPECT_EQ(Controller().GetStage(), Stage::Showing);
    EXPECT_GE(Controller().selectedCupIndex, 0);
    EXPECT_LT(Controller().selectedCupIndex, 3);
}

INSTANTIATE_TEST_SUITE_P(Points, CupStart,
                         ::testing::Values(StartPoint{"backdrop corner", {40, 60}},
                                           StartPoint{"hint bubble", {360, 240}},
                                           StartPoint{"hint hand", {400, 440}},
                                           StartPoint{"table felt", {600, 400}},
                                           StartPoint{"a cup", {80, 640}},
                                           StartPoint{"over the message", {360, 1060}}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

TEST_F(CupTest, TheHintShowsOnTheFirstVisitOnly) {
    Load(0, /*firstVisit=*/true);
    EXPECT_TRUE(Controller().Tutorial->ActiveSelf());
    Load(4, /*firstVisit=*/false);
    EXPECT_FALSE(Controller().Tutorial->ActiveSelf());
    EXPECT_EQ(Controller().GetStage(), Stage::Waiting);
}

TEST_F(CupTest, TheShowLiftsTheBallsCupAndHidesTheBallAgain) {
    Load(0);
    Tap({40, 60});
    const int ballCup = Controller().selectedCupIndex;
    const Vec2 from = CupAt(ballCup);
    ASSERT_TRUE(StepUntil([&] { return Lifted(ballCup); }, 30));
    EXPECT_EQ(BallAt(), from + kBallUnderCup);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Lifted(i), i == ballCup) << i;
    ASSERT_TRUE(StepUntil([&] { return Controller().GetStage() == Stage::Shuffling; }, 200));
    EXPECT_EQ(BallAt(), kBallAway);
    EXPECT_FALSE(Lifted(ballCup));
    EXPECT_EQ(CupAt(ballCup), from);
}

// Each frame of the shuffle turns one pair: exactly two different cups move.
TEST_F(CupTest, EveryShuffleFrameMovesTwoDifferentCups) {
    Load(0);
    Tap({40, 60});
    ASSERT_TRUE(StepUntil([&] { return Controller().GetStage() == Stage::Shuffling; }, 200));
    int frames = 0;
    while (!Controller().selectionReady && frames < 400) {
        Vec2 before[3] = {CupAt(0), CupAt(1), CupAt(2)};
        Frames(1);
        ++frames;
        if (Controller().selectionReady) break; // the snap frame
        int moved = 0;
        for (int i = 0; i < 3; ++i)
            moved += Vec2::Distance(before[i], CupAt(i)) > 1 ? 1 : 0;
        EXPECT_EQ(moved, 2) << "frame " << frames;
    }
    // Twelve swaps of thirteen frames each.
    EXPECT_EQ(frames, kSwapCount * 13);
}

class CupSeeds : public ::testing::TestWithParam<uint64_t> {};

// However the frames left them, after the shuffle the cups stand exactly on the three places,
// at their places' scales and upright.
TEST_P(CupSeeds, AfterTheShuffleEveryCupStandsOnItsOwnRestingPlace) {
    CupScene play({.seed = GetParam()});
    play.Load(static_cast<int>(GetParam()));
    play.StartAndWaitForPick();
    std::set<std::pair<float, float>> places;
    for (int i = 0; i < 3; ++i) {
        const Vec2 p = CupScene::CupAt(i);
        places.insert({p.x, p.y});
        EXPECT_EQ(CupScene::CupRect(i).GetTransform().LocalScale().x, CupScale(p.x));
        EXPECT_EQ(CupScene::Tilt(i), 0);
    }
    EXPECT_EQ(places, (std::set<std::pair<float, float>>{{-280, 0}, {0, -100}, {280, 0}}));
    EXPECT_EQ(CupScene::Controller().GetStage(), Stage::Picking);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CupSeeds, ::testing::Values(1, 2, 3, 4));

class CupLift : public CupTest, public ::testing::WithParamInterface<float> {};

// 45 frames up and 45 down, whatever the frame time: the lift is counted in frames.
TEST_P(CupLift, TheLiftAndTheLoweringTakeFortyFiveFramesEach) {
    Load(0);
    engine::Time::SetTimeScale(GetParam());
    StartAndWaitForPick();
    const int cup = WrongCup();
    const Vec2 from = CupAt(cup);
    TapCup(cup); // the release frame makes the first step
    ASSERT_TRUE(Lifted(cup));
    EXPECT_EQ(CupAt(cup), from);
    for (int frame = 1; frame < kLiftFrames - 1; ++frame) {
        Frames(1);
        EXPECT_LT(CupAt(cup).y, from.y + kLiftOffset.y) << frame;
        EXPECT_NEAR(CupAt(cup).y, from.y + kLiftOffset.y * frame / 44.f, 1e-3f) << frame;
    }
    Frames(1);
    EXPECT_EQ(CupAt(cup), from + kLiftOffset);
    EXPECT_NEAR(Tilt(cup), kLiftTiltDegrees, 1e-3f);
    EXPECT_EQ(BallAt(), kBallAway) << "the wrong cup has no ball under it";

    ASSERT_TRUE(StepUntil([&] { return CupAt(cup).y < from.y + kLiftOffset.y; }, 120));
    EXPECT_NEAR(CupAt(cup).y, from.y + kLiftOffset.y * 44.f / 45, 1e-3f);
    int lowering = 1;
    while (CupAt(cup) != from && lowering < 100) {
        Frames(1);
        ++lowering;
    }
    EXPECT_EQ(lowering, kLiftFrames);
    EXPECT_EQ(Tilt(cup), 0);
    engine::Time::SetTimeScale(1);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, CupLift, ::testing::Values(1.f, 0.5f, 2.f));

TEST_F(CupTest, TapsBeforeTheShuffleEndsAndBesideTheCupsAreIgnored) {
    Load(0);
    Tap({40, 60});
    for (int i = 0; i < 12; ++i) {
        TapCup(i % 3, 9);
        EXPECT_FALSE(Controller().selectionReady);
    }
    ASSERT_TRUE(WaitForPick());
    EXPECT_EQ(Controller().Rounds(), 1);
    Tap({40, 60});
    Tap({360, 1000});
    Frames(60);
    EXPECT_TRUE(Controller().selectionReady);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Lifted(i));
    EXPECT_EQ(Passes(), 0);
}

// Two picks in quick succession: only the first is taken, whichever cup it names.
TEST(CupPicks, OnlyTheFirstOfTwoQuickPicksIsTaken) {
    for (bool rightFirst : {true, false}) {
        SCOPED_TRACE(rightFirst ? "right cup first" : "wrong cup first");
        CupScene play;
        play.Load(0);
        play.StartAndWaitForPick();
        const int right = CupScene::Controller().selectedCupIndex;
        const int wrong = CupScene::WrongCup();
        const int first = rightFirst ? right : wrong, second = rightFirst ? wrong : right;
        const Vec2 secondAt = CupScene::CupAt(second);
        play.TapCup(first);
        play.TapCup(second);
        play.Frames(50);
        EXPECT_TRUE(CupScene::Lifted(first));
        EXPECT_FALSE(CupScene::Lifted(second));
        EXPECT_EQ(CupScene::CupAt(second), secondAt);
        EXPECT_FALSE(CupScene::Controller().selectionReady);
        EXPECT_EQ(play.Passes(), rightFirst ? 1 : 0);
        EXPECT_EQ(CupScene::Controller().WrongPicks(), 0);
    }
}

// A wrong pick lifts an empty cup, lowers it, and the show and the shuffle run again with the
// ball under the same cup; the right pick then passes the level once.
TEST_F(CupTest, AWrongPickReplaysTheShowAndTheShuffle) {
    Load(0);
    StartAndWaitForPick();
    const int ballCup = Controller().selectedCupIndex;
    TapCup(WrongCup());
    EXPECT_EQ(Controller().GetStage(), Stage::Lifting);
    ASSERT_TRUE(StepUntil([&] { return Controller().Rounds() == 2; }, 200));
    EXPECT_EQ(Controller().WrongPicks(), 1);
    EXPECT_EQ(Controller().GetStage(), Stage::Showing);
    EXPECT_EQ(Passes(), 0);
    EXPECT_FALSE(FailShown()) << "a wrong pick costs only time";
    EXPECT_EQ(Controller().selectedCupIndex, ballCup);
    const Vec2 ballCupAt = CupAt(ballCup);
    ASSERT_TRUE(StepUntil([&] { return Lifted(ballCup); }, 30));
    EXPECT_EQ(BallAt(), ballCupAt + kBallUnderCup);
    ASSERT_TRUE(WaitForPick());
    EXPECT_EQ(Controller().selectedCupIndex, ballCup);

    TapCup(ballCup);
    ASSERT_TRUE(StepUntil([] { return Controller().GetStage() == Stage::Won; }, 60));
    Seconds(1);
    EXPECT_EQ(Passes(), 1);
    EXPECT_EQ(StoredLevel(), 1);
    EXPECT_TRUE(Lifted(ballCup)) << "the winning cup stays up";
    EXPECT_EQ(Controller().Rounds(), 2);
}

// The pass reports where the ball shows on the screen: the game's canvas is rendered by the
// scene camera, so the camera turns the ball's world point into the right viewport point.
TEST(CupScenePass, ThePassReportsTheBallsViewportPoint) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        CupScene play({.seed = seed});
        play.Load(0);
        play.StartAndWaitForPick();
        const int ballCup = CupScene::Controller().selectedCupIndex;
        const Vec2 rest = CupScene::CupAt(ballCup);
        play.TapCup(ballCup);
        ASSERT_TRUE(
            play.StepUntil([] { return CupScene::Controller().GetStage() == Stage::Won; }, 60));
        // The canvas is the 720 x 1280 reference laid one to one on the screen, its cups' layer
        // scaled about the centre.
        const float layer = CupScene::Controller().Ball->GetTransform().Parent()->LocalScale().x;
        const Vec2 ball = (rest + kBallUnderCup) * layer;
        const Vec2 expected{(360 + ball.x) / 720, (640 + ball.y) / 1280};
        EXPECT_NEAR(CupScene::Controller().PassPoint().x, expected.x, 1e-3f) << seed;
        EXPECT_NEAR(CupScene::Controller().PassPoint().y, expected.y, 1e-3f) << seed;
        play.Seconds(0.5);
        EXPECT_EQ(play.Passes(), 1);
    }
}

} // namespace
} // namespace CupMorte::testing
