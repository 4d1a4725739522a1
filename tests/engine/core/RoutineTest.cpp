/*
 * Runs coroutines on a scene object and steps the engine by hand, so each wait can be pinned to an
 * exact frame number. StartRoutine runs a routine at once up to its first wait, and RunFrames then
 * resumes it. The lambdas write to a log or to counters that the test reads between steps. They
 * are kept in named locals because a suspended coroutine reaches its captures through the closure
 * object, which must outlive it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

class RoutineTest : public ::testing::Test {
  protected:
    // Members initialise in declaration order, so the engine exists before host is created in its
    // world.
    Engine engine{EngineConfig{}};
    SceneObject& host = SceneObject::Create("host");
    std::vector<std::string> log;
    int64_t Frame() const { return Time::FrameCount(); }
};

TEST_F(RoutineTest, RunsToFirstWaitAtStartAndResumesOnTheRightFrames) {
    auto r = [this]() -> Routine {
        log.push_back("start@" + std::to_string(Frame()));
        co_await NextFrame{};
        log.push_back("next@" + std::to_string(Frame()));
        co_await WaitSeconds{0.25f};
        log.push_back("quarter@" + std::to_string(Frame()));
        co_await EndOfFrame{};
        log.push_back("eof@" + std::to_string(Frame()));
    };
    host.StartRoutine(r());
    EXPECT_EQ(log, (std::vector<std::string>{"start@0"}));
    // Frame 1 ends the NextFrame wait. The 0.25 s wait then counts from frame 1, and EndOfFrame
    // resumes within frame 16 instead of moving on to 17.
    engine.RunFrames(20);
    // 0.25 s at 60 fps is exactly 15 frames after frame 1; no drift into a 16th.
    EXPECT_EQ(log, (std::vector<std::string>{"start@0", "next@1", "quarter@16", "eof@16"}));
}

TEST_F(RoutineTest, GameSecondsFollowTheTimeScaleAndRealSecondsDoNot) {
    int gameAt = -1, realAt = -1;
    auto g = [&]() -> Routine {
        co_await WaitSeconds{0.5f};
        gameAt = static_cast<int>(Frame());
    };
    auto r = [&]() -> Routine {
        co_await WaitRealSeconds{0.5f};
        realAt = static_cast<int>(Frame());
    };
    // At half speed 0.5 game seconds take 1 real second, so 60 frames, while the real wait takes
    // 0.5 * 60 = 30.
    Time::SetTimeScale(0.5f);
    host.StartRoutine(g());
    host.StartRoutine(r());
    engine.RunFrames(70);
    EXPECT_EQ(realAt, 30);
    EXPECT_EQ(gameAt, 60);
}

TEST_F(RoutineTest, WaitUntilChildRoutinesAndStopByHandle) {
    bool flag = false;
    auto child = [&]() -> Routine {
        log.push_back("child");
        co_await NextFrame{};
        log.push_back("child done");
    };
    auto parent = [&]() -> Routine {
        co_await WaitUntil{[&] { return flag; }};
        log.push_back("flag");
        co_await child();
        log.push_back("parent done");
    };
    host.StartRoutine(parent());
    engine.RunFrames(3);
    EXPECT_TRUE(log.empty());
    flag = true;
    // The first of these frames sees the flag and enters the child, the next one finishes the
    // child, and the parent goes on from there.
    engine.RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"flag", "child", "child done", "parent done"}));

    int ticks = 0;
    auto forever = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    };
    RoutineHandle h = host.StartRoutine(forever());
    engine.RunFrames(3);
    host.StopRoutine(h);
    engine.RunFrames(3);
    // One tick comes from the start itself and three from the frames; the frames after the stop
    // add none.
    EXPECT_EQ(ticks, 4);
    EXPECT_FALSE(engine.Routines().IsRunning(h));
}

// Counts its own destruction, which shows when a coroutine frame and its locals are freed. The
// counter must outlive the routine.
struct Guarded {
    int* released;
    ~Guarded() { ++*released; }
};

TEST_F(RoutineTest, DeactivatingOrDestroyingTheHostEndsItsRoutinesAndFreesLocals) {
    int released = 0, ticks = 0;
    auto r = [&]() -> Routine {
        Guarded g{&released};
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    };
    host.StartRoutine(r());
    engine.RunFrames(2);
    host.SetActive(false);
    // Checked before another frame runs: deactivating frees the locals at once, not at the next
    // step.
    EXPECT_EQ(released, 1);
    host.SetActive(true);
    engine.RunFrames(2);
    // 1 tick at start plus 2 frames. Reactivating the host does not bring the routine back.
    EXPECT_EQ(ticks, 3);

    auto& other = SceneObject::Create("other");
    other.StartRoutine(r());
    other.Destroy();
    engine.RunFrames(2);
    EXPECT_EQ(released, 2);
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnHostStopsSafely) {
    int after = 0;
    auto r = [&]() -> Routine {
        co_await NextFrame{};
        host.SetActive(false);
        ++after; // runs on until the next wait, then the routine is gone
        co_await NextFrame{};
        ++after;
    };
    host.StartRoutine(r());
    engine.RunFrames(4);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, FixedStepWaitsResumeAfterTheNextStep) {
    std::vector<double> at;
    auto r = [&]() -> Routine {
        for (int i = 0; i < 3; ++i) {
            // Fixed time has already advanced when the routine resumes, so the first value is 0.02
            // and not 0.
            co_await NextFixedStep{};
            at.push_back(engine.GetClock().fixedTime);
        }
    };
    host.StartRoutine(r());
    engine.RunFrames(6); // 0.1 s: five fixed steps
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 0.02, 1e-9);
    EXPECT_NEAR(at[2], 0.06, 1e-9);
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnds) {
    LogCapture cap;
    EngineLog::SetQuiet(true);
    auto r = []() -> Routine {
        // Waiting first makes the throw happen inside RunFrames, not inside StartRoutine.
        co_await NextFrame{};
        throw std::runtime_error("bad step");
    };
    host.StartRoutine(r());
    engine.RunFrames(3);
    EngineLog::SetQuiet(false);
    EXPECT_TRUE(cap.Contains("bad step", LogLevel::Error));
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, TwoHundredRoutinesEachResumeOncePerFrame) {
    int resumes = 0;
    auto r = [&]() -> Routine {
        for (;;) {
            ++resumes;
            co_await NextFrame{};
        }
    };
    for (int i = 0; i < 200; ++i)
        host.StartRoutine(r());
    // Each start already counted once, so the 200 are dropped to leave 200 * 10 resumes.
    resumes = 0;
    engine.RunFrames(10);
    EXPECT_EQ(resumes, 2000);
}

} // namespace
