// The line dunk's rules in the running scene, on the virtual clock with scripted input: the
// level set-up, the serve, drawing, scoring, and the failed attempt with its reset.
#include <cmath>
#include <set>

#include "LineHoopFixture.h"
#include "engine/render/AnimationPlayer.h"
#include "games/action/LineHoop/Hoop.h"

namespace LineHoop::test {
namespace {

using engine::Vec2;

// The frame in which the first ball of the attempt appears (before any physics step moves it).
Ball* RunUntilServed(gametest::GameScene& play, size_t count) {
    // The size is checked before a frame is stepped, so a ball already served comes back at once.
    // After 180 frames without one the result is null, which callers must assert on.
    for (int i = 0; i < 60 * 3; ++i) {
        if (LevelManager::Instance()->_balls.size() >= count)
            return LevelManager::Instance()->_balls[count - 1].Get();
        play.Frames(1);
    }
    return nullptr;
}

TEST_F(LineHoopTest, EveryLoadDrawsALevelTypeAndPlacesItsBaskets) {
    std::set<int> seen;
    // Level numbers run 0 to 12 and start over, so the last load, 31, is level 5.
    for (int load = 0; load < 32; ++load) {
        play.Load(load % 13);
        const LevelType type = LevelManager::ActiveType();
        const auto& types = LevelManager::_LevelTypes();
        // The active type is matched to the table by its three values. An index still at -1 means
        // the scene plays a type the table does not hold.
        int index = -1;
        for (size_t i = 0; i < types.size(); ++i)
            if (types[i].BallCount == type.BallCount && types[i].BasketCount == type.BasketCount &&
                types[i].EdgeBasket == type.EdgeBasket)
                index = static_cast<int>(i);
        ASSERT_GE(index, 0);
        seen.insert(index);
        ASSERT_EQ(static_cast<int>(Manager()._baskets.size()), type.BasketCount);
        float lastX = 0;
        for (auto& basket : Manager()._baskets) {
            const engine::Vec3 p = basket->GetTransform().Position();
            EXPECT_EQ(p.y, std::round(p.y));
            EXPECT_GE(p.y, -6);
            EXPECT_LE(p.y, 14);
            if (type.EdgeBasket) {
                EXPECT_GE(std::fabs(p.x), 10);
                EXPECT_LE(std::fabs(p.x), 14);
                // Opposite sides give a negative product: 12 and -11 give -132, while 12 and 11
                // give 132 and fail. The first basket passes because lastX starts at 0.
                EXPECT_LE(p.x * lastX, 0) << "two edge baskets stand on opposite sides";
            } else {
                EXPECT_LE(std::fabs(p.x), 5);
            }
            lastX = p.x;
        }
    }
    EXPECT_EQ(seen.size(), 4u) << "every level type comes up";
}

TEST_F(LineHoopTest, BallsAreServedBesideTheBasketsAndThrownAtTheirHeights) {
    for (int load = 0; load < 12; ++load) {
        play.Load(0);
        const LevelType type = LevelManager::ActiveType();
        SCOPED_TRACE(::testing::Message() << type.BallCount << " balls, " << type.BasketCount
                                          << " baskets, edge " << type.EdgeBasket);
        float lastX = 0;
        for (int i = 0; i < type.BallCount; ++i) {
            // Ball i is caught in the frame it appears, which is why the exact height and speed
            // checks below can hold; a physics step would already have changed both.
            Ball* ball = RunUntilServed(play, i + 1);
            ASSERT_TRUE(ball);
            const Vec2 p = ball->GetTransform().Position().xy();
            EXPECT_EQ(p.y, LevelManager::kServeHeight);
            EXPECT_EQ(ball->Owner().Tag(), "Player");
            if (type.EdgeBasket) {
                EXPECT_LE(std::fabs(p.x), 6);
            } else {
                EXPECT_GE(std::fabs(p.x), 9);
                EXPECT_LE(std::fabs(p.x), 14);
                // The first ball has no earlier one to compare with, and against the starting 0
                // the strict test would fail.
                if (i > 0) {
                    EXPECT_LT(p.x * lastX, 0) << "the balls come from both sides";
                }
            }
            lastX = p.x;
            // Aimed at the baskets in turn.
            const int aimed = type.BasketCount == 2 ? i % 2 : 0;
            // The expected speed comes from ThrowSpeed itself, so this checks which basket the
            // ball is aimed at, not the formula. With two baskets, ball 0 goes with basket 0 and
            // ball 1 with basket 1.
            EXPECT_FLOAT_EQ(ball->BallBody->Velocity().y,
                            ThrowSpeed(Manager().BasketHeight(aimed)));
            EXPECT_EQ(ball->BallBody->Velocity().x, 0);
        }
    }
}

TEST_F(LineHoopTest, ATapLeavesNoLineAndADragDrawsASolidBand) {
    play.Load(0);
    play.Tap(Screen({0, -10}));
    EXPECT_EQ(LineCount(), 0);

    // Five points go in, the second only 0.1 from the first and the later ones about 3.2 apart, so
    // four are kept.
    DrawLine({{-6, -10}, {-6.1f, -10}, {-3, -9}, {0, -8}, {3, -7}});
    ASSERT_EQ(LineCount(), 1);
    auto* edge = Drawer().Lines[0]->GetComponent<engine::EdgeCollider2D>();
    auto* renderer = Drawer().Lines[0]->GetComponent<engine::LineRenderer>();
    ASSERT_TRUE(edge && renderer);
    EXPECT_FLOAT_EQ(edge->EdgeRadius(), 0.5f);
    // The move of 0.1 was too short to keep a point.
    ASSERT_EQ(edge->Points().size(), 4u);
    EXPECT_EQ(renderer->PositionCount(), 4);
    // The drawn line and the collider must share their points, or balls would bounce where the
    // player sees no line.
    for (size_t i = 0; i < edge->Points().size(); ++i)
        EXPECT_NEAR(renderer->GetPosition(static_cast<int>(i)).x, edge->Points()[i].x, 1e-4f);
    EXPECT_NEAR(edge->Points().back().x, 3, 0.05f);
    EXPECT_NEAR(edge->Points().back().y, -7, 0.05f);
    EXPECT_FALSE(LineDrawer::IsDrawing());

    // Until it has a second point, a new line's band waits far out of play.
    play.Press(Screen({5, 0}));
    play.Frames(1);
    ASSERT_EQ(LineCount(), 2);
    EXPECT_EQ(Drawer().Lines[1]->GetComponent<engine::EdgeCollider2D>()->Points()[0],
              LineDrawer::kParked[0]);
    // Released where it was pressed, the new line never gets its second point and is removed,
    // leaving only the first band.
    play.ReleaseAt(Screen({5, 0}));
    play.Frames(1);
    EXPECT_EQ(LineCount(), 1);
}

TEST_F(LineHoopTest, AfterThreeLinesPressesNeitherDrawNorHideTheHint) {
    play.Load(0, /*firstVisit=*/true, 2);
    ASSERT_TRUE(HintShown());
    // Calling NewLine directly uses up the lines without a press, since a press would hide the
    // hint before the drag is tried.
    for (int i = 0; i < 3; ++i)
        Drawer().NewLine({static_cast<float>(i) * 4 - 4, 0, 0});
    play.Frames(1);
    play.Drag(Screen({-8, -20}), Screen({8, -16}));
    EXPECT_EQ(LineCount(), 3);
    EXPECT_TRUE(HintShown());
}

TEST_F(LineHoopTest, TheHintShowsOnTheFirstVisitUntilTheFirstPress) {
    play.Load(0, /*firstVisit=*/true, 2);
    EXPECT_TRUE(HintShown());
    play.Tap(Screen({0, -15}));
    EXPECT_FALSE(HintShown());
    play.Reload(2);
    EXPECT_FALSE(HintShown()) << "a later visit";
}

class ArrangedTest : public LineHoopTest {
  protected:
    // Arrange and Serve go through the manager's instance, so a scene has to be loaded before each
    // test body.
    void SetUp() override { play.Load(0); }
};

TEST_F(ArrangedTest, TwoBallsIntoOneBasketPassOnTheSecond) {
    Arrange({2, 1, false}, {{0, 0}});
    Ball& first = Serve(10);
    Ball& second = Serve(-10);
    EXPECT_EQ(first.BallBody->Velocity().y, second.BallBody->Velocity().y);
    auto* hoop = Manager()._baskets[0]->GetComponentInChildren<Hoop>();
    ASSERT_TRUE(hoop);
    // Put at rest 3 above the basket's centre, the ball falls through the net, while the second
    // one stays in flight on its own throw.
    Place(first, {0, 3});
    ASSERT_TRUE(play.StepUntil([] { return NetTrigger::DunkedBallCount() == 1; }, 60));
    EXPECT_FALSE(first.Owner().ActiveSelf()) << "a dunked ball leaves play";
    EXPECT_TRUE(hoop->basketParticle0->ActiveSelf());
    EXPECT_FALSE(hoop->basketParticle1->ActiveSelf());
    // One dunk of two must not pass the level, even some frames later. The wait also moves the
    // net's animation on, so the restart checked below can be told from the first swish.
    play.Frames(10);
    EXPECT_EQ(play.Passes(), 0);
    EXPECT_TRUE(hoop->netAnim->IsPlaying());

    Place(second, {0.4f, 3});
    ASSERT_TRUE(play.StepUntil([] { return NetTrigger::DunkedBallCount() == 2; }, 60));
    EXPECT_TRUE(hoop->basketParticle1->ActiveSelf());
    EXPECT_NEAR(hoop->netAnim->PlaybackTime(), 0, 0.05f) << "the swish starts again";
    play.Frames(2);
    EXPECT_EQ(play.Passes(), 1);
    EXPECT_FALSE(play.FailShown());
}

TEST_F(ArrangedTest, ABallEnteringTheNetFromBelowCounts) {
    Arrange({1, 1, false}, {{0, 0}});
    Ball& ball = Serve(10);
    // Starting 6 below the basket and moving up at 30, the ball meets the net before the rim's
    // opening.
    Place(ball, {0, -6}, {0, 30});
    ASSERT_TRUE(play.StepUntil([] { return NetTrigger::DunkedBallCount() == 1; }, 60));
    play.Frames(2);
    EXPECT_EQ(play.Passes(), 1);
}

// A ball lost or at rest fails the attempt: balls and lines go, the dunk count starts again,
// and the same baskets are served again after half a second.
TEST_F(ArrangedTest, ALostOrRestingBallResetsTheAttempt) {
    // An empty cup means no line is drawn. Otherwise its points form a V with its bottom at (-10,
    // -22), and the ball is set down 2 above that.
    struct Case {
        const char* name;
        Vec2 at;
        std::vector<Vec2> cup;
    } cases[] = {
        {"fallen out", {12, -46}, {}},
        {"lying in a cup of lines", {-10, -20}, {{-14, -16}, {-10, -22}, {-6, -16}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arrange({2, 1, false}, {{0, 0}});
        const engine::SceneObject* basket = Manager()._baskets[0].Get();
        // One ball is dunked first, so the count stands at 1 when the attempt fails and the later
        // check for 0 proves that the reset cleared it.
        Ball& dunked = Serve(10);
        Place(dunked, {0, 3});
        ASSERT_TRUE(play.StepUntil([] { return NetTrigger::DunkedBallCount() == 1; }, 60));
        if (!c.cup.empty()) DrawLine(c.cup);
        Ball& other = Serve(-10);
        Place(other, c.at);
        ASSERT_TRUE(play.StepUntil([] { return Manager().Resetting(); }, 60 * 3));
        EXPECT_TRUE(play.FailShown());
        // The wait ends as soon as the reset is flagged; one more frame lets the clearing of balls
        // and lines show.
        play.Frames(1);
        EXPECT_EQ(NetTrigger::DunkedBallCount(), 0);
        EXPECT_TRUE(Balls().empty());
        EXPECT_EQ(LineCount(), 0);
        // Both balls again, from a fresh serve.
        ASSERT_TRUE(RunUntilServed(play, 2));
        // The pointer is compared, so a new basket at the same place would not pass: the reset has
        // to keep the object itself.
        EXPECT_EQ(Manager()._baskets[0].Get(), basket);
        EXPECT_EQ(Balls().size(), 2u);
        EXPECT_FALSE(Manager().Resetting());
    }
}

TEST_F(ArrangedTest, TwoBallsFailingInOneStepResetOnceAndServeOnce) {
    Arrange({2, 1, false}, {{0, 0}});
    Ball& a = Serve(10);
    Ball& b = Serve(-10);
    // Both balls sit at the same height, -46, so they are lost together and each reports a failure
    // to the manager.
    Place(a, {10, -46});
    Place(b, {-10, -46});
    ASSERT_TRUE(play.StepUntil([] { return Manager().Resetting(); }, 10));
    // Long enough for the whole new serve, too short for its balls to fall out again.
    play.Seconds(3.1);
    // A second serve started by the second failure would leave more than two balls in the list.
    EXPECT_EQ(Manager()._balls.size(), 2u);
    EXPECT_FALSE(Manager().Resetting());
}

// A reset that clears the line being drawn leaves the press harmless: moving and releasing
// it draws nothing, and the next press starts a new line.
TEST_F(ArrangedTest, AResetWhileDrawingEndsTheLineCleanly) {
    // No ball is served after this, so nothing but the direct ResetLevel call below can fail the
    // attempt.
    Arrange({1, 1, false}, {{0, 0}});
    play.Press(Screen({-8, -20}));
    play.Frames(1);
    play.MoveTo(Screen({-6, -19}));
    play.Frames(1);
    // The stroke is still held down here, so the reset meets a line that is in the list and not
    // yet finished.
    ASSERT_EQ(LineCount(), 1);
    LevelManager::ResetLevel();
    play.Frames(2);
    EXPECT_EQ(LineCount(), 0);
    EXPECT_FALSE(LineDrawer::IsDrawing());
    // The pointer is still down from before the reset, so this move and the release arrive with no
    // line to add to.
    play.MoveTo(Screen({-3, -18}));
    play.Frames(1);
    play.ReleaseAt(Screen({-3, -18}));
    play.Frames(1);
    EXPECT_EQ(LineCount(), 0);
    DrawLine({{2, -20}, {4, -19}, {6, -18}});
    EXPECT_EQ(LineCount(), 1);
}

} // namespace
} // namespace LineHoop::test
