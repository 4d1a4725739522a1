// Routines that end themselves, their host or their parents from inside their own code.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

class RoutineSafetyTest : public ::testing::Test {
  protected:
    Engine engine{EngineConfig{}};
    // Must stay below engine: members are initialised in order of declaration, and creating an
    // object needs a current engine.
    SceneObject& host = SceneObject::Create("host");
};

// The routine stops itself in mid-step and then reaches a co_await on a child. As it is already
// stopped, the child's body must not run at all, and neither routine may stay registered.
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
        // The first case leaves the host inactive, so it is switched on again for the next one.
        host.SetActive(true);
        int childSteps = 0;
        RoutineHandle self;
        auto child = [&]() -> Routine {
            ++childSteps;
            co_await NextFrame{};
            ++childSteps;
        };
        auto parent = [&]() -> Routine {
            // Waiting a frame lets StartRoutine return, so self holds the handle by the time the
            // stop uses it.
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

// Ending the routine destroys its frame, and the destructor in it deactivates the host, which
// again asks for the host's routines to end. In the last case, that happens inside a
// SetActive(false) already in progress.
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
        // One case destroys the popup, after which the plain reference is dead. The handle tells
        // the clean-up below whether there is still something to destroy.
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
        // One step at the start and one for each of the first two frames. The two frames after the
        // end add none, even when the host is merely marked by Destroy at that moment.
        EXPECT_EQ(ticks, 3);
        EXPECT_FALSE(engine.Routines().IsRunning(h));
        EXPECT_EQ(engine.Routines().Count(), 0u);
        if (left) left->Destroy();
        engine.Step();
    }
}

// Notes, when a routine's frame goes, how far the parent's counter got.
struct ReportOnFree {
    std::vector<std::string>* log;
    std::string name;
    // Points into the frame of the routine being watched, or is null when there is nothing to
    // count.
    const int* steps = nullptr;
    ~ReportOnFree() {
        log->push_back(name + " freed" + (steps ? " after " + std::to_string(*steps) : ""));
    }
};

struct Panel : Behaviour {};

// The innermost routine stops its ancestors while it is itself running. Their frames have to
// survive until that step is over, because it still holds a reference into one of them. Each way
// of stopping runs with the child awaited directly and through a routine in between.
TEST_F(RoutineSafetyTest, AChildThatStopsItsParentFinishesItsStepBeforeEitherFrameGoes) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& host, Panel& owner, RoutineHandle parent)> stop;
    } cases[] = {
        {"host hidden", [](SceneObject& h, Panel&, RoutineHandle) { h.SetActive(false); }},
        {"parent stopped by handle",
         [](SceneObject& h, Panel&, RoutineHandle p) { h.StopRoutine(p); }},
        {"all of the host stopped",
         [](SceneObject& h, Panel&, RoutineHandle) { h.StopAllRoutines(); }},
        {"all of the owner stopped",
         [](SceneObject&, Panel& o, RoutineHandle) { o.StopAllRoutines(); }},
    };
    for (auto& c : cases) {
        for (bool nested : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (nested ? ", from a grandchild" : ""));
            host.SetActive(true);
            Panel& owner = host.AddComponent<Panel>();
            std::vector<std::string> log;
            RoutineHandle parent;
            // The fade holds a reference into the panel routine's frame and writes through it
            // after its last step has stopped that routine.
            auto fade = [&](int& steps) -> Routine {
                ReportOnFree freed{&log, "fade"};
                // Waits a frame so that parent has been assigned before the stop reads it.
                co_await NextFrame{};
                ++steps;
                c.stop(host, owner, parent);
                // Writes into the panel routine's frame after that routine was stopped. The count
                // of 2 in the log shows that the frame was still there.
                ++steps;
            };
            auto middle = [&](int& steps) -> Routine {
                ReportOnFree freed{&log, "middle"};
                co_await fade(steps);
                log.push_back("middle went on");
            };
            auto panel = [&]() -> Routine {
                int steps = 0;
                // Declared after steps, so it is destroyed first and can still read the counter.
                ReportOnFree freed{&log, "panel", &steps};
                if (nested)
                    co_await middle(steps);
                else
                    co_await fade(steps);
                log.push_back("panel went on");
            };
            // Started through the component, yet the host's calls must reach it as well as the
            // component's own.
            parent = owner.StartRoutine(panel());
            engine.RunFrames(3);
            // Frames go from the inside out. No "went on" entry appears, so the awaiting routines
            // never resume after the stop.
            std::vector<std::string> expected = {"fade freed", "panel freed after 2"};
            // Put between the two, giving fade, middle, panel.
            if (nested) expected.insert(expected.begin() + 1, "middle freed");
            EXPECT_EQ(log, expected);
            EXPECT_EQ(engine.Routines().Count(), 0u);
            owner.Destroy();
            engine.Step();
        }
    }
}

