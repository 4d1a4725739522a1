#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "app/FramePacer.h"

using app::FramePacer;
using app::PresentTiming;
using namespace std::chrono_literals;

namespace {

using Clock = FramePacer::Clock;

// A frame loop on a clock of its own: each frame works for `work(frame)`, presenting may
// wait for the display (`present`), then the loop sleeps for what the pacer says.
struct SimulatedLoop {
    explicit SimulatedLoop(PresentTiming timing, int targetRate = 60) : pacer(timing) {
        pacer.SetTargetRate(targetRate);
    }

    // Runs `frames` frames; returns the time they took.
    Clock::duration Run(
        int frames, const std::function<Clock::duration(int)>& work,
        const std::function<Clock::duration(Clock::time_point)>& present = [](Clock::time_point) {
            return Clock::duration::zero();
        }) {
        const Clock::time_point start = now;
        for (int f = 0; f < frames; ++f) {
            now += work(f);
            now += present(now);
            const Clock::duration sleep = pacer.FramePresented(now);
            EXPECT_GE(sleep, Clock::duration::zero());
            longestSleep = std::max(longestSleep, sleep);
            if (sleep == Clock::duration::zero()) ++framesWithoutSleep;
            now += sleep;
        }
        return now - start;
    }

    FramePacer pacer;
    Clock::time_point now = Clock::time_point(1000s);
    Clock::duration longestSleep = Clock::duration::zero();
    int framesWithoutSleep = 0;
};

// Presenting that waits for the next vertical blank of a display refreshing every `period`.
auto WaitsForBlank(Clock::duration period) {
    return [period](Clock::time_point t) {
        const auto since = t.time_since_epoch() % period;
        return since == Clock::duration::zero() ? Clock::duration::zero() : period - since;
    };
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

TEST(FramePacer, SleepsTheRestOfEachFrameWithoutVerticalSync) {
    struct Case {
        const char* name;
        PresentTiming timing;
    };
    const Case cases[] = {
        {"no vertical sync", {false, 60}},
        {"vertical sync on a 144 Hz display", {true, 144}},
        {"vertical sync on a display of unknown rate", {true, 0}},
    };
    for (const Case& c : cases) {
        SimulatedLoop loop(c.timing);
        // 600 frames of 5 ms work at 60 per second take 10 s, not 3.
        const Clock::duration took = loop.Run(600, [](int) { return 5ms; });
        EXPECT_NEAR(Seconds(took), 10.0, 1.0 / 60) << c.name;
        EXPECT_EQ(loop.framesWithoutSleep, 0) << c.name;
        EXPECT_LE(loop.longestSleep, loop.pacer.Period()) << c.name;
        EXPECT_FALSE(loop.pacer.VsyncPaces()) << c.name;
    }
}

TEST(FramePacer, UnevenFramesKeepTheAverageRate) {
    SimulatedLoop loop({false, 0});
    // Work alternating between 2 and 14 ms: the due times step by whole periods.
    const Clock::duration took = loop.Run(601, [](int f) { return f % 2 ? 14ms : 2ms; });
    EXPECT_NEAR(Seconds(took), 601 / 60.0, 1.0 / 60);
}

TEST(FramePacer, ADisplayAtTheTargetRatePacesAloneAndTheLoopNeverSleeps) {
    SimulatedLoop loop({true, 60});
    EXPECT_TRUE(loop.pacer.VsyncPaces());
    const Clock::duration took = loop.Run(
        600, [](int) { return 4ms; }, WaitsForBlank(std::chrono::microseconds(16667)));
    EXPECT_EQ(loop.framesWithoutSleep, 600);
    EXPECT_NEAR(Seconds(took), 10.0, 2.0 / 60);
    EXPECT_TRUE(loop.pacer.VsyncPaces());
}

TEST(FramePacer, VerticalSyncThatDoesNotWaitFallsBackToSleeping) {
    // The driver says it waits for the display, but presenting returns at once.
    SimulatedLoop loop({true, 60});
    loop.Run(30, [](int) { return 1ms; });
    EXPECT_FALSE(loop.pacer.VsyncPaces());
    EXPECT_LE(loop.framesWithoutSleep, 10); // a few frames to notice, then sleeps
    const Clock::duration took = loop.Run(600, [](int) { return 1ms; });
    EXPECT_NEAR(Seconds(took), 10.0, 1.0 / 60);
    EXPECT_EQ(loop.framesWithoutSleep, 8);
}

TEST(FramePacer, AStallIsNotCaughtUpWithABurstOfFrames) {
    SimulatedLoop loop({false, 0});
    loop.Run(10, [](int) { return 3ms; });
    // One frame of half a second, then quick frames again.
    loop.Run(1, [](int) { return 500ms; });
    const int before = loop.framesWithoutSleep;
    const Clock::duration took = loop.Run(60, [](int) { return 3ms; });
    EXPECT_EQ(loop.framesWithoutSleep, before) << "every later frame waits for its turn";
    EXPECT_NEAR(Seconds(took), 1.0, 1.0 / 60);
}

TEST(FramePacer, SlowFramesRunBackToBackWithoutSleeping) {
    SimulatedLoop loop({false, 0});
    const Clock::duration took = loop.Run(100, [](int) { return 25ms; });
    EXPECT_EQ(loop.framesWithoutSleep, 99); // only the first frame waits
    EXPECT_NEAR(Seconds(took), 2.5 + 1.0 / 60, 1e-3);
}

TEST(FramePacer, TargetRateFallsBackToTheDisplayOrSixty) {
    struct Case {
        int target;
        PresentTiming timing;
        double expectedSeconds;
    };
    const Case cases[] = {
        {30, {false, 60}, 1.0 / 30}, {0, {false, 75}, 1.0 / 75},    {-1, {true, 0}, 1.0 / 60},
        {0, {false, 0}, 1.0 / 60},   {144, {true, 144}, 1.0 / 144},
    };
    for (const Case& c : cases) {
        FramePacer pacer(c.timing);
        pacer.SetTargetRate(c.target);
        EXPECT_NEAR(Seconds(pacer.Period()), c.expectedSeconds, 1e-6) << c.target;
    }
}

TEST(FramePacer, AFasterTargetTakesEffectAtTheNextFrame) {
    SimulatedLoop loop({false, 0}, 10);
    loop.Run(5, [](int) { return 1ms; });
    loop.pacer.SetTargetRate(100);
    loop.longestSleep = Clock::duration::zero();
    const Clock::duration took = loop.Run(100, [](int) { return 1ms; });
    EXPECT_LE(loop.longestSleep, 10ms);
    EXPECT_NEAR(Seconds(took), 1.0, 0.1);
}

} // namespace
