/*
 * Tests how a popup moves in and out and how a canvas adapts to the screen's safe area. The popup
 * tests build a small scene, hand the popup its content with setPopup, start a movement and run
 * enough frames for it to end, then read scales, alpha and parents. The safe area tests need no
 * frames: they set the screen's values first and then wake the component, which does its layout at
 * that moment. Both read the resulting numbers instead of drawn pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AppInfo.h"
#include "engine/standard/StandardEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuild.h"
#include "shell/BackButtonController.h"
#include "shell/PopupController.h"
#include "shell/SafeArea.h"
#include "shell/ShellBuild.h"

namespace eui = engine::ui;

namespace {

struct EaseCase {
    float input, output;
};

class PopupEase : public ::testing::TestWithParam<EaseCase> {};

// Only the way in is eased; easeOut returns its input unchanged, hence the exact comparison.
TEST_P(PopupEase, OvershootsAndEndsAtOne) {
    EXPECT_NEAR(PopupController::easeIn(GetParam().input), GetParam().output, 1e-4);
    EXPECT_EQ(PopupController::easeOut(GetParam().input), GetParam().input);
}

// The expected values agree with sin(0.6 pi x) / sin(0.6 pi). At 0.5 that is 0.809 / 0.951 =
// 0.8507, at 5/6 the sine reaches 1 and the curve its top of 1.0515, and at 1 it is back to
// exactly 1.
INSTANTIATE_TEST_SUITE_P(Shell, PopupEase,
                         ::testing::Values(EaseCase{0, 0}, EaseCase{0.5f, 0.850651f},
                                           EaseCase{5 / 6.f, 1.051462f}, EaseCase{1, 1}));

// A scene with no tween hosts of its own: the popup, the back-key controller and some content.
class PopupTest : public ::testing::Test {
  protected:
    // Has to stay above the next two members: they are initialised from it, and C++ initialises
    // members in the order of their declaration.
    engine::StandardEngine built = MakeEngine();
    engine::Engine& engine = *built.engine;
    engine::InputSystem* input = built.input;
    PopupController* popup = nullptr;
    engine::SceneObject* content = nullptr;
    int closed = 0;

    static engine::StandardEngine MakeEngine() {
        engine::StandardEngineOptions eo;
        // The tests read transforms and colours, so no frame needs to be drawn.
        eo.render.drawEveryFrame = false;
        return engine::MakeStandardEngine(eo);
    }
    void SetUp() override {
        // Needed for the Escape tests, where the key has to find its way to the popup.
        engine::SceneObject::Create("Back").AddComponent<BackButtonController>();
        eui::Canvas& canvas = eui::CreateCanvas("Canvas");
        popup = &ShellBuild::BuildPopup(canvas.Owner());
        content = &eui::CreatePanel("Content", &canvas.Owner(), {400, 300}).Owner();
        // A scale other than 1 on purpose: without it the test could not tell whether setPopup
        // resets the content's scale.
        content->GetTransform().SetLocalScale({3, 3, 3});
        engine.GetWorld().AwakePending();
        engine.RunFrames(1);
    }
    float FadeAlpha() const { return popup->fade->color.a; }
    float HolderScale() const { return popup->holder->GetTransform().LocalScale().x; }
    float ContentScale() const { return content->GetTransform().LocalScale().x; }
    // The content and the closable flag have to be in place before popIn starts the movement, and
    // the callback is set before it too, so that closed counts from the beginning.
    void Show(bool closable) {
        popup->setPopup(*content, closable);
        popup->onClosed = [this] { ++closed; };
        popup->popIn();
    }
};

// Neither popIn nor a frame is run, so all of this is the work of setPopup alone, including the
// move from the canvas into the holder.
TEST_F(PopupTest, SetPopupPutsTheContentInTheHolderAtRest) {
    popup->setPopup(*content, false);
    EXPECT_EQ(content->Parent(), popup->holder.Get());
    EXPECT_EQ(ContentScale(), 1);
    EXPECT_EQ(content->GetTransform().LocalPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_FALSE(popup->fadeClosable);
    EXPECT_EQ(popup->content.Get(), content);
}

TEST_F(PopupTest, PoppingInDimsAndGrowsTheHolderWithAnOvershoot) {
    EXPECT_FALSE(popup->fade->Owner().ActiveSelf());
    Show(true);
    EXPECT_TRUE(popup->fade->Owner().ActiveSelf() && content->ActiveSelf());
    EXPECT_TRUE(popup->fade->raycastTarget);
    EXPECT_EQ(HolderScale(), 0);
    // The overshoot is over by the time the movement ends, so the largest scale is collected frame
    // by frame. The limit of 1.02 lies below the curve's top of 1.0515 because frames sample the
    // curve at separate moments and may miss the top itself.
    float peak = 0;
    for (int i = 0; i < 20; ++i) {
        engine.RunFrames(1);
        peak = std::max(peak, HolderScale());
    }
    EXPECT_GT(peak, 1.02f);
    EXPECT_NEAR(HolderScale(), 1, 1e-5);
    EXPECT_NEAR(FadeAlpha(), PopupController::maxAlpha(), 1e-5);
}

TEST_F(PopupTest, TheBackKeyPopsItOutAndDetachesTheContent) {
    Show(true);
    // Lets the way in finish first; the 25 frames after the key do the same for the way out. The
    // content then has no parent, so showing it again takes another setPopup.
    engine.RunFrames(20);
    input->TypeKey(engine::Key::Escape);
    engine.RunFrames(25);
    EXPECT_NEAR(FadeAlpha(), 0, 1e-5);
    EXPECT_NEAR(HolderScale(), 0, 1e-5);
    EXPECT_FALSE(content->ActiveSelf());
    EXPECT_EQ(content->Parent(), nullptr);
    // The backdrop stays shown, transparent, and lets presses through.
    EXPECT_TRUE(popup->fade->Owner().ActiveSelf());
    EXPECT_FALSE(popup->fade->raycastTarget);
    EXPECT_EQ(closed, 0); // only a backdrop tap reports the closing
}

TEST_F(PopupTest, ABackdropTapClosesItAndReports) {
    Show(true);
    engine.RunFrames(20);
    // The point has to lie on the backdrop, clear of the content in the middle.
    input->Tap(0, {40, 40});
    engine.RunFrames(25);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(content->Parent(), nullptr);
}

// The single closable flag governs both ways of closing. Tap and key are tried with frames in
// between, so each has its own chance to close the popup, and the final state has to match a popup
// left open.
TEST_F(PopupTest, AnUnclosablePopupIgnoresTheBackdropAndTheBackKey) {
    Show(false);
    engine.RunFrames(20);
    input->Tap(0, {40, 40});
    engine.RunFrames(5);
    input->TypeKey(engine::Key::Escape);
    engine.RunFrames(25);
    EXPECT_EQ(closed, 0);
    EXPECT_NEAR(FadeAlpha(), PopupController::maxAlpha(), 1e-5);
    EXPECT_EQ(content->Parent(), popup->holder.Get());
    EXPECT_TRUE(content->ActiveSelf());
}

// Here the holder never leaves scale 1 and the content itself goes from 0 to 1 and back. The end
// is the same as with popOut: the content is detached.
TEST_F(PopupTest, TheLocalVariantScalesTheContentAndKeepsTheHolder) {
    popup->setPopup(*content);
    popup->popInLocal();
    EXPECT_EQ(ContentScale(), 0);
    EXPECT_EQ(HolderScale(), 1);
    engine.RunFrames(20);
    EXPECT_NEAR(ContentScale(), 1, 1e-5);
    popup->popOutLocal();
    engine.RunFrames(20);
    EXPECT_NEAR(ContentScale(), 0, 1e-5);
    EXPECT_EQ(HolderScale(), 1);
    EXPECT_EQ(content->Parent(), nullptr);
}

struct AreaCase {
    const char* name;
    int width, height;
    // In screen pixels with y counted from the bottom: a cut at the top of 2340 pixels is written
    // as y 0 and height 2260.
    engine::Rect safe;
    SafeArea::Fit fit;
    // The side with the smaller ratio of safe area to 720 x 1280 decides the fit. For SideCutOuts
    // 960 / 720 = 1.333 is below 1920 / 1280 = 1.5, so the width decides. safeAreaScale is the
    // full side over the safe one, 1080 / 960 = 1.125, which widens the reference to 720 x 1.125 =
    // 810, and scale is 1080 / 810 = 1.333.
    float scale, safeAreaScale;
    engine::Vec2 reference;
    engine::Vec2 anchorMin, anchorMax;
};

class SafeAreaFit : public ::testing::TestWithParam<AreaCase> {};

TEST_P(SafeAreaFit, ScalesTheReferenceToTheSafeAreaAndAnchorsTheRootOnIt) {
    const AreaCase& c = GetParam();
    engine::Engine engine{engine::EngineConfig{}};
    // Screen size and safe area must be set before AwakePending below, since the component reads
    // them as it wakes and no later frame runs to correct it.
    engine::AppInfo::SetScreenSize(c.width, c.height);
    engine::AppInfo::SetSafeArea(c.safe);
    eui::Canvas& canvas = eui::CreateCanvas("Canvas");
    SafeArea& area = eui::CreateElement("Root", &canvas.Owner()).AddComponent<SafeArea>();
    engine.GetWorld().AwakePending();
    EXPECT_EQ(area.fit, c.fit);
    EXPECT_NEAR(area.scale, c.scale, 1e-4);
    EXPECT_NEAR(area.safeAreaScale, c.safeAreaScale, 1e-4);
    auto* scaler = canvas.Owner().GetComponent<eui::CanvasScaler>();
    EXPECT_NEAR(scaler->referenceResolution.x, c.reference.x, 1e-3);
    EXPECT_NEAR(scaler->referenceResolution.y, c.reference.y, 1e-3);
    // The canvas scaler takes 1 to follow the height alone and 0 to follow the width alone.
    EXPECT_EQ(scaler->matchWidthOrHeight, c.fit == SafeArea::Fit::Height ? 1 : 0);
    auto& rt = eui::RectTransform::Of(area.Owner());
    EXPECT_NEAR(rt.AnchorMin().x, c.anchorMin.x, 1e-5);
    EXPECT_NEAR(rt.AnchorMin().y, c.anchorMin.y, 1e-5);
    EXPECT_NEAR(rt.AnchorMax().x, c.anchorMax.x, 1e-5);
    EXPECT_NEAR(rt.AnchorMax().y, c.anchorMax.y, 1e-5);
    // With no offsets the root covers exactly the part of the canvas between its anchors.
    EXPECT_EQ(rt.OffsetMin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(rt.OffsetMax(), (engine::Vec2{0, 0}));
}

using Fit = SafeArea::Fit;
// Equal ratios count as a fit to the height: ReferenceScreen has 1 on both sides and TallCutOffTop
// 1.5 on both. In the latter the reference grows to 1280 x 2400 / 1920 = 1600.
INSTANTIATE_TEST_SUITE_P(
    Shell, SafeAreaFit,
    ::testing::Values(
        // A notch of 80 pixels on a 1080 x 2340 phone: narrower than the reference, so the
        // width decides and the reference stays; the top anchor sits 80 / 2340 below the top.
        AreaCase{"NotchedPhone",
                 1080,
                 2340,
                 {0, 0, 1080, 2260},
                 Fit::Width,
                 1.5f,
                 1,
                 {720, 1280},
                 {0, 0},
                 {1, 2260.f / 2340}},
        // No notch on the reference shape: nothing changes.
        AreaCase{"ReferenceScreen",
                 720,
                 1280,
                 {0, 0, 720, 1280},
                 Fit::Height,
                 1,
                 1,
                 {720, 1280},
                 {0, 0},
                 {1, 1}},
        // Cut-outs at both sides: the reference widens by the screen over the safe width.
        AreaCase{"SideCutOuts",
                 1080,
                 1920,
                 {60, 0, 960, 1920},
                 Fit::Width,
                 1080 / 810.f,
                 1.125f,
                 {810, 1280},
                 {60 / 1080.f, 0},
                 {1020 / 1080.f, 1}},
        // A tall phone whose safe area has the reference's shape: the height decides.
        AreaCase{"TallCutOffTop",
                 1080,
                 2400,
                 {0, 0, 1080, 1920},
                 Fit::Height,
                 1.5f,
                 1.25f,
                 {720, 1600},
                 {0, 0},
                 {1, 0.8f}},
        // A landscape screen is wider than the reference.
        AreaCase{"Landscape",
                 1280,
                 720,
                 {0, 0, 1280, 720},
                 Fit::Height,
                 0.5625f,
                 1,
                 {720, 1280},
                 {0, 0},
                 {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
