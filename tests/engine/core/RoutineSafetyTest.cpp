// Routines that end themselves, their host or their parents from inside their own code.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

class RoutineSafetyTest : public ::testing::Test {
  protected:
    Engine engine{EngineConfig{}};
    SceneObject& host = SceneObject::Create("host");
};

TEST_F(RoutineSafetyTest, AStoppedRoutineDoesNotStartTheRoutineItAwaits) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& host, RoutineHandle self)> stop;
    } cases[] = {
        {"host deactivated", [](SceneObject& h, RoutineHandle) { h.SetActive(false); }},
        {"stopped by handle", [](SceneObject& h, RoutineHandle self) { h.StopRoutine(self); }},
        {"all of the host stopped", [](SceneObject& h, RoutineHandle) { h.StopAllRoutines(); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.SetActive(true);
        int childSteps = 0;
        RoutineHandle self;
        auto child = [&]() -> Routine {
            ++childSteps;
            co_await NextFrame{};
            ++childSteps;
        };
        auto parent = [&]() -> Routine {
            co_await NextFrame{};
            c.stop(host, self);
            co_await child();
        };
        self = host.StartRoutine(parent());
        engine.RunFrames(3);
        EXPECT_EQ(childSteps, 0);
        EXPECT_EQ(engine.Routines().Count(), 0u);
    }
}

// Hides its host when the routine holding it ends, however it ends.
struct HideOnExit {
    SceneObject* target;
    ~HideOnExit() { target->SetActive(false); }
};

TEST_F(RoutineSafetyTest, CleanupThatDeactivatesTheHostIsSafeWhenTheRoutineIsEnded) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& popup, RoutineHandle h)> end;
    } cases[] = {
        {"stopped by handle", [](SceneObject& p, RoutineHandle h) { p.StopRoutine(h); }},
        {"host destroyed", [](SceneObject& p, RoutineHandle) { p.Destroy(); }},
        {"host deactivated", [](SceneObject& p, RoutineHandle) { p.SetActive(false); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& popup = SceneObject::Create("popup");
        ObjectRef<SceneObject> left(&popup);
        int ticks = 0;
        auto show = [&]() -> Routine {
            HideOnExit hide{&popup};
            for (;;) {
                ++ticks;
                co_await NextFrame{};
            }
        };
        RoutineHandle h = popup.StartRoutine(show());
        engine.RunFrames(2);
        c.end(popup, h);
        engine.RunFrames(2);
        EXPECT_EQ(ticks, 3);
        EXPECT_FALSE(engine.Routines().IsRunning(h));
        EXPECT_EQ(engine.Routines().Count(), 0u);
        if (left) left->Destroy();
        engine.Step();
    }
}

TEST_F(RoutineSafetyTest, CleanupOfAChildThatStopsItsParentIsSafe) {
    int released = 0;
    struct StopHostOnExit {
        SceneObject* host;
        int* released;
        ~StopHostOnExit() {
            ++*released;
            host->StopAllRoutines();
        }
    };
    auto child = [&]() -> Routine {
        StopHostOnExit guard{&host, &released};
        for (;;)
            co_await NextFrame{};
    };
    auto parent = [&]() -> Routine { co_await child(); };
    RoutineHandle h = host.StartRoutine(parent());
    engine.RunFrames(2);
    host.StopRoutine(h);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(engine.Routines().Count(), 0u);
    engine.RunFrames(2);
}

TEST_F(RoutineSafetyTest, APredicateThatDeactivatesItsOwnHostEndsTheRoutine) {
    int after = 0;
    auto r = [&]() -> Routine {
        co_await WaitUntil{[&] {
            if (Time::FrameCount() < 2) return false;
            host.SetActive(false);
            return true;
        }};
        ++after;
    };
    host.StartRoutine(r());
    engine.RunFrames(4);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

} // namespace
