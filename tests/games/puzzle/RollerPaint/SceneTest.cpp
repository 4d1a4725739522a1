#include <gtest/gtest.h>

#include "RollerFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "games/puzzle/RollerPaint/Platform.h"
#include "games/puzzle/RollerPaint/UIController.h"

namespace RollerPaint::test {
namespace {

using engine::Vec2;
using engine::Vec3;

TEST_F(RollerScene, BuildsEveryLayoutFromItsStrings) {
    Level level;
    for (int index = 0; index < kLayoutCount; ++index) {
        SCOPED_TRACE(index);
        Load(index);
        engine.Step(); // the manager's first start builds the level
        auto layout = DecodeLayout(level, index);
        ASSERT_TRUE(layout);
        Board board = Board::FromLayout(*layout);
        // The counter holds the free cells, less any tile painted already (the start tile
        // when a physics step followed the build in this frame).
        EXPECT_LE(PaintedCount(), 1);
        EXPECT_EQ(GameManager::blockCounter() + PaintedCount(), board.FloorCount() - 1);
        auto* controller = PlatformController::Instance();
        ASSERT_TRUE(controller);
        EXPECT_EQ(PlatformController::Column(), layout->column);
        EXPECT_EQ(PlatformController::Row(), layout->row);
        int walls = 0;
        for (int i = 0; i < board.columns; ++i)
            for (int j = 0; j < board.rows; ++j) {
                Part* p = controller->PartAt(i, j);
                bool isBall = p && p == InputController::Instance()->playerPart.Get();
                EXPECT_EQ(p && !isBall, board.IsWall({i, j})) << i << "," << j;
                if (p && !isBall) {
                    ++walls;
                    EXPECT_EQ(p->column, i);
                    EXPECT_EQ(p->row, j);
                    EXPECT_EQ(p->GetTransform().Position(), Vec3(float(i), 0.75f, float(j)));
                }
            }
        EXPECT_EQ(walls, board.columns * board.rows - board.FloorCount());
        EXPECT_EQ(engine.GetWorld().FindAllWithTag(kBlockTag).size(), size_t(board.FloorCount()));
        EXPECT_EQ(BallCell(), layout->start);
        EXPECT_EQ(controller->player->GetTransform().Position(),
                  Vec3(float(layout->start.column), 1, float(layout->start.row)));

        // Slab and camera placement.
        auto* slab = engine.GetWorld().FindByName("Platform");
        ASSERT_TRUE(slab);
        EXPECT_EQ(slab->GetTransform().LocalScale(), Vec3(layout->column, 1, layout->row));
        EXPECT_EQ(slab->GetTransform().Position(),
                  Vec3(layout->column * 0.5f - 0.5f, 0, layout->row * 0.5f - 0.5f));
        auto* cam = engine::Camera::Main();
        ASSERT_TRUE(cam);
        EXPECT_EQ(cam->Owner().Parent(), slab);
        EXPECT_EQ(cam->GetTransform().LocalPosition(), Vec3(0, 21.5f, -0.03f));
        EXPECT_FLOAT_EQ(cam->orthographicSize, layout->viewSize);
        EXPECT_TRUE(engine.GetWorld().FindByName("trail") != nullptr);
        // The start tile is painted by the first contact.
        engine.RunFrames(2);
        EXPECT_EQ(PaintedCount(), 1);
        EXPECT_EQ(GameManager::blockCounter(), board.FloorCount() - 2);
    }
}

TEST_F(RollerScene, LayoutIndexFollowsThePassCount) {
    const std::pair<int, int> cases[] = {{0, 0}, {9, 9}, {10, 0}, {13, 3}, {25, 5}, {-1, 9}};
    for (auto [passes, layout] : cases) {
        Load(passes);
        EXPECT_EQ(GameManager::Instance()->currentLvl, layout) << passes;
    }
}

TEST_F(RollerScene, SwipeDirectionFollowsTheDominantAxis) {
    struct Case {
        Vec2 drag;
        Vector3Int dir;
    };
    const Case cases[] = {
        {{40, 10}, {1, 0, 0}},  {{-40, 10}, {-1, 0, 0}}, {{5, 40}, {0, 0, 1}},
        {{5, -40}, {0, 0, -1}}, {{30, 30}, {0, 0, 1}},   {{30, -30}, {0, 0, -1}},
        {{-30, 30}, {0, 0, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SwipeDirection(c.drag), c.dir) << c.drag.x << "," << c.drag.y;
}

TEST_F(RollerScene, ThresholdIsFourPercentOfTheScreenWidth) {
    Load(0);
    engine.RunFrames(3);
    EXPECT_FLOAT_EQ(InputController::Instance()->Step, 0.04f * 720);
    // 28 px (< 28.8) does nothing; 29 px rolls.
    Swipe({28, 0});
    engine.RunFrames(3);
    EXPECT_EQ(BallCell(), (Cell{1, 1}));
    EXPECT_FALSE(InputController::Instance()->isMoving);
    Swipe({0, 29});
    EXPECT_TRUE(InputController::Instance()->isMoving);
    StepUntil([] { return !InputController::Instance()->isMoving; });
    EXPECT_EQ(BallCell(), (Cell{1, 4}));
}

TEST_F(RollerScene, DiagonalSwipeRollsVertically) {
    Load(0);
    engine.RunFrames(3);
    Swipe({40, 40});
    StepUntil([] { return !InputController::Instance()->isMoving; });
    EXPECT_EQ(BallCell(), (Cell{1, 4}));
}

TEST_F(RollerScene, RollTakesTwelveCellsPerStepSecondAndStopsOnTheCell) {
    Load(0);
    engine.RunFrames(3);
    auto* ctl = InputController::Instance();
    scripted->Press(0, {360, 500});
    engine.Step();
    scripted->Move(0, {360, 600});
    engine.Step(); // the swipe is read and the roll starts
    ASSERT_TRUE(ctl->isMoving);
    EXPECT_FLOAT_EQ(ctl->SpeedCount(), 3);
    scripted->Release(0);
    // Three cells: 0.25 s of 0.02 s steps, one per frame, is 13 frames.
    int frames = 0;
    while (ctl->isMoving && frames < 100) {
        engine.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 13);
    EXPECT_EQ(ctl->ball->GetTransform().Position(), Vec3(1, 1, 4));
    EXPECT_EQ(BallCell(), (Cell{1, 4}));
    EXPECT_FLOAT_EQ(ctl->SpeedCount(), 0);
    // The start cell no longer holds the ball.
    EXPECT_EQ(PlatformController::Instance()->PartAt(1, 1), nullptr);
}

TEST_F(RollerScene, SwipeIntoAnAdjacentWallIsDropped) {
    Load(0);
    engine.RunFrames(3);
    const int before = GameManager::blockCounter();
    Swipe({-60, 0});
    Swipe({0, -60});
    engine.RunFrames(5);
    EXPECT_EQ(BallCell(), (Cell{1, 1}));
    EXPECT_FALSE(InputController::Instance()->isMoving);
    EXPECT_FLOAT_EQ(InputController::Instance()->SpeedCount(), 0);
    EXPECT_EQ(GameManager::blockCounter(), before);
}

TEST_F(RollerScene, HeldDragIssuesASecondSwipeThatIsDroppedWhileRolling) {
    Load(0);
    engine.RunFrames(3);
    auto* ctl = InputController::Instance();
    const float step = ctl->Step;
    scripted->Press(0, {360, 500});
    engine.Step();
    scripted->Move(0, {360, 500 + step * 1.01f}); // first swipe: up, three cells
    engine.Step();
    ASSERT_TRUE(ctl->isMoving);
    scripted->Move(0, {360, 500 + step * 2.02f}); // the anchor moved: a second swipe
    engine.Step();
    // Counted from the cell the ball left, but no second roll starts.
    EXPECT_FLOAT_EQ(ctl->SpeedCount(), 6);
    scripted->Release(0);
    StepUntil([&] { return !ctl->isMoving; });
    EXPECT_EQ(BallCell(), (Cell{1, 4}));
    EXPECT_FLOAT_EQ(ctl->SpeedCount(), 0);
    // The next roll's time reflects its own cells only.
    Swipe({60, 0});
    int frames = 1;
    while (ctl->isMoving && frames < 100) {
        engine.Step();
        ++frames;
    }
    // Two cells: 1/6 s, 9 frames (34 if the dropped swipe's cells had been kept).
    EXPECT_EQ(BallCell(), (Cell{3, 4}));
    EXPECT_EQ(frames, 9);
}

TEST_F(RollerScene, RollingBackOverPaintCountsNothingAgain) {
    Load(0);
    engine.RunFrames(3);
    Roll(0, 1); // (1,1) -> (1,4): start + three cells
    engine.RunFrames(2);
    EXPECT_EQ(PaintedCount(), 4);
    const int counter = GameManager::blockCounter();
    Roll(0, -1);
    Roll(0, 1);
    engine.RunFrames(2);
    EXPECT_EQ(PaintedCount(), 4);
    EXPECT_EQ(GameManager::blockCounter(), counter);
    EXPECT_FALSE(Won());
}

TEST_F(RollerScene, LayoutZeroEndsOnTheTenthFirstTouch) {
    engine::LogCapture log;
    Load(0);
    engine.RunFrames(3);
    // Layout 0 (5 x 6, walls at (2,2) and (2,3)): up, right, down, left... found by the
    // solver; play it and watch the counter.
    auto plan = SolveSwipes(Board::FromLayout(*DecodeLayout(Level{}, 0)), {1, 1}, {});
    ASSERT_TRUE(plan);
    for (size_t k = 0; k < plan->size(); ++k) {
        ASSERT_FALSE(Won()) << "won before the last swipe";
        Cell d = Offset((*plan)[k]);
        Roll(d.column, d.row);
    }
    ASSERT_TRUE(StepUntil([&] { return Won(); }, 10));
    EXPECT_EQ(PaintedCount(), 10);
    EXPECT_EQ(GameManager::blockCounter(), 0);
    EXPECT_TRUE(log.Contains("GameWin"));
    EXPECT_FALSE(InputController::Instance()->Enabled());
    // The shell counted the pass for this scene.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RollerPaint_level"), 1);
    // No further swipes once won, not even from a drag held across the win.
    Cell at = BallCell();
    Swipe({0, 80});
    engine.RunFrames(20);
    EXPECT_EQ(BallCell(), at);
}

TEST_F(RollerScene, WinHaltsTheBallWhereItIs) {
    Load(0);
    engine.RunFrames(3);
    // Everything painted but (1, 2), the first cell of the long roll up from the start.
    for (auto* block : engine.GetWorld().FindComponents<Block>()) {
        Vec3 p = block->GetTransform().Position();
        if (!(p.x == 1 && p.z == 2)) block->ActivateBlock();
    }
    ASSERT_FALSE(Won());
    auto* ctl = InputController::Instance();
    Swipe({0, 80});
    ASSERT_TRUE(StepUntil([&] { return Won(); }, 10));
    // 0.075 s later the roll is stopped short of its end, and the ball stays there.
    engine.RunFrames(6);
    Vec3 halted = ctl->ball->GetTransform().Position();
    EXPECT_GT(halted.z, 1.5f);
    EXPECT_LT(halted.z, 4.f);
    engine.RunFrames(30);
    EXPECT_EQ(ctl->ball->GetTransform().Position(), halted);
}

TEST_F(RollerScene, HintShowsOnTheFirstVisitOnlyAndClosesOnPress) {
    Load(0, /*firstVisit=*/true);
    auto* holder = UIController::Instance()->tutorialHolder.Get();
    ASSERT_TRUE(holder);
    engine.RunFrames(3);
    EXPECT_TRUE(holder->ActiveSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RollerPaint_tutorial"), 1);
    scripted->Press(0, {100, 100});
    engine.Step();
    EXPECT_FALSE(holder->ActiveSelf());
    scripted->Release(0);
    engine.Step();

    // The next visit of the scene starts without it.
    engine.GetScenes().LoadNow(kSceneName);
    engine.Step();
    EXPECT_FALSE(UIController::Instance()->tutorialHolder->ActiveSelf());
}

TEST_F(RollerScene, PressWhileRollingDoesNotCloseTheHint) {
    Load(0, /*firstVisit=*/true);
    engine.RunFrames(3);
    auto* ctl = InputController::Instance();
    // Start a roll without pressing: the hint is still up.
    ctl->dir = {0, 0, 1};
    ctl->CalculateStep();
    ASSERT_TRUE(ctl->isMoving);
    scripted->Press(0, {100, 100});
    engine.Step();
    EXPECT_TRUE(UIController::Instance()->tutorialHolder->ActiveSelf());
}

} // namespace
} // namespace RollerPaint::test
