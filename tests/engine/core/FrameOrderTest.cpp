// The frame order written at the top of Engine.cpp, step by step, with recording systems of
// every phase and recording behaviours and routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

struct RecordingSystem : EngineSystem {
    RecordingSystem(std::string n, SystemPhase p, Log& l) : name(std::move(n)), phase(p), log(&l) {}
    std::string name;
    SystemPhase phase;
    Log* log;
    std::function<void()> onInput, onEndOfFrame, onObjectRemoved, onShutdown;

    SystemPhase Phase() const override { return phase; }
    void OnInput() override { Note("OnInput", onInput); }
    void OnFixedStep(float) override { Note("OnFixedStep", {}); }
    void OnDraw() override { Note("OnDraw", {}); }
    void OnEndOfFrame() override { Note("OnEndOfFrame", onEndOfFrame); }
    void OnObjectRemoved(SceneObject& o) override {
        Note("OnObjectRemoved(" + o.Name() + ")", onObjectRemoved);
    }
    void OnShutdown() override { Note("OnShutdown", onShutdown); }
    void Note(const std::string& hook, const std::function<void()>& then) {
        log->push_back(name + "." + hook);
        if (then) then();
    }
};

struct Recorder : Behaviour {
    Recorder(std::string n, Log& l) : name(std::move(n)), log(&l) {}
    std::string name;
    Log* log;
    std::function<void()> onUpdate;

