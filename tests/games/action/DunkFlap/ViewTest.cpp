// What the player sees on the reference screen: every hoop place, the ball's start and the
// hint lie whole in the view below the menu bar, and the wrap happens out of sight.
#include <gtest/gtest.h>

#include "DunkFixture.h"
#include "engine/physics/Collider2D.h"
#include "games/common/ScreenFit.h"

namespace DunkFlap::test {
namespace {

using engine::Vec2;
using engine::Vec3;

// Inside the screen and under the menu bar (screen pixels, origin bottom-left).
::testing::AssertionResult InView(Vec2 world) {
    const Vec2 s = gametest::ScreenOf({world.x, world.y, 0});
    const float barTop = 1280 - ScreenFit::kMenuBarHeight;
    if (s.x >= 0 && s.x <= 720 && s.y >= 0 && s.y <= barTop) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << world.x << ", " << world.y << ") shows at (" << s.x << ", " << s.y << ")";
}

TEST(DunkView, TheHoopAtEveryPlaceAndTheBallShowWholeBelowTheMenuBar) {
    DunkScene play;
    for (Vec2 place : HoopPlaces()) {
        SCOPED_TRACE(::testing::Message() << place.x << ", " << place.y);
        play.LoadAt(place, 1, /*firstVisit=*/true);
        const Vec2 board = DunkScene::WorldOf("Board");
        auto* box = DunkScene::HoopPart("Board").GetComponent<engine::BoxCollider2D>();
        for (float dy : {-0.5f, 0.5f})
            for (float dx : {-0.5f, 0.5f})
                EXPECT_TRUE(InView(board + Vec2{dx * box->Size().x, dy * box->Size().y}));
        // The net hangs 0.95 under the rim.
        for (Vec2 rim : {DunkScene::WorldOf("RimBack"), DunkScene::WorldOf("RimFront")}) {
            EXPECT_TRUE(InView(rim + Vec2{0, 0.2f}));
            EXPECT_TRUE(InView(rim + Vec2{0, -0.95f}));
        }
        const Vec2 ball = DunkScene::BallAt();
        for (Vec2 edge : {Vec2{-0.42f, 0}, Vec2{0.42f, 0}, Vec2{0, 0.42f}, Vec2{0, -0.42f}})
            EXPECT_TRUE(InView(ball + edge));
        // The hint's bubble, 5 wide and 1.12 high.
        const Vec3 bubble = play.engine->GetWorld().FindByName("Bubble")->GetTransform().Position();
        for (float dx : {-2.5f, 2.5f})
            for (float dy : {-0.56f, 0.56f})
                EXPECT_TRUE(InView(Vec2{bubble.x + dx, bubble.y + dy}));
    }
}

TEST(DunkView, TheBallIsOutOfSightWhereItWraps) {
    DunkScene play;
    play.Load(0);
    for (float side : {-1.f, 1.f}) {
        const float innerEdge = side * (Ball::kWrapX - 0.42f);
        const Vec2 s = gametest::ScreenOf({innerEdge, 0, 0});
        EXPECT_NEAR(s.x, side < 0 ? 0 : 720, 1.5f);
    }
}

} // namespace
} // namespace DunkFlap::test
