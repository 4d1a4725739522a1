/*
 * Drives moves, colour fades, countdowns and fill or scale helpers over real scene objects and
 * reads the UI components back at chosen frames. The clock is virtual at 60 frames a second, so
 * results are exact: a 0.5 s animation lasts 30 frames, and one begun in frame 1 is half done at
 * frame 16. Most tests step once first to make frame 1 their baseline, start the animation, then
 * step to a frame and compare. Moves run on the host from the base fixture, while colour fades
 * need the ColorManager object made here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitTest.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "toolkit/ColorLerp.h"
#include "toolkit/ColorManager.h"
#include "toolkit/ExtensionMethods.h"
#include "toolkit/Move.h"

using engine::Vec2;
using engine::ui::RectTransform;

namespace {

// Members are built in declaration order after the base fixture, so the engine exists before any
// object is made, and the panel exists before the element that takes it as parent. Keep that order
// when adding members, since each initialiser uses the ones above it.
class UiToolkitTest : public toolkit_test::MovesTest {
  protected:
    engine::SceneObject& colorHost = Make("ColorManager");
    ColorManager& colors = colorHost.AddComponent<ColorManager>();
    engine::SceneObject& panel = Make("panel");
    RectTransform& rect = RectTransform::Of(panel);
    engine::SceneObject& element = Make("element", &panel);
    engine::ui::Image& image = element.AddComponent<engine::ui::Image>();
    engine::ui::Text& text = element.AddComponent<engine::ui::Text>();
    RectTransform& elementRect = RectTransform::Of(element);
};

TEST_F(UiToolkitTest, AnchoredMovesAnimateTheRectangleLinearly) {
    elementRect.SetAnchoredPosition({0, 0});
    engine.Step();
    auto m = Move::Create(element);
    m->moveType = MoveType::ANCHORED;
    m->rect.endPosition = {100, -40};
    m->rect.endAnchMin = {0, 0};
    m->rect.endAnchMax = {1, 1};
    m->rect.endSize = {0, 0};
    m->rect.endPivot = {0, 1};
    m->curveX = [](float) { return 0.f; }; // the 3D curves do not shape rectangles
    m->animTime = 0.5f;
    m->run();
    // With every end value set, run() must have marked all five rectangle properties for
    // animation.
    EXPECT_TRUE(m->anchPos && m->anchMin && m->anchMax && m->size && m->pivot);
    StepTo(16);
    // Fifteen of 30 frames have passed, so each value is midway. The size goes from 100 to 0 and
    // shows 50; the pivot goes from (0.5, 0.5) to (0, 1) and shows (0.25, 0.75).
    EXPECT_EQ(elementRect.AnchoredPosition(), (Vec2{50, -20}));
    EXPECT_EQ(elementRect.AnchorMin(), (Vec2{0.25f, 0.25f}));
    EXPECT_EQ(elementRect.AnchorMax(), (Vec2{0.75f, 0.75f}));
    EXPECT_EQ(elementRect.SizeDelta(), (Vec2{50, 50}));
    EXPECT_EQ(elementRect.Pivot(), (Vec2{0.25f, 0.75f}));
    // Frame 40 is past the end at frame 31, so this also shows that the end values hold.
    StepTo(40);
    EXPECT_EQ(elementRect.AnchoredPosition(), (Vec2{100, -40}));
    EXPECT_EQ(elementRect.SizeDelta(), (Vec2{0, 0}));
}

TEST_F(UiToolkitTest, OnlyAnchoredMovesWriteTheAnchoredPosition) {
    engine.Step();
    auto m = Move::Create(element);
    m->moveType = MoveType::LOCAL;
    m->rect.endPosition = {100, 0};
    m->rect.endSize = {200, 100};
    m->animTime = 0.5f;
    m->run();
    StepTo(40);
    // A LOCAL move ignores the rectangle's end position but still animates its size.
    EXPECT_EQ(elementRect.AnchoredPosition(), (Vec2{0, 0}));
    EXPECT_EQ(elementRect.SizeDelta(), (Vec2{200, 100}));
}

TEST_F(UiToolkitTest, AnchoredMovesRefreshTheirStartFromTheRectangle) {
    engine.Step();
    auto m = Move::Create(element); // built at (0, 0)
    m->moveType = MoveType::ANCHORED;
    m->rect.endPosition = {100, 0};
    m->animTime = 0.5f;
    elementRect.SetAnchoredPosition({60, 0});
    m->run();
    StepTo(16);
    // Halfway from 60 to 100 is 80. A start kept from creation, at 0, would give 50 instead.
    EXPECT_FLOAT_EQ(elementRect.AnchoredPosition().x, 80.f);
}

TEST_F(UiToolkitTest, ColorLerpStartsTheFrameAfterRunAndEndsWithItsCallback) {
    image.color = {1, 1, 1, 1};
    engine.Step();
    ColorLerp fade(image);
    fade.start = {1, 1, 1, 0};
    fade.end = {1, 1, 1, 0.5f};
    fade.animTime = 0.5f;
    int64_t calledAt = -1;
    fade.callBack = [&] { calledAt = Frame(); };
    ASSERT_TRUE(fade.run().IsValid());
    EXPECT_FALSE(fade.curving);
    EXPECT_EQ(image.color.a, 1.f); // nothing in the frame of run
    engine.Step();
    EXPECT_EQ(image.color.a, 0.f); // the start from the next frame on
    StepTo(17);
    EXPECT_NEAR(image.color.a, 0.25f, 1e-5f);
    StepTo(60);
    EXPECT_EQ(image.color.a, 0.5f);
    // Run in frame 1, the fade writes its start in frame 2, is halfway 15 frames later at 17, and
    // calls back at 33, after the last write.
    EXPECT_EQ(calledAt, 33);
}

TEST_F(UiToolkitTest, ColorLerpCurvesClampAndSurviveADestroyedTarget) {
    engine.Step();
    ColorLerp fade(text);
    fade.start = {0, 0, 0, 1};
    fade.end = {1, 1, 1, 1};
    fade.animTime = 0.5f;
    fade.curve = [](float a) { return a * 4.f; }; // overshoots; colours stay in 0..1
    bool called = false;
    fade.callBack = [&] { called = true; };
    fade.run();
    EXPECT_TRUE(fade.curving);
    // Ten frames after the first write the progress is 10/30, which the curve turns into about
    // 1.33; the colour shows 1.
    StepTo(12);
    EXPECT_EQ(text.color.r, 1.f);
    // The text goes away with its object in mid-fade, yet the callback must still come, so code
    // waiting on it is not left hanging.
    element.Destroy();
    StepTo(60);
    EXPECT_TRUE(called);

    // With the ColorManager's object gone there is nothing to run a fade on, so run() returns an
    // invalid handle and logs an error.
    colorHost.Destroy();
    engine.Step();
    engine::LogCapture log;
    ColorLerp orphan(Make("other").AddComponent<engine::ui::Image>());
    EXPECT_FALSE(orphan.run().IsValid());
    EXPECT_TRUE(log.Contains("no host", engine::LogLevel::Error));
}

TEST_F(UiToolkitTest, FadeGroupRunsFromThePresentAlpha) {
    auto& group = panel.AddComponent<engine::ui::CanvasGroup>();
    group.alpha = 0.8f;
    engine.Step();
    ColorManager::fadeGroup(group, 0.f, 0.5f, 0.f);
    EXPECT_FLOAT_EQ(group.alpha, 0.8f); // t = 0 writes the start at once
    StepTo(16);
    // Half of the way from 0.8 to 0 is 0.4; the start is the alpha found at the call, not 1.
    EXPECT_NEAR(group.alpha, 0.4f, 1e-5f);
    StepTo(40);
    EXPECT_EQ(group.alpha, 0.f);
}

TEST_F(UiToolkitTest, CountdownShowsEachSecondAndCallsBackAtZero) {
    engine.Step();
    std::vector<std::string> shown;
    int64_t doneAt = -1;
    colorHost.StartRoutine(
        ExtensionMethods::countdownTime(text, "00", 3, [&] { doneAt = Frame(); }));
    // Read before any step, so the first number must already be written when the routine starts.
    shown.push_back(text.text);
    // The countdown needs 180 frames; the bound of 200 ends the loop if the callback never comes.
    for (int i = 0; i < 200 && doneAt < 0; ++i) {
        engine.Step();
        if (text.text != shown.back()) shown.push_back(text.text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"03", "02", "01", "00"}));
    // Three seconds of 60 frames, counted from frame 1, end at frame 181.
    EXPECT_EQ(doneAt, 1 + 3 * 60);
}

TEST_F(UiToolkitTest, FillColourAndScaleHelpers) {
    image.fillAmount = 0.2f;
    engine.Step();
    colorHost.StartRoutine(ExtensionMethods::fillRateRoutine(image, 1.5f, 0.5f));
    colorHost.StartRoutine(ExtensionMethods::colorOverTimeRoutine(text, {0, 0, 0, 0}, 0.5f));
    colorHost.StartRoutine(ExtensionMethods::scaleOverTimeRoutine(elementRect, {0, 0, 0}, 0.5f));
    StepTo(16);
    // From 0.2 to 1 the midpoint is 0.6. Clamping only the written value, with 1.5 as target,
    // would give 0.85.
    EXPECT_NEAR(image.fillAmount, 0.6f, 1e-5f); // toward 1, the clamped target
    EXPECT_NEAR(text.color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(element.GetTransform().LocalScale().x, 0.5f, 1e-5f);
    StepTo(40);
    EXPECT_EQ(image.fillAmount, 1.f);
    EXPECT_EQ(element.GetTransform().LocalScale(), (engine::Vec3{0, 0, 0}));

    ColorExtentions::changeAlpha(image, 0.3f);
    // Red, green and blue keep their values; the alpha alone changes.
    EXPECT_EQ(image.color, (engine::Color{1, 1, 1, 0.3f}));
    TextExtentions::SetText(text, "Level 4");
    EXPECT_EQ(text.text, "Level 4");
}

} // namespace