    void Note(const char* hook) { log->push_back(name + "." + hook); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// Hook names of every system in the order the frame must call them: by phase, then by add
// order within a phase (the two service systems).
const char* const kInHookOrder[] = {"input",   "ui",         "network",    "physics",
                                    "drawing", "services.a", "services.b", "persistence"};

Log Each(const std::string& hook) {
    Log out;
    for (const char* name : kInHookOrder)
        out.push_back(std::string(name) + "." + hook);
    return out;
}

Log Join(std::initializer_list<Log> parts) {
    Log out;
    for (const Log& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

Log Take(Log& log) {
    return std::exchange(log, {});
}

TEST(FrameOrderTest, EveryStepOfTheFrameRunsInTheWrittenOrder) {
    Log log;
    Engine engine{EngineConfig{}};
    // Added out of order on purpose: the phase decides, not the add order.
    struct Added {
        const char* name;
        SystemPhase phase;
    } added[] = {
        {"persistence", SystemPhase::Persistence},
        {"drawing", SystemPhase::Drawing},
        {"services.a", SystemPhase::Services},
        {"input", SystemPhase::Input},
        {"physics", SystemPhase::Physics},
        {"services.b", SystemPhase::Services},
        {"ui", SystemPhase::UI},
        {"network", SystemPhase::Network},
    };
    RecordingSystem* input = nullptr;
    for (auto& a : added) {
        auto& s = engine.AddSystem(std::make_unique<RecordingSystem>(a.name, a.phase, log));
        if (a.phase == SystemPhase::Input) input = &s;
    }

    auto& a = SceneObject::Create("a");
    a.SetPersistent(true);
    auto& ra = a.AddComponent<Recorder>("a", log);
    auto& c = SceneObject::Create("c");
    c.AddComponent<Recorder>("c", log);
    engine.GetScenes().Register("next", [&] {
        log.push_back("scene.build");
        SceneObject::Create("d").AddComponent<Recorder>("d", log);
    });
    // The first frame's input creates an object; the clock has not moved yet.
    input->onInput = [&] {
        if (Time::FrameCount() != 0) return;
        log.push_back("clock@0");
        SceneObject::Create("b", &a).AddComponent<Recorder>("b", log);
    };
    bool armed = false;
    ra.onUpdate = [&] {
        if (Time::FrameCount() != 1) return;
        log.push_back("clock@1");
        armed = true; // the predicate routine sees what Update did
    };

    auto fixed = [&]() -> Routine {
        for (;;) {
            co_await NextFixedStep{};
            log.push_back("routine.fixed");
        }
    };
    auto frame = [&]() -> Routine {
        co_await NextFrame{};
        log.push_back("routine.frame");
    };
    auto seconds = [&]() -> Routine {
        co_await WaitSeconds{0.01f};
        log.push_back("routine.seconds");
    };
    auto predicate = [&]() -> Routine {
        co_await WaitUntil{[&] { return armed; }};
        log.push_back("routine.predicate");
    };
    auto end = [&]() -> Routine {
        co_await EndOfFrame{};
        log.push_back("routine.end");
        c.Destroy();
        Scenes::Load("next");
    };
    struct NoteOnRelease {
        Log* log;
        ~NoteOnRelease() { log->push_back("c.routine released"); }
    };
    auto held = [&]() -> Routine {
        NoteOnRelease note{&log};
        for (;;)
            co_await NextFrame{};
    };
    a.StartRoutine(fixed()); // runs for the whole test
    c.StartRoutine(held());  // ends with c, which goes in step 9 of the first frame
    a.StartRoutine(frame());
    a.StartRoutine(seconds());
    a.StartRoutine(predicate());
    a.StartRoutine(end());
    ASSERT_TRUE(log.empty());

    // Frame 1 (1/60 s): no fixed step is due yet.
    engine.Step();
    const Log inputs = Each("OnInput");
    EXPECT_EQ(Take(log), Join({{"a.Awake", "a.OnEnable", "c.Awake", "c.OnEnable"}, // 0
                               {"input.OnInput", "clock@0"},                       // 1
                               Log(inputs.begin() + 1, inputs.end()),
                               {"b.Awake", "b.OnEnable"}, // 4
                               {"a.Start", "c.Start", "b.Start"},
                               {"a.Update", "clock@1", "c.Update", "b.Update"},
                               {"routine.frame", "routine.seconds", "routine.predicate"}, // 5
                               {"a.LateUpdate", "c.LateUpdate", "b.LateUpdate"},          // 6
                               Each("OnDraw"),                                            // 7
                               {"routine.end"},                                           // 8
                               {"c.OnDisable", "c.OnDestroy", "c.routine released"},      // 9
                               Each("OnObjectRemoved(c)"),
                               {"scene.build", "d.Awake", "d.OnEnable"},
                               Each("OnEndOfFrame")}));

    // Frame 2 (2/60 s): one fixed step; the behaviour built by the load starts in it.
    engine.Step();
    const Log fixedStepTail = Join({Each("OnFixedStep"), {"routine.fixed"}});
    EXPECT_EQ(Take(log), Join({Each("OnInput"),
                               {"a.FixedUpdate", "b.FixedUpdate", "d.Start", "d.FixedUpdate"},
                               fixedStepTail,
                               {"a.Update", "b.Update", "d.Update"},
                               {"a.LateUpdate", "b.LateUpdate", "d.LateUpdate"},
                               Each("OnDraw"),
                               Each("OnEndOfFrame")}));

    // Frame 3 at double speed: two fixed steps, each complete before the next.
    Time::SetTimeScale(2);
    engine.Step();
    const Log step = Join({{"a.FixedUpdate", "b.FixedUpdate", "d.FixedUpdate"}, fixedStepTail});
    EXPECT_EQ(Take(log), Join({Each("OnInput"),
                               step,
                               step,
                               {"a.Update", "b.Update", "d.Update"},
                               {"a.LateUpdate", "b.LateUpdate", "d.LateUpdate"},
                               Each("OnDraw"),
                               Each("OnEndOfFrame")}));
}

// A system of its own type, so GetSystem can look for it.
struct LateSystem : RecordingSystem {
    using RecordingSystem::RecordingSystem;
};

TEST(FrameOrderTest, ASystemAddedFromAHookIsFoundAtOnceAndJoinsAtTheNextFrame) {
    struct Hooks {
        Engine& engine;
        RecordingSystem& first;
        Log& log;
        std::function<void()> add; // adds the late system when called in frame 2
    };
    struct Case {
        const char* name;
        std::function<void(Hooks&)> arrange;
        bool loadBetweenFrames = false;
    } cases[] = {
        {"an Update hook",
         [](Hooks& h) {
             SceneObject::Create("o").AddComponent<Recorder>("o", h.log).onUpdate = h.add;
         }},
        {"a routine",
         [](Hooks& h) {
             auto r = [](std::function<void()> add) -> Routine {
                 for (;;) {
                     co_await NextFrame{};
                     add();
                 }
             };
             SceneObject::Create("o").StartRoutine(r(h.add));
         }},
        {"another system's OnInput", [](Hooks& h) { h.first.onInput = h.add; }},
        {"another system's OnEndOfFrame", [](Hooks& h) { h.first.onEndOfFrame = h.add; }},
        {"a removal hook of a scene load between frames",
         [](Hooks& h) {
             SceneObject::Create("o");
             h.engine.GetScenes().Register("empty", [] {});
             h.first.onObjectRemoved = h.add;
         },
         true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        Engine engine{EngineConfig{}};
        // Two systems fill the list to its capacity: an insertion while a hook walks it would
        // move it away under the walk.
        auto& first =
            engine.AddSystem(std::make_unique<RecordingSystem>("first", SystemPhase::Physics, log));
        engine.AddSystem(std::make_unique<RecordingSystem>("second", SystemPhase::Drawing, log));
        int frame = 0;
        LateSystem* late = nullptr;
        Hooks hooks{engine, first, log, [&] {
                        if (frame != 2 || late) return;
                        late = &engine.AddSystem(
                            std::make_unique<LateSystem>("late", SystemPhase::Input, log));
                        EXPECT_EQ(engine.GetSystem<LateSystem>(), late);
                        log.push_back("added");
                    }};
        c.arrange(hooks);
        for (frame = 1; frame <= 2; ++frame) {
            if (frame == 2) log.clear();
            engine.Step();
        }
        frame = 2;
        if (c.loadBetweenFrames) engine.GetScenes().LoadNow("empty");
        ASSERT_NE(late, nullptr);
        // The walk that was running went on over the systems already there; the new one got
        // nothing in frame 2.
        for (const char* hook : {"second.OnInput", "second.OnDraw", "second.OnEndOfFrame"})
            EXPECT_EQ(std::count(log.begin(), log.end(), hook), 1) << hook;
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [](const std::string& e) { return e.rfind("late.", 0) == 0; }),
                  0);
        log.clear();
        frame = 3;
        engine.Step();
        // Its phase puts it first from the next frame on.
        ASSERT_GE(log.size(), 3u);
        EXPECT_EQ(Log(log.begin(), log.begin() + 3),
                  (Log{"late.OnInput", "first.OnInput", "second.OnInput"}));
    }
}

} // namespace
