// The planner's lines in the real physics: throws from the ends of the serve's ranges, each
// dunked by the bot's single line as the physics plays it.
#include "LineHoopFixture.h"
#include "games/action/LineHoop/LineHoopBot.h"

namespace LineHoop::test {
namespace {

class PhysicsProofTest : public LineHoopTest {
  protected:
    PhysicsProofTest() : LineHoopTest({.seed = 5, .bots = true}) {}
};

TEST_F(PhysicsProofTest, TheBotsLineDunksThrowsFromEveryCorner) {
    struct Case {
        bool edge;
        engine::Vec2 basket;
        float ballX;
    };
    std::vector<Case> cases;
    for (float side : {-1.f, 1.f})
        for (float y : {-6.f, 14.f}) {
            for (float bx : {-5.f, 5.f})
                for (float x : {9.f, 14.f})
                    cases.push_back({false, {bx, y}, side * x});
            for (float bx : {10.f, 14.f})
                for (float x : {-6.f, 6.f})
                    cases.push_back({true, {side * bx, y}, x});
        }
    cases.push_back({false, {0, 4}, 11.5f});
    cases.push_back({true, {-12, 4}, 0});
    play.Load(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.edge ? "edge" : "middle") << " basket at " << c.basket.x << ","
                     << c.basket.y << ", ball at " << c.ballX);
        // Two balls to the level, so one dunk never ends it.
        Arrange({2, 1, c.edge}, {c.basket});
        Serve(c.ballX);
        ASSERT_TRUE(play.StepUntil(
            [] { return NetTrigger::DunkedBallCount() > 0 || Manager().Resetting(); }, 60 * 4));
        EXPECT_EQ(NetTrigger::DunkedBallCount(), 1);
        EXPECT_FALSE(Manager().Resetting());
        EXPECT_EQ(LineCount(), 1);
        for (auto& line : Drawer().Lines)
            line->Destroy();
        Drawer().Lines.clear();
    }
    EXPECT_EQ(play.Passes(), 0);
}

} // namespace
} // namespace LineHoop::test
