/*
 * Checks how long a listener stays in a ListenerList and what ends it: a Subscription that is
 * dropped or reset, or the removal of the object or component that owns it. Each test adds
 * callbacks that record their calls, runs them through ForEach, ends some of them and runs the
 * list again. The tests with owners need an engine, because owned listeners end with the frame's
 * removals or with a scene change.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Listeners.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"

using namespace engine;

namespace {

TEST(Subscription, DroppingItRemovesTheListenerAndMovingItKeepsIt) {
    ListenerList<int> list;
    std::vector<int> seen;
    std::optional<Subscription> kept;
    {
        Subscription first = list.Subscribe([&](int v) { seen.push_back(v); });
        // Records the negated value, so a call that should not happen would show up as -1.
        Subscription gone = list.Subscribe([&](int v) { seen.push_back(-v); });
        // The move hands over the duty to unsubscribe. Otherwise the destructor of first, at the
        // end of this block, would remove the listener that kept still stands for.
        kept.emplace(std::move(first));
        EXPECT_FALSE(first.Active());
        EXPECT_TRUE(kept->Active());
    }
    list.ForEach([](const auto& fn) { fn(1); });
    EXPECT_EQ(seen, std::vector<int>{1});
    kept->Reset();
    list.ForEach([](const auto& fn) { fn(2); });
    EXPECT_EQ(seen, std::vector<int>{1});
    EXPECT_EQ(list.Count(), 0u);
}

TEST(Subscription, OneThatOutlivesItsListDoesNothing) {
    Subscription late;
    {
        // Held by pointer in an inner block, so the list dies while the subscription lives on.
        auto list = std::make_unique<ListenerList<>>();
        late = list->Subscribe([] {});
        EXPECT_TRUE(late.Active());
    }
    EXPECT_FALSE(late.Active());
    late.Reset(); // the list is gone: nothing to touch
    Subscription assignedOver = std::move(late);
    EXPECT_FALSE(assignedOver.Active());
}

TEST(Subscription, AListenerDroppedWhileTheListIsCalledIsNotCalledAfterwards) {
    ListenerList<> list;
    std::vector<std::string> calls;
    Subscription second, added;
    Subscription first = list.Subscribe([&] {
        calls.push_back("first");
        // The second listener is later in the list and has not been reached yet, so the running
        // pass must skip it although it was there when the pass began.
        second.Reset(); // say its owner went away during this call
        // A listener added during a pass waits for the next pass, so "added" is missing from the
        // first check.
        added = list.Subscribe([&] { calls.push_back("added"); });
    });
    second = list.Subscribe([&] { calls.push_back("second"); });
    list.ForEach([](const auto& fn) { fn(); });
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    // Dropped before the second pass, or it would run again and replace the added listener with a
    // new one.
    first.Reset();
    list.ForEach([](const auto& fn) { fn(); });
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

class OwnedListener : public ::testing::Test {
  protected:
    Engine engine{EngineConfig{}};
};

struct Marker : Behaviour {};

TEST_F(OwnedListener, EndsWithItsObjectOrWithItsComponentAlone) {
    ListenerList<> list;
    int objectCalls = 0, componentCalls = 0, plainCalls = 0;
    SceneObject& object = SceneObject::Create("object");
    SceneObject& holder = SceneObject::Create("holder");
    Marker& marker = holder.AddComponent<Marker>();
    // Wakes the new objects without running a frame.
    engine.GetWorld().AwakePending();
    list.Add(object, [&] { ++objectCalls; });
    list.Add(marker, [&] { ++componentCalls; });
    list.Add([&] { ++plainCalls; });
    list.ForEach([](const auto& fn) { fn(); });

    object.Destroy();
    marker.Destroy();
    engine.Step(); // both are removed at the end of the frame
    ASSERT_NE(engine.GetWorld().FindByName("holder"), nullptr);
    // Only the listener without an owner is left. The holder is still alive, so the marker's
    // listener ended with the component and not with its object.
    EXPECT_EQ(list.Count(), 1u);
    list.ForEach([](const auto& fn) { fn(); });
    EXPECT_EQ(objectCalls, 1);
    EXPECT_EQ(componentCalls, 1);
    EXPECT_EQ(plainCalls, 2);
}

TEST_F(OwnedListener, ASceneLoadListenerOfASceneObjectEndsWithItsScene) {
    std::vector<std::string> heard;
    engine.GetScenes().Register("Level", [&] {
        SceneObject& listener = SceneObject::Create("listener");
        // Added while the scene is being built, yet it hears of that same load, since listeners
        // are told after the builder has run.
        engine.GetScenes().AddLoadedListener(
            listener, [&](const std::string& name) { heard.push_back("listener saw " + name); });
    });
    engine.GetScenes().Register("Other", [] {});
    // The subscription has to stay in a variable, as dropping it would end the listening. It was
    // added before the first load, so it is called ahead of the scene's own listener.
    const Subscription watching = engine.GetScenes().AddLoadedListener(
        [&](const std::string& name) { heard.push_back(name); });
    engine.GetScenes().LoadNow("Level");
    engine.GetScenes().LoadNow("Other");
    engine.GetScenes().LoadNow("Other");
    // The listener of the first Level was destroyed with it; it never hears another load.
    EXPECT_EQ(heard, (std::vector<std::string>{"Level", "listener saw Level", "Other", "Other"}));
}

} // namespace
