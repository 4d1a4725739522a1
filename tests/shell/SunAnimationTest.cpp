/*
 * Checks the sun's growth, pulse and turning frame by frame, then the component that shows it. The
 * step tests call SunAnimationStep on a bare object and own the state it carries between frames:
 * two phase flags and a frame counter. The last test goes through Activate and Deactivate in a
 * full shell, where the counter is shared and has to be reset.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ShellTestEnv.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "shell/SunAnimation.h"

namespace {

struct SunRun {
    float frameTime;
    // Scale grows by 2 a second, so full size takes 30 frames of 1/60 s or 15 of 1/30 s; one more
    // is expected before the pulse.
    int growFrames; // frames until the pulse starts
};

class SunStep : public ::testing::TestWithParam<SunRun> {};

TEST_P(SunStep, GrowsInHalfASecondThenPulsesWithAFixedPeriodInFrames) {
    const SunRun r = GetParam();
    engine::Engine e;
    auto& sun = engine::SceneObject::Create("sun");
    sun.GetTransform().SetLocalScale({0, 0, 0});
    bool enlarging = true, bouncing = false;
    int frame = 0, grew = 0;
    // The cap ends the loop if the pulse never starts, and the count check then fails.
    while (!bouncing && grew < 100) {
        SunAnimationStep(sun.GetTransform(), enlarging, bouncing, frame, r.frameTime);
        ++grew;
    }
    EXPECT_NEAR(grew, r.growFrames, 1);
    int lo = 0, hi = 0;
    float sMin = 2, sMax = 0;
    std::vector<int> frames;
    for (int i = 0; i < 480; ++i) {
        SunAnimationStep(sun.GetTransform(), enlarging, bouncing, frame, r.frameTime);
        lo = std::min(lo, frame), hi = std::max(hi, frame);
        sMin = std::min(sMin, sun.GetTransform().LocalScale().x);
        sMax = std::max(sMax, sun.GetTransform().LocalScale().x);
        frames.push_back(frame);
    }
    EXPECT_EQ(lo, -40);
    EXPECT_EQ(hi, 40);
    // The pulse's scale is 1 + frame / 480, so it swings between about 0.917 and 1.083.
    EXPECT_NEAR(sMin, 1 - 40.f / 480, 1e-5);
    EXPECT_NEAR(sMax, 1 + 40.f / 480, 1e-5);
    // From -40 to 40 and back is 80 + 80 = 160 frames.
    for (int i = 0; i + 160 < int(frames.size()); ++i)
        ASSERT_EQ(frames[i], frames[i + 160]) << i;
}

// At 30 frames per second growth still takes half a second; the pulse keeps its frame count.
INSTANTIATE_TEST_SUITE_P(Shell, SunStep,
                         ::testing::Values(SunRun{1 / 60.f, 31}, SunRun{1 / 30.f, 16}));

TEST(SunStep, TurnsAFixedAngleEveryFrame) {
    engine::Engine e;
    auto& sun = engine::SceneObject::Create("sun");
    bool enlarging = true, bouncing = true;
    int frame = 0;
    for (int i = 0; i < 60; ++i)
        SunAnimationStep(sun.GetTransform(), enlarging, bouncing, frame, 1 / 60.f);
    // 45 degrees over 60 frames is 0.75 a frame.
    EXPECT_NEAR(sun.GetTransform().LocalEulerAngles().z, 45, 1e-2);
}

TEST(SunAnimation, ActivateShowsItAtThePointAndDeactivateStopsIt) {
    ShellTestEnv env;
    env.Start();
    SunAnimation& sun = *SunAnimation::Instance();
    EXPECT_FALSE(sun.Enabled());
    // A leftover count, to show that Activate starts again from 0.
    SunAnimation::Frame() = 17;
    SunAnimation::Activate({100, 200});
    EXPECT_TRUE(sun.Enabled() && sun.canvas->Enabled());
    EXPECT_EQ(sun.canvas->sortingOrder, -1);
    EXPECT_EQ(engine::ui::RectTransform::Of(sun.Owner()).AnchoredPosition(),
              engine::Vec2(100, 200));
    EXPECT_EQ(SunAnimation::Frame(), 0);
    env.engine->RunFrames(10);
    EXPECT_NEAR(sun.GetTransform().LocalScale().x, 10 * 2 / 60.f, 1e-4);
    SunAnimation::Deactivate();
    EXPECT_FALSE(sun.Enabled() || sun.canvas->Enabled());
    EXPECT_EQ(sun.GetTransform().LocalScale().x, 0);
}

} // namespace