// Stopping the parent destroys the child's frame, whose destructor stops all routines of the host
// a second time and then writes to the parent's counter. The nested stop must not free the
// parent's frame early, so the child has to be completely gone first.
TEST_F(RoutineSafetyTest, ACleanupThatStopsItsParentRunsBeforeTheParentFrameGoes) {
    std::vector<std::string> log;
    // Stops every routine of the host from a destructor, then writes into the parent's frame.
    struct StopHostOnExit {
        SceneObject* host;
        int* parentSteps;
        ~StopHostOnExit() {
            host->StopAllRoutines();
            ++*parentSteps;
        }
    };
    auto child = [&](int& steps) -> Routine {
        StopHostOnExit guard{&host, &steps};
        for (;;)
            co_await NextFrame{};
    };
    auto parent = [&]() -> Routine {
        int steps = 0;
        ReportOnFree freed{&log, "parent", &steps};
        co_await child(steps);
    };
    RoutineHandle h = host.StartRoutine(parent());
    engine.RunFrames(2);
    host.StopRoutine(h);
    // Checked without running a frame in between: StopRoutine frees both frames before it returns.
    // The 1 is the write made by the child's destructor.
    EXPECT_EQ(log, (std::vector<std::string>{"parent freed after 1"}));
    EXPECT_EQ(engine.Routines().Count(), 0u);
    engine.RunFrames(2);
}

// A behaviour whose routine reads the behaviour itself when its frame goes.
struct Blinker : Behaviour {
    std::string label = "blink";
    // Has to be set before a routine starts or the component is destroyed, as it is used without a
    // null check.
    std::vector<std::string>* log = nullptr;
    std::function<void(Blinker&)> onUpdate;
    std::function<void(Blinker&)> onDestroy;

