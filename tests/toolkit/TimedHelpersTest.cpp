/*
 * Checks routines that act after a delay or over time, and the component that sets the frame rate.
 * host runs the routines and target is what they change, so target can be destroyed while a
 * routine goes on. Timing is checked in frames, 60 to a real second.
 */
#include <gtest/gtest.h>

#include "ToolkitTest.h"
#include "toolkit/ExtensionMethods.h"
#include "toolkit/FPSController.h"

using namespace ExtensionMethods;

namespace {

class TimedHelpersTest : public toolkit_test::EngineTest {
  protected:
    engine::SceneObject& host = Make("host");
    engine::SceneObject& target = Make("target");
};

TEST_F(TimedHelpersTest, SetActiveWithTimerWaitsRealTime) {
    engine.Step();
    // Game time stands still, so only real time can end the wait: 30 frames after frame 1, at
    // frame 31.
    engine::Time::SetTimeScale(0);
    host.StartRoutine(SetActiveWithTimer(target, false, 0.5f));
    StepTo(30);
    EXPECT_TRUE(target.ActiveSelf());
    engine.Step();
    EXPECT_FALSE(target.ActiveSelf());
}

TEST_F(TimedHelpersTest, ExecuteWithTimerWaitsGameTime) {
    engine.Step();
    engine::Time::SetTimeScale(0.5f);
    int64_t ranAt = -1;
    host.StartRoutine(executeWithTimer([&] { ranAt = Frame(); }, 0.5f));
    StepTo(100);
    EXPECT_EQ(ranAt, 61); // one real second at half speed
}

TEST_F(TimedHelpersTest, ScaleOverTimeBlendsAtEachEndOfFrameThenSetsTheTarget) {
    engine.Step();
    int64_t doneAt = -1;
    host.StartRoutine(
        scaleOverTimeRoutine(target.GetTransform(), {3, 3, 3}, 0.5f, [&] { doneAt = Frame(); }));
    EXPECT_EQ(target.GetTransform().LocalScale().x, 1.f); // nothing before the end of frame
    engine.Step();
    EXPECT_NEAR(target.GetTransform().LocalScale().x, 1.f + 2.f * 1.f / 30.f, 1e-5f);
    // 14 of 30 frames have passed since frame 1: 1 + 2 * 14 / 30 is about 1.93.
    StepTo(15);
    EXPECT_NEAR(target.GetTransform().LocalScale().x, 1.f + 2.f * 14.f / 30.f, 1e-5f);
    StepTo(30);
    EXPECT_EQ(doneAt, -1);
    engine.Step();
    EXPECT_EQ(doneAt, 31);
    EXPECT_EQ(target.GetTransform().LocalScale(), (engine::Vec3{3, 3, 3}));
}

TEST_F(TimedHelpersTest, ZeroTimeSetsTheTargetAtTheFirstEndOfFrame) {
    int64_t doneAt = -1;
    engine.Step();
    host.StartRoutine(
        scaleOverTimeRoutine(target.GetTransform(), {2, 2, 2}, -1.f, [&] { doneAt = Frame(); }));
    // A negative time acts like zero: the first end of frame after the start is that of frame 2.
    engine.Step();
    EXPECT_EQ(doneAt, 2);
    EXPECT_EQ(target.GetTransform().LocalScale(), (engine::Vec3{2, 2, 2}));
}

TEST_F(TimedHelpersTest, ADestroyedTargetIsSkippedAndTheCallbackStillRuns) {
    bool done = false;
    host.StartRoutine(
        scaleOverTimeRoutine(target.GetTransform(), {2, 2, 2}, 0.2f, [&] { done = true; }));
    engine.Step();
    // The routine keeps running on host; 0.2 s is 12 frames, well within the 30.
    target.Destroy();
    StepTo(30);
    EXPECT_TRUE(done);
}

} // namespace

namespace {

TEST_F(TimedHelpersTest, FPSControllerFixesSixtyFramesWithoutVerticalSync) {
    // Values unlike the expected ones, so the assertions show that adding the component changes
    // both.
    engine::Application::SetVSyncCount(1);
    engine::Application::SetTargetFrameRate(30);
    auto& fps = host.AddComponent<FPSController>();
    EXPECT_EQ(engine::Application::VSyncCount(), 0);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    // A marker value: a second enabling that applied the settings would put 60 back.
    engine::Application::SetTargetFrameRate(20);
    host.SetActive(false);
    host.SetActive(true); // only the first enabling applies the settings
    EXPECT_EQ(engine::Application::TargetFrameRate(), 20);
    fps.switchToHigh();
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
}

} // namespace
