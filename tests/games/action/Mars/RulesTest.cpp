// Rules that need no frames: the pads' heights per level, which rockets touches ask for, and
// the two preference helpers.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PrefStore.h"
#include "games/action/Mars/FlagShip.h"
#include "games/action/Mars/LevelLayout.h"
#include "games/action/Mars/LevelRecorder.h"
#include "games/action/Mars/TouchSides.h"

namespace Mars {
namespace {

// The expected numbers fit a difficulty of 0.1 + 0.09 * level, with the level held between 0 and
// 10, and a height of -4.4 + 7.4 * difficulty. Level 5 gives 0.55 and -4.4 + 4.07 = -0.33.
TEST(MarsLayout, DifficultyRisesByNinePercentPerLevelToFull) {
    struct Case {
        int level;
        float difficulty;
        float upper;
    };
    // The last rows test the clamping: 11 and 250 give the same result as 10, and -4 gives the
    // same as 0.
    const Case cases[] = {{0, 0.1f, -3.66f},  {1, 0.19f, -2.994f}, {5, 0.55f, -0.33f},
                          {9, 0.91f, 2.334f}, {10, 1.f, 3.f},      {11, 1.f, 3.f},
                          {250, 1.f, 3.f},    {-4, 0.1f, -3.66f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Difficulty(c.level), c.difficulty, 1e-5f) << "level " << c.level;
        EXPECT_NEAR(UpperPadHeight(c.level), c.upper, 1e-4f) << "level " << c.level;
    }
}

TEST(MarsLayout, PadsStayWithinTheLevelsRange) {
    engine::RandomGenerator rng;
    // The loop runs past both ends of the 0 to 10 ramp, so levels with a clamped difficulty are
    // drawn too.
    for (int level = -3; level <= 40; ++level) {
        const PadHeights pads = DrawPadHeights(level, rng);
        const float upper = UpperPadHeight(level);
        for (float h : {pads.start, pads.end}) {
            EXPECT_GE(h, kLowestPad) << "level " << level;
            EXPECT_LE(h, upper) << "level " << level;
        }
    }
    // Level 0 keeps both pads low; from level 10 they may stand up to 3.
    const PadHeights first = DrawPadHeights(0, rng);
    EXPECT_LE(first.start, -3.66f);
    EXPECT_LE(first.end, -3.66f);
}

TEST(MarsLayout, ALevelAlwaysGetsTheSamePadsWhateverTheGeneratorDidBefore) {
    // The seeds differ and b has already drawn once, so equal pads can come only from the level.
    // The scene tests rely on this when they recompute the expected heights with a generator of
    // their own.
    engine::RandomGenerator a(99), b(12345);
    b.Range(0.f, 1.f);
    for (int level : {0, 3, 10, 17}) {
        const PadHeights first = DrawPadHeights(level, a);
        a.Range(0, 1000); // later draws do not leak into the next build
        const PadHeights again = DrawPadHeights(level, b);
        // Compared exactly, with no tolerance: a reloaded level must put its pads back at the very
        // same heights.
        EXPECT_EQ(first.start, again.start) << "level " << level;
        EXPECT_EQ(first.end, again.end) << "level " << level;
    }
    // Levels differ from each other.
    EXPECT_NE(DrawPadHeights(11, a).start, DrawPadHeights(12, a).start);
}

// The height is fixed because the cases below differ in x and phase alone. The default phase is
// one that leaves `began` false.
engine::Touch TouchAt(float x, engine::TouchPhase phase = engine::TouchPhase::Stationary) {
    engine::Touch t;
    t.position = {x, 400};
    t.phase = phase;
    return t;
}

TEST(MarsTouches, SidesFollowTheScreensMiddle) {
    using P = engine::TouchPhase;
    struct Case {
        const char* what;
        std::vector<engine::Touch> touches;
        bool left, right, began;
    };
    // With a width of 720 the middle is x = 360, and that line itself belongs to the left. A touch
    // in its Ended phase still counts for its side, so a rocket can fire for one more frame after
    // the finger lifts.
    const Case cases[] = {
        {"none", {}, false, false, false},
        {"left of the middle", {TouchAt(359)}, true, false, false},
        {"exactly on the middle", {TouchAt(360)}, true, false, false},
        {"just right of it", {TouchAt(360.5f)}, false, true, false},
        {"one each side", {TouchAt(100), TouchAt(600)}, true, true, false},
        {"two on the right", {TouchAt(500), TouchAt(700)}, false, true, false},
        {"two on the left", {TouchAt(10), TouchAt(300)}, true, false, false},
        {"a new touch", {TouchAt(100), TouchAt(600, P::Began)}, true, true, true},
        {"one rising this frame", {TouchAt(600, P::Ended)}, false, true, false},
    };
    for (const Case& c : cases) {
        const TouchSides sides = ReadTouches(c.touches, 720);
        EXPECT_EQ(sides.left, c.left) << c.what;
        EXPECT_EQ(sides.right, c.right) << c.what;
        EXPECT_EQ(sides.began, c.began) << c.what;
    }
}

class MarsPrefs : public ::testing::Test {
  protected:
    // Members are built before the constructor's body runs, so the engine exists by the time the
    // store is added. Each test gets a new fixture and with it an empty store.
    MarsPrefs() { engine.AddSystem(engine::PrefStore::InMemory()); }
    engine::Engine engine{engine::EngineConfig{}};
};

TEST_F(MarsPrefs, FlagsLiveUnderThePrefixWithoutSeparator) {
    EXPECT_FALSE(FlagShip::GetFlag("mars_tutorial"));
    FlagShip::SetFlag("mars_tutorial");
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("one_shotmars_tutorial", -1), 1);
    EXPECT_TRUE(FlagShip::GetFlag("mars_tutorial"));

    // Integer keys use their decimal text; only the value 1 counts as set.
    FlagShip::SetFlag(42);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("one_shot42", -1), 1);
    EXPECT_TRUE(FlagShip::GetFlag(42));
    // Written straight to the store, because SetFlag itself stores 1.
    engine::PlayerPrefs::SetInt("one_shot-7", 2);
    EXPECT_FALSE(FlagShip::GetFlag(-7));
}

TEST_F(MarsPrefs, RecorderKeepsTheHighestLevel) {
    EXPECT_EQ(LevelRecorder::GetLevel(), 0);
    // LevelFinished raises the stored level but does not lower it: 4 and then 2 leaves 4. SetLevel
    // overwrites whatever is there, even with a lower level.
    LevelRecorder::LevelFinished(4);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Marslevel"), 4);
    LevelRecorder::LevelFinished(2);
    EXPECT_EQ(LevelRecorder::GetLevel(), 4);
    LevelRecorder::SetLevel(1);
    EXPECT_EQ(LevelRecorder::GetLevel(), 1);
}

} // namespace
} // namespace Mars
