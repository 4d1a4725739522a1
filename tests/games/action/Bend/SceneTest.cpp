// The snake bend played headless: the level's terrain and placement, growing, falling joint by
// joint, winning on the last stretch and failing everywhere else.
#include <cmath>

#include "BendFixture.h"
#include "engine/core/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "games/action/Bend/BendBot.h"
#include "games/action/Bend/SnakeEyes.h"
#include "games/action/Bend/Terrain.h"

namespace Bend::test {
namespace {

using engine::Vec3;

// Held frames (at 60 a second, from the snake's 1 unit) that grow it to `length`.
int FramesFor(float length) {
    return static_cast<int>(std::lround((length - 1) * 60 / Snake::kGrowSpeed));
}

TEST_F(BendTest, TheLevelIsBuiltOnTheStoredLevelsTerrain) {
    for (int level : {0, 2, 3, 12, -4}) { // a damaged negative counter plays a short terrain
        SCOPED_TRACE(level);
        play.Load(level);
        const LevelGenerator& generator = *LevelGenerator::Instance();
        const std::vector<Vec3>& terrain = generator.Terrain();
        const size_t n = terrain.size();
        EXPECT_TRUE(level > 2 ? n >= 6 && n <= 9 : n >= 4 && n <= 6);
        // The snake's points: shifted one left but for the first.
        ASSERT_EQ(Points().size(), n);
        EXPECT_EQ(Points()[0], Vec3(0, 0, 0));
        for (size_t i = 1; i < n; ++i)
            EXPECT_FLOAT_EQ(Points()[i].x, terrain[i].x - 1);
        // "Level" draws the unshifted line at its place, with the mask over the sky.
        engine::SceneObject& obj = *generator.Level();
        EXPECT_EQ(obj.Name(), "Level");
        EXPECT_EQ(obj.GetTransform().Position(), Vec3(-5.12f, -0.5f, -0.1f));
        const auto& line = *obj.GetComponent<engine::LineRenderer>();
        EXPECT_EQ(line.Positions(), terrain);
        EXPECT_FLOAT_EQ(line.startWidth, 0.6f);
        EXPECT_EQ(line.numCornerVertices, 8);
        const auto& mask = *obj.GetComponent<engine::SpriteMask>();
        EXPECT_EQ(mask.sprite.region.width, 1024);
        EXPECT_EQ(mask.sprite.region.height, 768);
        EXPECT_EQ(mask.sprite.pivot, engine::Vec2(0, 0.5f));
        // Sky above the line is covered, earth under it is not.
        const float x = 2.5f;
        const float h = -0.5f + HeightAt(terrain, x + 5.12f);
        EXPECT_TRUE(mask.Covers({x, h + 0.3f, 0}));
        EXPECT_FALSE(mask.Covers({x, h - 0.3f, 0}));
        EXPECT_EQ(TheSnake().Root->GetTransform().Position(), Vec3(-4.12f, -0.3f, -2.1f));
        const Vec3 finish = generator.finish->GetTransform().Position();
        EXPECT_NEAR(finish.x, 3.24f, 1e-4f);
        EXPECT_NEAR(finish.y, terrain.back().y - 0.403f, 1e-4f);
    }
}

TEST_F(BendTest, HoldingGrowsItStraightUpWithAJointAtEverySegmentLength) {
    play.Load(5);
    play.Press({360, 640});
    play.Frames(1);
    EXPECT_FLOAT_EQ(TheSnake().Length(), 1); // the press frame grows nothing
    const std::vector<float>& lengths = TheSnake().Lengths();
    ASSERT_EQ(lengths.size(), Points().size() - 1);
    for (size_t k = 0; k < lengths.size(); ++k)
        EXPECT_FLOAT_EQ(lengths[k], (Points()[k + 1] - Points()[k]).Length());
    play.Frames(60); // one second: 5 units more
    EXPECT_NEAR(TheSnake().Length(), 6, 1e-3f);
    const int c = TheSnake().CompletedSegment();
    ASSERT_EQ(Body().PositionCount(), c + 2);
    float height = 0;
    for (int k = 0; k < c; ++k) {
        height += lengths[static_cast<size_t>(k)];
        EXPECT_NEAR(Body().GetPosition(k + 1).y, height, 1e-4f);
        EXPECT_EQ(Body().GetPosition(k + 1).x, 0);
    }
    EXPECT_GT(6, height);
    EXPECT_NEAR(Body().GetPosition(c + 1).y, 6, 1e-3f);
    play.Release();
    play.Frames(1);
    EXPECT_TRUE(TheSnake().IsAnimating());
}

TEST_F(BendTest, ATapDropsASnakeOfOneWhichFailsAndStandsUpAgain) {
    play.Load(1);
    const Vec3 root = TheSnake().Root->GetTransform().Position();
    play.Tap({360, 640});
    EXPECT_TRUE(TheSnake().IsAnimating());
    ASSERT_TRUE(play.StepUntil([&] { return play.FailShown(); }, 60 * 3));
    EXPECT_EQ(TheSnake().Fails(), 1);
    EXPECT_FALSE(TheSnake().Won());
    // Down on the first stretch, one unit long.
    EXPECT_NEAR(TheSnake().Tip().x, 1 - Snake::kLift, 0.01f);
    play.Seconds(0.55);
    EXPECT_FALSE(TheSnake().IsAnimating());
    EXPECT_EQ(TheSnake().Root->GetTransform().Position(), root);
    EXPECT_EQ(Body().Positions(), (std::vector<Vec3>{{0, 0, 0}, {0, 1, 0}}));
    EXPECT_FLOAT_EQ(TheSnake().Length(), 1);
    EXPECT_EQ(play.Passes(), 0);
}

// Grown to lay the tip in the window's middle: every joint settles on its corner in order
// from the base, each piece turning only once the joint below it is down, and the level is
// passed.
TEST_F(BendTest, AJustLongSnakeLaysItsJointsInOrderAndWins) {
    play.Load(3);
    const auto target = BendBot::TargetLength();
    ASSERT_TRUE(target.has_value());
    Hold(FramesFor(*target));
    const std::vector<Vec3> p = Points();
    const int last = Body().PositionCount() - 1;
    ASSERT_EQ(last, static_cast<int>(p.size()) - 1);
    std::vector<bool> settled(static_cast<size_t>(last), false);
    settled[0] = true;
    std::vector<Vec3> before = Body().Positions();
    for (int f = 0; f < 60 * 6 && !TheSnake().Won(); ++f) {
        play.Frames(1);
        const std::vector<Vec3>& now = Body().Positions();
        for (int a = 1; a < last; ++a) {
            const Vec3 corner = p[static_cast<size_t>(a)] + CornerOffset(p, static_cast<size_t>(a));
            // Carried along by the joints below, a joint keeps its place on the body; it moves
            // on its own (its piece turns) only once the joint below has settled.
            const size_t j = static_cast<size_t>(a);
            const Vec3 pieceNow = now[j] - now[j - 1], pieceBefore = before[j] - before[j - 1];
            const bool moved = (pieceNow - pieceBefore).Length() > 1e-4f;
            if (moved) {
                EXPECT_TRUE(settled[static_cast<size_t>(a - 1)]) << "joint " << a << " frame " << f;
            }
            if ((now[static_cast<size_t>(a)] - corner).Length() < 1e-4f)
                settled[static_cast<size_t>(a)] = true;
        }
        before = now;
    }
    ASSERT_TRUE(TheSnake().Won());
    for (int a = 1; a < last; ++a)
        EXPECT_TRUE(settled[static_cast<size_t>(a)]) << a;
    const Vec3 tip = TheSnake().Tip();
    EXPECT_TRUE(InFinishWindow(tip.x)) << tip.x;
    EXPECT_NEAR(tip.y, p.back().y + Snake::kLift, 1e-4f);
    play.Seconds(0.5);
    EXPECT_EQ(play.Passes(), 1);
    EXPECT_EQ(play.StoredLevel(), 4);
    // It stays down, taking no more presses.
    play.Tap({360, 640});
    play.Frames(30);
    EXPECT_EQ(Body().Positions().back(), tip);
    EXPECT_EQ(play.Passes(), 1);
}

// Too short for the last stretch, or so long the tip passes the window: both fail.
TEST_F(BendTest, ShortOfTheLastStretchOrPastTheWindowFails) {
    play.Load(4);
    const std::vector<Vec3> p = Points();
    float toLastStretch = 0;
    for (size_t k = 0; k + 2 < p.size(); ++k)
        toLastStretch += (p[k + 1] - p[k]).Length();
    const float beyond = toLastStretch + (kFinishTo - p[p.size() - 2].x) + 0.3f;
    for (float length : {toLastStretch - 0.5f, beyond}) {
        SCOPED_TRACE(length);
        const int fails = TheSnake().Fails();
        Hold(FramesFor(length));
        ASSERT_TRUE(play.StepUntil([&] { return TheSnake().Fails() > fails; }, 60 * 6));
        EXPECT_FALSE(TheSnake().Won());
        play.Seconds(0.6);
        EXPECT_FALSE(TheSnake().IsAnimating());
        play.Frames(5);
    }
    EXPECT_EQ(TheSnake().Fails(), 2);
    EXPECT_EQ(play.Passes(), 0);
}

// Presses while it falls are ignored, also one still held when it stands up again.
TEST_F(BendTest, APressDuringTheFallIsIgnored) {
    play.Load(2);
    play.Tap({360, 640});
    play.Press({360, 640});
    play.Frames(20);
    EXPECT_TRUE(TheSnake().IsAnimating());
    ASSERT_TRUE(play.StepUntil([] { return !TheSnake().IsAnimating(); }, 60 * 3));
    play.Frames(20); // still held: no growth, no new fall
    EXPECT_FLOAT_EQ(TheSnake().Length(), 1);
    EXPECT_FALSE(TheSnake().IsAnimating());
    play.Release();
    play.Frames(2);
    EXPECT_FALSE(TheSnake().IsAnimating());
    EXPECT_EQ(TheSnake().Fails(), 1);
}

TEST_F(BendTest, TheHintShowsOnTheFirstVisitUntilThePress) {
    play.Load(0, /*firstVisit=*/true, 3);
    EXPECT_TRUE(TheSnake().Tutorial->ActiveSelf());
    play.Press({360, 640});
    play.Frames(1);
    EXPECT_FALSE(TheSnake().Tutorial->ActiveSelf());
    play.Release();
    play.Load(0, /*firstVisit=*/false, 3);
    EXPECT_FALSE(TheSnake().Tutorial->ActiveSelf());
}

TEST_F(BendTest, TheEyesSitBesideTheTipTurnedWithIt) {
    play.Load(0);
    play.Frames(2);
    const Vec3 root = TheSnake().Root->GetTransform().Position();
    const engine::SceneObject& eyes = *engine->GetWorld().FindComponent<SnakeEyes>()->EyesHandle;
    // Upright: v = (0, 0.2), so beside the tip by (-0.1, 0), in front of the scene.
    const Vec3 at = eyes.GetTransform().Position();
    EXPECT_NEAR(at.x, root.x - 0.1f, 1e-4f);
    EXPECT_NEAR(at.y, root.y + 1, 1e-4f);
    EXPECT_NEAR(at.z, root.z - 3, 1e-4f);
}

} // namespace
} // namespace Bend::test
