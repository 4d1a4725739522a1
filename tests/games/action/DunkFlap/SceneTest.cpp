// The dunk shot's rules in its real scene, headless, with scripted taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "DunkFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "games/action/DunkFlap/UIController.h"

namespace DunkFlap::test {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr Vec2 kLeftPlace{-1.7f, 0.3f};
constexpr Vec2 kRightPlace{1.7f, 0.3f};
// High on the left: the middle of the screen is clear for free flights.
constexpr Vec2 kHighLeftPlace{-1.7f, 2.1f};

bool HintUp() {
    auto* ui = engine::Engine::Current().GetWorld().FindComponent<UIController>();
    return ui && ui->Tutorial && ui->Tutorial->ActiveSelf();
}

class DunkSceneTest : public ::testing::Test {
  protected:
    DunkScene play;
};

TEST_F(DunkSceneTest, TheBallHangsUntilTheFirstTapWhichOnlyLetsItGo) {
    play.LoadAt(kLeftPlace, 0, /*firstVisit=*/true);
    EXPECT_TRUE(HintUp());
    const Vec2 start = play.BallAt();
    play.Seconds(1);
    EXPECT_EQ(play.BallAt(), start);
    EXPECT_FALSE(play.Manager().isPlaying);

    play.Press({360, 400});
    play.Frames(1);
    EXPECT_TRUE(play.Manager().isPlaying);
    EXPECT_FALSE(HintUp());
    EXPECT_EQ(play.Body().BodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_EQ(play.Body().Velocity(), Vec2{}) << "the first tap sets no velocity";
    play.Release();
    play.Frames(10);
    EXPECT_LT(play.Body().Velocity().y, 0); // falling
    EXPECT_NEAR(play.Body().Velocity().x, 0, 1e-4f);
}

TEST_F(DunkSceneTest, LaterTapsKickUpAndTowardTheHoop) {
    for (Vec2 place : {kLeftPlace, kRightPlace}) {
        SCOPED_TRACE(place.x);
        play.LoadAt(place);
        play.Release();
        play.Frames(5);
        play.Press({360, 400});
        play.Frames(1);
        const float toward = place.x < 0 ? -1.f : 1.f;
        EXPECT_EQ(play.Input().isBehind, place.x < 0);
        EXPECT_EQ(play.Body().Velocity(),
                  (Vec2{toward * play.Input().directionSpeed, play.Input().upSpeed}));
        play.Release();
        play.Frames(1);
    }
}

TEST_F(DunkSceneTest, TapsAtOrAboveTheTopLimitAreIgnored) {
    play.LoadAt(kLeftPlace);
    play.Release();
    const float top = play.Input().topLimit;
    struct Case {
        float y;
        bool kicked;
    } cases[] = {{top - 0.05f, true}, {top, false}, {top + 0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        DunkScene::Place({0, c.y}, {0, 0.5f});
        play.Press({360, 400});
        play.Frames(1);
        // Read in the press frame, after the frame's physics: the ball has barely moved.
        EXPECT_EQ(play.Body().Velocity() == play.Input().Kick(), c.kicked);
        play.Release();
        play.Frames(1);
    }
}

// Degrees turned from `from` to `to`, the short way round.
float Turned(float from, float to) {
    float d = std::fmod(to - from, 360.f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

TEST_F(DunkSceneTest, OnlyTapsBeforeTheFirstSpinEndedSpinTheBall) {
    play.LoadAt(kHighLeftPlace); // hoop on the left: spins go clockwise
    play.Release();
    DunkScene::Place({0, 0});
    const float before = play.Body().Rotation();
    play.TapGame();  // kicks and starts a spin of 0.5 s
    play.Frames(10); // a second kick within it: a second spin
    DunkScene::Place({0, 0});
    play.TapGame();
    play.Seconds(0.6); // both done; the ball flew free, touching nothing
    const float spun = play.Body().Rotation() - before;
    EXPECT_NEAR(spun, -2 * InputController::kSpinSpeed * InputController::kSpinTime, 15);
    EXPECT_TRUE(play.Input().InitialRotationDone());

    DunkScene::Place({0, 0});
    const float settled = play.Body().Rotation();
    play.TapGame();
    play.Seconds(0.3);
    EXPECT_NEAR(Turned(settled, play.Body().Rotation()), 0, 0.5f) << "a later tap only kicks";
}

TEST_F(DunkSceneTest, TheHoopTakesADrawnPlaceAndMirrorsTheSetUpOnTheRight) {
    for (Vec2 place : HoopPlaces()) {
        SCOPED_TRACE(::testing::Message() << place.x << ", " << place.y);
        play.LoadAt(place);
        EXPECT_EQ(play.TheHoop().GetTransform().Position().xy(), place);
        const bool left = place.x < 0;
        EXPECT_EQ(play.Input().isBehind, left);
        // The ball starts on the other side, at the same height.
        EXPECT_EQ(play.BallAt().x > 0, left);
        EXPECT_NEAR(std::abs(play.BallAt().x), 1.75f, 1e-5f);
        // Board at the wall, rim toward the middle, the colliders turned with the hoop.
        const float outward = left ? -1.f : 1.f;
        const Vec2 back = DunkScene::WorldOf("RimBack"), front = DunkScene::WorldOf("RimFront");
        EXPECT_GT((back.x - front.x) * outward, 1.f);
        EXPECT_GT((DunkScene::WorldOf("Board").x - back.x) * outward, 0.f);
        for (Vec2 rim : {back, front}) {
            auto hits = engine::Physics2D::OverlapPointAll(rim);
            EXPECT_TRUE(std::any_of(hits.begin(), hits.end(), [](engine::Collider2D* c) {
                return c->Owner().Name() == "RimBack" || c->Owner().Name() == "RimFront";
            }));
        }
        // Inside the board, and the jiggle area on the net's outer side, under the rim.
        EXPECT_NE(engine::Physics2D::OverlapPoint(DunkScene::WorldOf("Board")), nullptr);
        auto* side = engine::Physics2D::OverlapPoint({place.x + outward * 0.8f, place.y - 0.5f});
        ASSERT_NE(side, nullptr);
        EXPECT_EQ(side->Owner().Tag(), "JiggleNet");
    }
}

TEST_F(DunkSceneTest, AHoopWithoutPlacesStaysWhereItWasBuilt) {
    play.Load(0, false, 0);
    const Vec3 built = play.TheHoop().GetTransform().Position();
    play.TheHoop().positions.clear();
    play.Frames(2);
    EXPECT_EQ(play.TheHoop().GetTransform().Position(), built);
    EXPECT_TRUE(play.log.Contains("the hoop has no places"));
    EXPECT_TRUE(play.Input().isBehind); // built on the left
}

TEST_F(DunkSceneTest, ABallLeavingAtTheLeftComesBackAtTheRightWithItsHeightAndSpeed) {
    play.LoadAt(kLeftPlace); // nothing stands at the right edge
    play.Release();
    play.Seconds(0.3); // past the start-up pause
    DunkScene::Place({-3.f, 1}, {-4, 0});
    Vec2 velocity;
    ASSERT_TRUE(play.StepUntil(
        [&] {
            velocity = play.Body().Velocity();
            return play.BallAt().x > 0;
        },
        30));
    EXPECT_FLOAT_EQ(play.BallAt().x, Ball::kWrapX);
    EXPECT_EQ(play.TheBall().LastWrap().xy(), play.BallAt());
    EXPECT_NEAR(play.BallAt().y, 1, 0.1f);
    EXPECT_EQ(play.Body().Velocity(), velocity);
    EXPECT_FALSE(play.TheBall().Ready());
    play.Frames(2);                           // at least one physics step
    EXPECT_LT(play.BallAt().x, Ball::kWrapX); // on its way in, not bounced back
    EXPECT_GT(play.BallAt().x, 3);
}

TEST_F(DunkSceneTest, AtTheRightTheBallWrapsOnlyWhenReady) {
    play.LoadAt(kLeftPlace);
    // Hanging past the right edge: not during the first 0.2 s.
    DunkScene::Place({3.3f, 0});
    play.Frames(5);
    EXPECT_FLOAT_EQ(play.BallAt().x, 3.3f);
    play.Seconds(0.2);
    EXPECT_FLOAT_EQ(play.BallAt().x, -Ball::kWrapX);
    // Pushed straight back out at the right within 0.5 s of that wrap: it waits.
    play.Release();
    DunkScene::Place({3.3f, 2}, {0, 0});
    play.Frames(10);
    EXPECT_GT(play.BallAt().x, 3.2f);
    play.Seconds(0.4);
    EXPECT_FLOAT_EQ(play.BallAt().x, -Ball::kWrapX);
}

TEST_F(DunkSceneTest, ABallLeavingAtTheLeftWrapsAtOnceEvenBeforeItIsReady) {
    play.LoadAt(kLeftPlace);
    DunkScene::Place({-3.3f, 0});
    play.Frames(1);
    EXPECT_FLOAT_EQ(play.BallAt().x, Ball::kWrapX);
}

// Drops the ball from above the ring's middle.
void DropIn(float height = 1.2f) {
    DunkScene::Place(DunkScene::RimMiddle() + Vec2{0, height});
}

// The scoring area is reachable at every place, the hoop turned or not: a fresh scene each,
// since a pass hands the screen back to the shell.
TEST(DunkScoring, ABallDroppedThroughTheRingWinsAtEveryPlace) {
    for (Vec2 place : HoopPlaces()) {
        SCOPED_TRACE(::testing::Message() << place.x << ", " << place.y);
        DunkScene play;
        play.LoadAt(place);
        play.Release();
        DropIn();
        ASSERT_TRUE(play.StepUntil([&] { return play.Manager().IsWon(); }, 90));
        EXPECT_FALSE(play.Input().Enabled()) << "no taps after the basket";
        EXPECT_FALSE(play.Won()) << "the pass waits half a second";
        play.Seconds(GameManager::kWinDelay + 0.05);
        EXPECT_EQ(play.LogCount("GAME WIN"), 1);
        EXPECT_EQ(play.Passes(), 1);
    }
}

TEST_F(DunkSceneTest, EnteringTheScoringAreaGoingUpDoesNotScoreFallingBackDoes) {
    play.LoadAt(kLeftPlace);
    play.Release();
    // Inside the ring, overlapping only the scoring area, moving up.
    DunkScene::Place(DunkScene::RimMiddle() + Vec2{0, 0.05f}, {0, 5});
    play.Frames(6);
    EXPECT_FALSE(play.Manager().IsWon());
    EXPECT_GT(play.BallAt().y, DunkScene::RimMiddle().y + 0.4f);
    ASSERT_TRUE(play.StepUntil([&] { return play.Manager().IsWon(); }, 90));
    EXPECT_LT(play.Body().Velocity().y, 0);
}

TEST_F(DunkSceneTest, EnteringTheScoringAreaFromInsideTheJiggleAreaDoesNotScore) {
    play.LoadAt(kLeftPlace);
    play.Release();
    const Vec2 rim = DunkScene::RimMiddle();
    DunkScene::Place(rim + Vec2{0, -0.85f}); // in the net's bottom: jiggle area only
    play.Frames(2);
    ASSERT_TRUE(play.TheBall().InJiggleNet());
    EXPECT_TRUE(play.TheHoop().NetAnimating());
    DunkScene::Place(rim + Vec2{0, -0.55f}, {0, -1}); // into the scoring area too, falling
    play.Frames(3);
    EXPECT_FALSE(play.Manager().IsWon());
    play.Seconds(1);
    EXPECT_FALSE(play.Manager().IsWon());
    EXPECT_EQ(play.Passes(), 0);
}

TEST_F(DunkSceneTest, ASecondBasketAfterTheWinChangesNothing) {
    play.LoadAt(kRightPlace);
    play.Release();
    DropIn();
    ASSERT_TRUE(play.StepUntil([&] { return play.Manager().IsWon(); }, 90));
    play.Frames(5);
    DropIn();
    play.Seconds(1);
    EXPECT_EQ(play.LogCount("GAME WIN"), 1);
    EXPECT_EQ(play.Passes(), 1);
    EXPECT_EQ(play.StoredLevel(), 1);
}

TEST_F(DunkSceneTest, TheWinPointIsTheHoopOnScreen) {
    play.LoadAt(kRightPlace);
    play.Release();
    DropIn();
    ASSERT_TRUE(play.StepUntil([&] { return play.Won(); }, 120));
    const Vec3 sun = play.Manager().sunPos->GetTransform().Position();
    const Vec2 screen = gametest::ScreenOf({sun.x, sun.y, 0});
    EXPECT_GT(screen.x, 360); // the right half
    EXPECT_GT(sun.y, kRightPlace.y);
}

TEST_F(DunkSceneTest, AHardBounceOnTheFloorSlapsButAGentleOneDoesNot) {
    play.LoadAt(kLeftPlace);
    engine::SceneObject& pat = *play.TheBall().pat.Get();
    EXPECT_FALSE(pat.ActiveSelf());
    play.Release();
    DunkScene::Place({0, 3}); // a long fall: a hard bounce
    ASSERT_TRUE(play.StepUntil([&] { return pat.ActiveSelf(); }, 90));
    // Under the ball as it touched the floor (whose top is at -3.7).
    EXPECT_NEAR(pat.GetTransform().Position().y, -3.7f + 0.42f - Ball::kSlapDrop, 0.2f);
    play.Seconds(Ball::kSlapTime + 0.02);
    EXPECT_FALSE(pat.ActiveSelf());
    // Rolling along the floor: contacts come and go, nothing shows.
    play.Seconds(3);
    DunkScene::Place({0, -3.2f}, {1, 0});
    play.Seconds(1);
    EXPECT_FALSE(pat.ActiveSelf());
}

TEST_F(DunkSceneTest, TheSlapNeedsMoreThanThreeUnitsUpward) {
    play.LoadAt(kLeftPlace);
    play.Release();
    auto* floor =
        play.engine->GetWorld().FindWithTag("Floor")->GetComponent<engine::BoxCollider2D>();
    engine::SceneObject& pat = *play.TheBall().pat.Get();
    struct Case {
        float up;
        bool slap;
    } cases[] = {{3.f, false}, {3.05f, true}, {-5.f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.up);
        pat.SetActive(false);
        DunkScene::Place({0, 0}, {0, c.up});
        engine::Collision2D contact;
        contact.collider = floor;
        play.TheBall().OnCollisionEnter2D(contact);
        EXPECT_EQ(pat.ActiveSelf(), c.slap);
    }
}

TEST_F(DunkSceneTest, TheNetSqueezesByAQuarterAndComesBackToRest) {
    play.LoadAt(kLeftPlace);
    engine::Transform& net = play.TheHoop().NetHandle->GetTransform();
    const Vec3 restPos = net.LocalPosition(), restScale = net.LocalScale();
    play.TheHoop().PlayNetAnim();
    float smallest = 1, highest = restPos.y;
    for (int i = 0; i < 12; ++i) {
        smallest = std::min(smallest, net.LocalScale().x);
        highest = std::max(highest, net.LocalPosition().y);
        play.Frames(1);
    }
    EXPECT_NEAR(smallest, restScale.x - Hoop::kNetShrink, 1e-4f);
    EXPECT_NEAR(highest, restPos.y + Hoop::kNetLift, 1e-4f);
    EXPECT_FALSE(play.TheHoop().NetAnimating());
    EXPECT_EQ(net.LocalPosition(), restPos);
    EXPECT_EQ(net.LocalScale(), restScale);
}

TEST_F(DunkSceneTest, ALongFrameDoesNotSqueezeTheNetPastAQuarter) {
    play.LoadAt(kLeftPlace);
    engine::Transform& net = play.TheHoop().NetHandle->GetTransform();
    const Vec3 restScale = net.LocalScale();
    engine::Time::SetTimeScale(9); // frames of 0.15 s, three phases long
    play.Frames(1);
    play.TheHoop().PlayNetAnim();
    EXPECT_NEAR(net.LocalScale().x, restScale.x - Hoop::kNetShrink, 1e-4f);
    play.Frames(1);
    EXPECT_NEAR(net.LocalScale().x, restScale.x, 1e-4f);
    play.Frames(2);
    engine::Time::SetTimeScale(1);
    EXPECT_FALSE(play.TheHoop().NetAnimating());
    EXPECT_EQ(net.LocalScale(), restScale);
}

TEST_F(DunkSceneTest, ANewTouchOfTheNetRestartsItsSqueezeFromRest) {
    play.LoadAt(kLeftPlace);
    engine::Transform& net = play.TheHoop().NetHandle->GetTransform();
    const Vec3 restScale = net.LocalScale();
    play.TheHoop().PlayNetAnim();
    play.Frames(2);
    play.TheHoop().PlayNetAnim(); // mid-squeeze
    EXPECT_GT(net.LocalScale().x, restScale.x - Hoop::kNetShrink);
    play.Seconds(0.3);
    EXPECT_EQ(net.LocalScale(), restScale);
}

TEST_F(DunkSceneTest, TheHintShowsOnTheFirstVisitOnly) {
    play.LoadAt(kLeftPlace, 0, /*firstVisit=*/true);
    EXPECT_TRUE(HintUp());
    play.LoadAt(kLeftPlace, 1, /*firstVisit=*/false);
    EXPECT_FALSE(HintUp());
}

} // namespace
} // namespace DunkFlap::test