    struct ReadOnExit {
        Blinker* self;
        // Reads two members of the component, so the routine's frame must be destroyed while the
        // component still exists.
        ~ReadOnExit() { self->log->push_back(self->label + " released"); }
    };
    // The function is taken by value, so the routine's frame holds its own copy for every later
    // round of the loop.
    Routine Loop(std::function<Routine()> wait) {
        ReadOnExit exit{this};
        for (;;) {
            co_await wait();
            log->push_back(label + " step");
        }
    }
    void Update() override {
        if (onUpdate) onUpdate(*this);
    }
    void OnDestroy() override {
        log->push_back("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
};

// These overloads wrap each kind of wait in a Routine, so one table of functions can hold them
// all. Loop then also has a child routine pending whenever it is waiting.
Routine Await(NextFrame w) {
    co_await w;
}
Routine Await(EndOfFrame w) {
    co_await w;
}
Routine Await(NextFixedStep w) {
    co_await w;
}
Routine Await(WaitSeconds w) {
    co_await w;
}

// Runs 16 combinations: four waits, two ways of removal, with and without a restart from the
// destroy hook. In each, the routine must take no further step once its component is marked, and
// its frame must go before the component's memory does.
TEST_F(RoutineSafetyTest, AComponentDestroyedOnItsOwnStopsItsRoutinesBeforeItsMemoryGoes) {
    struct Wait {
        const char* name;
        std::function<Routine()> wait;
    } waits[] = {
        {"next frame", [] { return Await(NextFrame{}); }},
        {"end of frame", [] { return Await(EndOfFrame{}); }},
        {"fixed step", [] { return Await(NextFixedStep{}); }},
        {"seconds", [] { return Await(WaitSeconds{0.01f}); }},
    };
    struct Way {
        const char* name;
        std::function<void(Blinker&)> destroy;
    } ways[] = {
        {"Component::Destroy", [](Blinker& b) { b.Destroy(); }},
        {"RemoveComponent", [](Blinker& b) { b.Owner().RemoveComponent(b); }},
    };
    for (auto& w : waits) {
        for (auto& way : ways) {
            for (bool restart : {false, true}) {
                SCOPED_TRACE(std::string(w.name) + ", " + way.name +
                             (restart ? ", restarted by its destroy hook" : ""));
                std::vector<std::string> log;
                auto& b = host.AddComponent<Blinker>();
                b.log = &log;
                ObjectRef<Blinker> ref(&b);
                // Destroyed from its own update, so the routine steps of the same frame come
                // between the mark and the removal.
                const int64_t at = Time::FrameCount() + 3;
                b.onUpdate = [&, at](Blinker& self) {
                    // Acts in a single frame, the third from here. The remaining frames of the run
                    // would expose a routine that lived on.
                    if (Time::FrameCount() != at) return;
                    way.destroy(self);
                    // Still runs inside the component's own update, so both ways of removal have
                    // to wait until later in the frame.
                    log.push_back("marked");
                };
                // Starts a routine on a component that is already being destroyed. It must not be
                // left behind when the component goes.
                if (restart)
                    b.onDestroy = [&](Blinker& self) { self.StartRoutine(self.Loop(w.wait)); };
                b.StartRoutine(b.Loop(w.wait));
                engine.RunFrames(6);
                EXPECT_FALSE(ref);
                auto marked = std::find(log.begin(), log.end(), "marked");
                // Stops the test here if the mark is missing, because the next line steps past it.
                ASSERT_NE(marked, log.end());
                std::vector<std::string> after(marked + 1, log.end());
                // Sorted because the order of the destroy hook and the release is left open.
                std::sort(after.begin(), after.end());
                // No "blink step" may follow the mark. The same two entries are expected with a
                // restart, so the new routine's body must not run: its own guard would add a
                // second release.
                EXPECT_EQ(after, (std::vector<std::string>{"OnDestroy", "blink released"}));
                EXPECT_EQ(engine.Routines().Count(), 0u);
            }
        }
    }
}

struct Ticker : Behaviour {
    std::string name;
    std::map<std::string, int>* ticks = nullptr;
    // Taken by value, as the name has to outlive the call and stay in the routine's frame.
    Routine Tick(std::string what) {
        for (;;) {
            ++(*ticks)[what];
            co_await NextFrame{};
        }
    }
    // Puts the ticking in a child, so stopping this routine has to stop the one it awaits as well.
    Routine Nested() { co_await Tick(name + " child"); }
};

TEST_F(RoutineSafetyTest, ABehaviourStopsOnlyItsOwnRoutinesTheObjectStopsAll) {
    std::map<std::string, int> ticks;
    auto& a = host.AddComponent<Ticker>();
    auto& b = host.AddComponent<Ticker>();
    a.name = "a", b.name = "b";
    a.ticks = b.ticks = &ticks;
    a.StartRoutine(a.Tick("a"));
    a.StartRoutine(a.Nested());
    b.StartRoutine(b.Tick("b"));
    // Runs code of a but is started through the host, so it belongs to the host and
    // a.StopAllRoutines leaves it alone.
    host.StartRoutine(a.Tick("hosted"));
    engine.RunFrames(2);
    a.StopAllRoutines();
    engine.RunFrames(2);
    // One tick at the start and one per frame give 3 after two frames. The routines of a end
    // there, and the others go on for two more frames to 5.
    EXPECT_EQ(ticks,
              (std::map<std::string, int>{{"a", 3}, {"a child", 3}, {"b", 5}, {"hosted", 5}}));
    host.StopAllRoutines();
    engine.RunFrames(2);
    EXPECT_EQ(ticks["b"], 5);
    EXPECT_EQ(ticks["hosted"], 5);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineSafetyTest, APredicateThatDeactivatesItsOwnHostEndsTheRoutine) {
    int after = 0;
    auto r = [&]() -> Routine {
        // The predicate is part of the suspended routine's frame, so that frame must not be freed
        // while the predicate is still running.
        co_await WaitUntil{[&] {
            if (Time::FrameCount() < 2) return false;
            host.SetActive(false);
            // Reports the wait as over, but the host was deactivated just before. The stop must
            // win, so the routine does not resume and after stays 0.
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
