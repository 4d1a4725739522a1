// The hopper's scene on the virtual clock: building a level, launching, the rockets, winning on
// the landing pad, losing on a hazard (and the reload), and the first-visit hint.
#include <SDL.h>

#include <cmath>
#include <vector>

#include "MarsFixture.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "games/action/Mars/CrashEffect.h"
#include "games/action/Mars/FlagShip.h"
#include "games/action/Mars/FlightController.h"
#include "games/action/Mars/GameConfig.h"
#include "games/action/Mars/LevelLayout.h"
#include "games/action/Mars/LevelRecorder.h"
#include "games/action/Mars/Platform.h"

namespace Mars::test {
namespace {

using engine::Vec2;

TEST_F(MarsSceneTest, BuildsTheLevelsPadsAndStandsTheLanderOnTheStartPad) {
    for (int level : {0, 4, 10, 23}) {
        Load(level);
        // A fresh generator is enough here, since the heights depend on the level and not on the
        // generator's earlier draws.
        engine::RandomGenerator rng;
        const PadHeights expected = DrawPadHeights(level, rng);
        EXPECT_EQ(GameConfig::Level(), level);
        EXPECT_EQ(PadPosition(false).y, expected.start) << "level " << level;
        EXPECT_EQ(PadPosition(true).y, expected.end) << "level " << level;
        EXPECT_FLOAT_EQ(PadPosition(false).x, -1.9f);
        EXPECT_FLOAT_EQ(PadPosition(true).x, 1.9f);
        EXPECT_EQ(Manager().start->type, PlatformType::Start);
        EXPECT_EQ(Manager().end->type, PlatformType::End);
        EXPECT_TRUE(Manager().GameRunning());
        EXPECT_TRUE(engine::Input::MultiTouchEnabled());

        // The lander settles on the start pad and stays there: resting there never wins.
        Seconds(3);
        EXPECT_NEAR(Body().Position().x, PadPosition(false).x, 1e-3f);
        // A resting lander's body sits kLanderLift above the pad's position. The tolerance leaves
        // room for the small offset of a settled contact.
        EXPECT_NEAR(Body().Position().y, PadPosition(false).y + kLanderLift, 0.03f);
        EXPECT_EQ(Lander().GetState(), State::Landed);
        EXPECT_FALSE(Won());
        // A win would have stored level + 1, so an unchanged level shows that nothing was passed.
        EXPECT_EQ(StoredLevel(), level);
    }
}

TEST_F(MarsSceneTest, FirstBeganTouchLaunchesOnceUpAndRight) {
    Load(3);
    Seconds(0.5);
    input->Tap(0, {200, 600});
    engine->Step();
    EXPECT_EQ(Lander().GetState(), State::Flying);
    // The launch sets the velocity to {1.2, 3.6}. This can be compared in the launching frame
    // alone, as later physics steps add gravity, drag and thrust.
    EXPECT_EQ(Body().Velocity(), (Vec2{1, 3} * 1.2f));
    // Lets the velocity drift away from the launch value, so that a second launch would show up as
    // a return to it.
    Seconds(0.3);
    const Vec2 before = Body().Velocity();
    // Later taps only fire rockets; the velocity is not set again.
    input->Tap(0, {600, 600});
    engine->Step();
    EXPECT_NE(Body().Velocity(), (Vec2{1, 3} * 1.2f));
    EXPECT_NE(Body().Velocity(), before);
}

TEST_F(MarsSceneTest, TouchesChooseTheRocketsEveryFrame) {
    Load(3);
    struct Case {
        const char* what;
        std::vector<Vec2> fingers;
        bool left, right;
    };
    const Case cases[] = {
        {"the middle line", {{360, 500}}, true, false},
        {"right half", {{361, 500}}, false, true},
        {"one finger each side", {{100, 300}, {620, 900}}, true, true},
        {"two fingers right", {{400, 300}, {700, 900}}, false, true},
        {"two fingers left", {{20, 300}, {359, 900}}, true, false},
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < c.fingers.size(); ++i)
            input->Press(static_cast<int>(i), c.fingers[i]);
        // One frame is enough for a press to reach the rockets, because the sides are read anew
        // from the current touches.
        engine->Step();
        EXPECT_EQ(Lander().FiringLeft(), c.left) << c.what;
        EXPECT_EQ(Lander().FiringRight(), c.right) << c.what;
        for (size_t i = 0; i < c.fingers.size(); ++i)
            input->Release(static_cast<int>(i));
        // A touch still counts for its side in the frame it ends, so the rockets are checked one
        // frame later than that.
        engine->RunFrames(2);
        EXPECT_FALSE(Lander().FiringLeft()) << c.what;
        EXPECT_FALSE(Lander().FiringRight()) << c.what;
    }
}

TEST_F(MarsSceneTest, ArrowKeysFireTheRocketsOnDesktop) {
    Load(3);
    // Feeds a hand-made SDL event to the input and then runs one frame, so the game sees each key
    // change before the next one arrives.
    auto key = [&](SDL_Keycode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = code;
        input->HandleSdlEvent(e);
        engine->Step();
    };
    key(SDLK_LEFT, true);
    EXPECT_EQ(Lander().GetState(), State::Flying); // the first key press launches
    EXPECT_TRUE(Lander().FiringLeft());
    EXPECT_FALSE(Lander().FiringRight());
    key(SDLK_RIGHT, true);
    EXPECT_TRUE(Lander().FiringLeft());
    EXPECT_TRUE(Lander().FiringRight());
    key(SDLK_LEFT, false);
    engine->Step();
    EXPECT_FALSE(Lander().FiringLeft());
    EXPECT_TRUE(Lander().FiringRight());
}

TEST_F(MarsSceneTest, EachRocketPushesAlongItsAxisAsTheModelSays) {
    Load(3);
    // The model takes mass, gravity and drag from the live body, so the test keeps comparing like
    // with like when those settings change. The axes are written out here: 20 degrees off
    // vertical, about (0.342, 0.940) for the right rocket and its mirror image for the left.
    CraftModel craft;
    craft.mass = Body().Mass();
    craft.gravity = 9.81f * Body().GravityScale();
    craft.drag = Body().Drag();
    craft.rightAxis = {std::sin(20 * engine::kDeg2Rad), std::cos(20 * engine::kDeg2Rad)};
    craft.leftAxis = {-craft.rightAxis.x, craft.rightAxis.y};
    for (int i = 0; i < 4; ++i) {
        // The two low bits of i pick the rockets: 0 is none, 1 left, 2 right and 3 both. Case 0
        // checks gravity and drag by themselves.
        const RocketChoice rockets{(i & 1) != 0, (i & 2) != 0};
        // Puts the lander in mid-air, where no contact force can disturb the comparison, and
        // clears the speed left by the previous case.
        Place({0, 1});
        if (rockets.left) Lander().fireLeftRocket();
        if (rockets.right) Lander().fireRightRocket();
        const float dt = 0.02f;
        // The physics is stepped directly instead of through the engine, so exactly one step of
        // 0.02 s runs and the fire calls above are its only thrust.
        physics->Simulate(dt);
        // One step from rest: the damped velocity Box2D integrates.
        const Vec2 expected =
            Acceleration(craft, LanderState{}, rockets) * dt / (1 + dt * craft.drag);
        EXPECT_NEAR(Body().Velocity().x, expected.x, 1e-4f) << "case " << i;
        EXPECT_NEAR(Body().Velocity().y, expected.y, 1e-4f) << "case " << i;
    }
    // One rocket alone lifts the lander's weight; the right one pushes right.
    EXPECT_GT(Acceleration(craft, {}, {false, true}).y, 0.f);
    EXPECT_GT(Acceleration(craft, {}, {false, true}).x, 0.f);
    EXPECT_LT(Acceleration(craft, {}, {true, false}).x, 0.f);
}

TEST_F(MarsSceneTest, FlamesSlideOutInATenthOfASecondAndSmokeFollows) {
    Load(3);
    auto flameY = [](const engine::ObjectRef<engine::SceneObject>& f) {
        return f->GetTransform().LocalPosition().y;
    };
    // A y of 0.129 is the flame's hidden place and 0.007 its place when fully out, so sliding out
    // means moving down.
    EXPECT_FLOAT_EQ(flameY(Lander().rightFire), 0.129f);
    input->Press(1, {600, 600});
    engine->Step();
    // The rocket fires from the next physics step on: five steps of 0.02 s bring it fully out.
    const double firstStep = engine->GetClock().fixedTime;
    // The limit is 0.099 rather than 0.1 so that rounding in the summed fixed time cannot ask for
    // a sixth step.
    ASSERT_TRUE(StepUntil([&] { return engine->GetClock().fixedTime - firstStep > 0.099; }, 20));
    EXPECT_NEAR(flameY(Lander().rightFire), 0.007f, 1e-5f);
    EXPECT_FLOAT_EQ(flameY(Lander().leftFire), 0.129f);
    EXPECT_FLOAT_EQ(Lander().rightEmission.RateOverTime(), 50);
    EXPECT_FLOAT_EQ(Lander().leftEmission.RateOverTime(), 0);
    // The slide changes y alone; x stays at the position remembered in startPosRight.
    EXPECT_EQ(Lander().rightFire->GetTransform().LocalPosition().x, Lander().startPosRight.x);

    input->Release(1);
    // Longer than the tenth of a second the slide takes, so the flame is fully back when it is
    // checked.
    Seconds(0.15);
    EXPECT_FLOAT_EQ(flameY(Lander().rightFire), 0.129f);
    EXPECT_FLOAT_EQ(Lander().rightEmission.RateOverTime(), 0);
}

TEST_F(MarsSceneTest, RestingOnTheLandingPadWinsOnceAndRecordsTheBestLevel) {
    // The record starts above the level played, so a plain overwrite with 3 would be noticed.
    engine::PlayerPrefs::SetInt("Marslevel", 7);
    Load(3);
    PlaceOnPad(true);
    ASSERT_TRUE(StepUntil([&] { return Won(); }, 60));
    EXPECT_FALSE(Manager().GameRunning());
    // Two counters are at work: the shell stores the next level to play, here 3 + 1, while
    // LevelRecorder keeps the highest level finished.
    EXPECT_EQ(StoredLevel(), 4);             // the shell counted the pass
    EXPECT_EQ(LevelRecorder::GetLevel(), 7); // a lower level leaves the record
    Seconds(1);
    EXPECT_EQ(StoredLevel(), 4); // resting on longer passes nothing again

    // Touching a hazard after the win does nothing.
    Place({0, 5.2f}, {0, 2});
    Seconds(0.5);
    EXPECT_FALSE(Lost());
    EXPECT_FALSE(FailShown());
}

TEST_F(MarsSceneTest, WinningAHigherLevelRaisesTheRecord) {
    engine::PlayerPrefs::SetInt("Marslevel", 7);
    Load(9);
    PlaceOnPad(true);
    ASSERT_TRUE(StepUntil([&] { return Won(); }, 60));
    // The record becomes 9, the level just won, and not the 10 that comes next.
    EXPECT_EQ(LevelRecorder::GetLevel(), 9);
}

// Records the lander's speed in every physics step it stays on the landing pad.
class PadProbe : public engine::Behaviour {
  public:
    std::vector<float> sqrSpeeds;
    void OnCollisionStay2D(const engine::Collision2D& c) override {
        // Speeds are kept squared to match the limit of 0.1 used below, which is a speed of about
        // 0.316.
        if (c.Name() == "EndPad") sqrSpeeds.push_back(c.ownRigidbody->Velocity().SqrLength());
    }
};

TEST_F(MarsSceneTest, FastLanderWinsOnlyOnceItIsSlowOnThePad) {
    Load(5);
    // The probe sits on the lander's own object, so it receives the same contacts as the flight
    // controller.
    auto& probe = Lander().Owner().AddComponent<PadProbe>();
    // Skids onto the pad sideways at 2 units per second; friction and drag slow it down.
    const engine::Vec3 pad = PadPosition(true);
    // Starts left of the pad's centre and moves right. The squared speed of 4 is far above the
    // limit, so the first contacts must not win.
    Place({pad.x - 0.45f, pad.y + 0.79f}, {2, 0});
    size_t staysAtWin = 0;
    // A hand-written loop, because the number of recorded contacts has to be read in the very
    // frame the win appears.
    for (int frame = 0; frame < 120 && !Won(); ++frame) {
        engine->Step();
        if (Won()) staysAtWin = probe.sqrSpeeds.size();
    }
    ASSERT_TRUE(Won());
    size_t firstSlow = 0;
    while (firstSlow < probe.sqrSpeeds.size() && probe.sqrSpeeds[firstSlow] >= 0.1f)
        ++firstSlow;
    EXPECT_GT(firstSlow, 3u); // several steps on the pad were too fast
    // The win must come on the first slow contact. If entries 0 to 4 are fast, firstSlow is 5 and
    // the list holds 6 entries at the win. A further contact recorded in the same frame would
    // break this equality.
    EXPECT_EQ(staysAtWin, firstSlow + 1);
}

TEST_F(MarsSceneTest, EveryHazardLosesTheLevel) {
    struct Case {
        const char* what;
        Vec2 at, velocity;
    };
    // Each case starts the lander close to one hazard and drives it straight in. The wall cases
    // run at y = 4.4, above the pads, which stand no higher than 3.
    const Case cases[] = {
        {"floor", {0, -4.6f}, {0, -2}},
        {"ceiling", {0, 4.8f}, {0, 4}},
        {"left wall", {-2.6f, 4.4f}, {-2, 0}},
        {"right wall", {2.6f, 4.4f}, {2, 0}},
    };
    for (const Case& c : cases) {
        log.Clear();
        // A loss ends the level, so every case needs a fresh load before the next hazard can
        // count.
        Load(12);
        Place(c.at, c.velocity);
        EXPECT_TRUE(StepUntil([&] { return Lost(); }, 90)) << c.what;
        EXPECT_TRUE(FailShown()) << c.what;
        EXPECT_TRUE(Manager().crash->Played()) << c.what;
    }
}

TEST_F(MarsSceneTest, HazardShowsTheFailOverlayAndReloadsTheSameLevelASecondLater) {
    Load(6);
    // Both heights are copied now because the reload replaces the pads they are read from.
    const float startY = PadPosition(false).y, endY = PadPosition(true).y;
    const int loads = engine->GetScenes().LoadCount();
    Place({0, -4.6f}, {0, -2});
    ASSERT_TRUE(StepUntil([&] { return Lost(); }, 60));
    const double lostAt = engine->GetClock().realTime;
    EXPECT_TRUE(FailShown());
    EXPECT_FALSE(Manager().GameRunning());

    // Resting on the landing pad after the loss passes nothing.
    PlaceOnPad(true);
    ASSERT_TRUE(StepUntil([&] { return engine->GetScenes().LoadCount() > loads; }, 90));
    // The reload is due one second after the loss in real time, give or take one and a half frames
    // at 60 per second, or 0.025 s.
    EXPECT_NEAR(engine->GetClock().realTime - lostAt, 1.0, 1.5 / 60);
    EXPECT_FALSE(Won());
    EXPECT_EQ(StoredLevel(), 6);

    // The overlay may outlast the load by a few frames, so it gets up to three to disappear.
    EXPECT_TRUE(StepUntil([&] { return !FailShown(); }, 3));
    engine->Step(); // the reloaded scene builds its level
    EXPECT_EQ(engine->GetScenes().ActiveName(), "Mars");
    EXPECT_EQ(GameConfig::Level(), 6);
    EXPECT_EQ(PadPosition(false).y, startY);
    EXPECT_EQ(PadPosition(true).y, endY);
    EXPECT_EQ(Lander().GetState(), State::Landed);
    EXPECT_TRUE(Manager().GameRunning());
}

TEST_F(MarsSceneTest, RocketsFallSilentOnceTheLevelHasEnded) {
    Load(2);
    PlaceOnPad(true);
    ASSERT_TRUE(StepUntil([&] { return Won(); }, 60));
    // One finger on each side would fire both rockets in a running level.
    input->Press(0, {100, 500});
    input->Press(1, {600, 500});
    Seconds(0.5);
    EXPECT_FALSE(Lander().FiringLeft());
    EXPECT_FALSE(Lander().FiringRight());
    EXPECT_NEAR(Body().Velocity().Length(), 0, 0.05f);
}

TEST_F(MarsSceneTest, HintShowsOnTheFirstVisitAndItsDismissingPressLaunches) {
    Load(0, true);
    // This pointer belongs to the scene loaded now. After the next Load the test asks Manager()
    // for the hint again.
    auto* hint = Manager().tutorial.Get();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->ActiveSelf());
    // The flag is already set while the hint is still up, so showing it marks the visit, not
    // closing it.
    EXPECT_TRUE(FlagShip::GetFlag("mars_tutorial"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Mars_tutorial"), 1);
    Seconds(1);
    EXPECT_TRUE(hint->ActiveSelf()); // the game goes on under it; only a press closes it

    // A single press does two things in one frame: it closes the hint and launches the lander,
    // without being used up by the first.
    input->Press(0, {500, 600});
    engine->Step();
    EXPECT_FALSE(hint->ActiveSelf());
    EXPECT_EQ(Lander().GetState(), State::Flying);
    input->Release(0);

    // A later visit shows nothing.
    Load(0);
    EXPECT_FALSE(Manager().tutorial->ActiveSelf());
    // Even with the flag gone, loading level 1 neither shows the hint nor sets the flag again.
    engine::PlayerPrefs::DeleteKey("one_shotmars_tutorial");
    Load(1);
    EXPECT_FALSE(Manager().tutorial->ActiveSelf());
    EXPECT_FALSE(FlagShip::GetFlag("mars_tutorial"));
}

TEST_F(MarsSceneTest, RestartMovesToTheNextLevelIndex) {
    Load(4);
    Manager().restart();
    EXPECT_EQ(GameConfig::Level(), 5);
    // Counted after restart() returns, so the next check proves that the load happens in the
    // following frame and not inside the call.
    const int loads = engine->GetScenes().LoadCount();
    engine->Step();
    EXPECT_EQ(engine->GetScenes().LoadCount(), loads + 1);
    // The reloaded scene reads its level from the store again.
    engine->Step();
    // restart() raises the index in GameConfig but not the stored level. Once the reloaded scene
    // has read the store, the 5 is back to 4.
    EXPECT_EQ(GameConfig::Level(), 4);
}

TEST_F(MarsSceneTest, WinPointIsTheLandersScreenPosition) {
    Load(3);
    PlaceOnPad(true);
    engine->RunFrames(3);
    // The result is a fraction of the screen, from 0 at the left and bottom edges to 1 at the
    // right and top. A lander at x = 1.9 gives 5.5 / 7.2, about 0.764.
    const Vec2 p = Lander().getViewport();
    const engine::Vec3 world = Body().GetTransform().Position();
    // 7.2 x 12.8 units on the screen, centred 0.7 above the origin.
    EXPECT_NEAR(p.x, (world.x + 3.6f) / 7.2f, 1e-3f);
    // The screen's bottom edge is at y = 0.7 - 6.4 = -5.7 and its top edge at 7.1.
    EXPECT_NEAR(p.y, (world.y - 0.7f + 6.4f) / 12.8f, 1e-3f);
}

} // namespace
} // namespace Mars::test
