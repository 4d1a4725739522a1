/*
 * Checks how a UIPanel opens, closes and fades its elements, stepping the engine frame by frame.
 * Build makes a small panel: UIPanelData captures the authored look of the content, and a
 * RecordingPanel writes its hooks to the same log as the event listeners, so one list shows the
 * order of both. The tests then call Open, Close or Toggle, run frames and compare the log, alphas
 * and flags. Build must come first in each fixture test, because the element pointers are null
 * until then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelTestScene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "ui/CustomButton.h"
#include "ui/UIPanel.h"

using Orra::Lattice::UIPanel;
using Orra::Lattice::Internal::UIPanelData;
namespace eui = engine::ui;

namespace {

// Turns the panel's protected hooks into log entries. The log belongs to the fixture and must
// outlive the calls made here.
class RecordingPanel : public UIPanel {
  public:
    std::vector<std::string>* log = nullptr;

  protected:
    void OnSceneLoad() override { Note("load"); }
    void OnStartedOpening() override { Note("startedOpening"); }
    void OnCompletedOpening() override { Note("completedOpening"); }
    void OnStartedClosing() override { Note("startedClosing"); }
    void OnCompletedClosing() override { Note("completedClosing"); }

  private:
    void Note(const char* what) {
        // Hooks that arrive before a log is attached are dropped.
        if (log) log->push_back(what);
    }
};

// A closed panel: a content object with an image (alpha 0.8), a text, an outline, a button, a
// scale button and an image saved as disabled.
class PanelTest : public ::testing::Test {
  protected:
    paneltest::Scene scene;
    std::vector<std::string> log;
    RecordingPanel* panel = nullptr;
    UIPanelData* data = nullptr;
    engine::SceneObject* content = nullptr;
    eui::Image* image = nullptr;
    eui::Image* offImage = nullptr;
    eui::Text* text = nullptr;
    eui::Outline* outline = nullptr;
    eui::Button* button = nullptr;
    Orra::Lattice::UIElements::ScaleButton* scaleButton = nullptr;

    void Build(bool closed = true) {
        eui::Canvas& canvas = eui::CreateCanvas("Canvas");
        engine::SceneObject& root = eui::CreateElement("Panel", &canvas.Owner());
        data = &root.AddComponent<UIPanelData>();
        // Set before Awake runs, so that the panel comes up in this state.
        data->panelClosed = closed;
        panel = &root.AddComponent<RecordingPanel>();
        panel->log = &log;
        content = &eui::CreateElement("Content", &root);
        // An alpha below 1 shows that opening returns to the captured value and not simply to full
        // opacity.
        image = &eui::CreateImage("Image", content, engine::Color{1, 0, 0, 0.8f});
        outline = &image->Owner().AddComponent<eui::Outline>();
        outline->effectColor = {0, 0, 0, 0.6f};
        offImage = &eui::CreateImage("Off", content, engine::Color{0, 1, 0, 0.3f});
        // Must come before Capture, so that the saved look records this image as disabled.
        offImage->SetEnabled(false);
        text = &eui::CreateText("Text", content, "Hello");
        button = &eui::CreateButton("Button", content, "Go");
        scaleButton = &eui::CreateElement("Scale", content)
                           .AddComponent<Orra::Lattice::UIElements::ScaleButton>();
        // Capture has to precede ApplyClosedLook. The closed look makes the elements transparent,
        // and capturing afterwards would save alpha 0 as the look to restore.
        data->Capture(*content);
        if (closed) data->ApplyClosedLook();
        panel->OnStartedOpeningEvent.AddListener([this] { log.push_back("event:startedOpening"); });
        panel->OnCompletedOpeningEvent.AddListener(
            [this] { log.push_back("event:completedOpening"); });
        panel->OnCompletedClosingEvent.AddListener(
            [this] { log.push_back("event:completedClosing"); });
        scene.Awake();
        scene.Frames(1); // a frame time to start the fades from
    }
    // Frames until the log has `entry` (-1 when it never comes within `max`).
    int FramesUntil(const std::string& entry, int max = 120) {
        // Runs a frame before looking, so an entry that is already in the log gives 1, not 0.
        // Clear the log first when an older entry could match. The count starts at this call, not
        // at the start of the transition.
        for (int i = 1; i <= max; ++i) {
            scene.Frames(1);
            for (auto& e : log)
                if (e == entry) return i;
        }
        return -1;
    }
};

TEST_F(PanelTest, CreationGivesTheLoadNotificationOnceAndKeepsTheAuthoredState) {
    Build(true);
    // Starting closed is not a transition, so no closing entries appear beside the load.
    EXPECT_EQ(log, std::vector<std::string>{"load"});
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(content->ActiveSelf());
}

TEST_F(PanelTest, APanelAuthoredOpenStartsOpen) {
    Build(false);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_TRUE(content->ActiveSelf());
    scene.Frames(1);
    EXPECT_FLOAT_EQ(image->color.a, 0.8f);
}

TEST_F(PanelTest, OpeningRestoresTheSavedLookWithAFadeAndCompletesAfterItsTime) {
    Build();
    log.clear();
    panel->Open();
    // Both entries are there before any frame has run: Open notifies directly, the hook first and
    // then the event.
    EXPECT_EQ(log, (std::vector<std::string>{"startedOpening", "event:startedOpening"}));
    EXPECT_TRUE(content->ActiveSelf());
    EXPECT_TRUE(button->interactable);
    EXPECT_TRUE(scaleButton->interactable);
    EXPECT_TRUE(image->Enabled() && text->Enabled() && outline->Enabled());
    EXPECT_FALSE(offImage->Enabled());
    EXPECT_EQ(image->color.a, 0);

    // Half way through the 0.35 s the image is part way up, its colour kept.
    scene.Frames(10);
    // 0.8 x 10 / 21 is about 0.381. One frame moves the alpha by about 0.038, so the tolerance of
    // 0.01 would catch a fade that is one frame off.
    EXPECT_NEAR(image->color.a, 0.8f * 10 / 21.f, 0.01f);
    EXPECT_FLOAT_EQ(image->color.r, 1);
    // 0.35 s at 60 frames per second: the timer fires in the 21st frame.
    EXPECT_EQ(FramesUntil("completedOpening"), 11);
    EXPECT_EQ(log.back(), "event:completedOpening");
    scene.Frames(1);
    EXPECT_FLOAT_EQ(image->color.a, 0.8f);
    EXPECT_FLOAT_EQ(text->color.a, 1);
    EXPECT_FLOAT_EQ(outline->effectColor.a, 0.6f);
    EXPECT_TRUE(panel->HasCompletedOpening());
    EXPECT_TRUE(panel->Routines().empty());
}

TEST_F(PanelTest, ClosingLocksTheButtonsFadesOutAndHidesTheObjects) {
    Build();
    panel->Open();
    // Longer than the 21 frames of the opening, so the closing starts from a finished panel at
    // full alpha.
    scene.Frames(30);
    log.clear();
    panel->Close();
    // Only the hook shows up, because Build adds no listener for the start of closing.
    EXPECT_EQ(log, std::vector<std::string>{"startedClosing"});
    EXPECT_FALSE(button->interactable);
    EXPECT_FALSE(scaleButton->interactable);
    EXPECT_FALSE(panel->HasCompletedOpening());
    // 0.2 s: 12 frames.
    EXPECT_EQ(FramesUntil("completedClosing"), 12);
    EXPECT_EQ(log.back(), "event:completedClosing");
    EXPECT_FALSE(content->ActiveSelf());
    EXPECT_EQ(image->color.a, 0);
    EXPECT_FALSE(image->Enabled() || text->Enabled() || outline->Enabled());
}

TEST_F(PanelTest, AskingForTheStateItIsInDoesNothing) {
    Build();
    log.clear();
    panel->Close(); // already closed
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(panel->Routines().empty());
    panel->Open();
    scene.Frames(2);
    log.clear();
    // Taken two frames into the fade; a restarted fade would drop back instead of rising above it.
    const float alpha = image->color.a;
    panel->Open(); // already open
    EXPECT_TRUE(log.empty());
    scene.Frames(1);
    EXPECT_GT(image->color.a, alpha); // the first fade goes on undisturbed
}

TEST_F(PanelTest, OpeningDuringTheClosingFadeNeverCompletesTheClosingAndFadesBackUp) {
    Build();
    panel->Open();
    scene.Frames(30);
    panel->Close();
    // Half of the 12 closing frames, which puts the alpha near 0.4, well inside the limits below.
    scene.Frames(6);
    const float partial = image->color.a;
    EXPECT_GT(partial, 0.1f);
    EXPECT_LT(partial, 0.7f);
    // Cleared while the closing is still running, so a late "completedClosing" would show up in
    // the loop below.
    log.clear();
    panel->Open();
    EXPECT_NEAR(image->color.a, partial, 1e-6); // from where it was, not from 0
    scene.Frames(1);
    EXPECT_GT(image->color.a, partial);
    // One frame has already run, so this makes 21 in total: the opening takes its full time even
    // when the fade starts part way up.
    EXPECT_EQ(FramesUntil("completedOpening"), 20);
    for (auto& e : log)
        EXPECT_NE(e, "completedClosing");
    EXPECT_TRUE(content->ActiveSelf());
    scene.Frames(1);
    EXPECT_FLOAT_EQ(image->color.a, 0.8f);
}

TEST_F(PanelTest, AnElementSavedAsInactiveIsLeftAlone) {
    Build();
    offImage->color.a = 0.3f; // the closed look made it transparent; a game sets it back
    panel->Open();
    scene.Frames(30);
    EXPECT_FALSE(offImage->Enabled());
    EXPECT_FLOAT_EQ(offImage->color.a, 0.3f);
    // Enabling the image now does not change what Capture saved. Closing goes by the saved state,
    // so it neither fades nor disables this image.
    offImage->SetEnabled(true);
    panel->Close();
    scene.Frames(30);
    EXPECT_TRUE(offImage->Enabled()); // not disabled by the closing
    EXPECT_FLOAT_EQ(offImage->color.a, 0.3f);
}

struct ScaleCase {
    float timeScale;
    // Counted from the call to Open, with the completing frame included.
    int framesToComplete; // of 1/60 s each
};

// Adds the parameter through WithParamInterface because PanelTest already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class PanelTimeScale : public PanelTest, public ::testing::WithParamInterface<ScaleCase> {};

// The length is scaled and counted in game time: the same real time at any scale above 0; at
// scale 0 everything lands on the first step.
TEST_P(PanelTimeScale, TransitionsLastTheirTimeInRealSeconds) {
    Build();
    // Set after Build, so the creation frame runs at normal speed. At scale 0.5 the length becomes
    // 0.175 s and each frame advances 1/120 s, which again gives 21 frames.
    engine::Time::SetTimeScale(GetParam().timeScale);
    panel->Open();
    EXPECT_EQ(FramesUntil("completedOpening"), GetParam().framesToComplete);
    if (GetParam().timeScale == 0) {
        EXPECT_FLOAT_EQ(image->color.a, 0.8f);
    }
    // The scale is static and would slow, speed up or freeze later tests if it were left changed.
    engine::Time::SetTimeScale(1);
}

INSTANTIATE_TEST_SUITE_P(Panel, PanelTimeScale,
                         ::testing::Values(ScaleCase{1, 21}, ScaleCase{0.5f, 21}, ScaleCase{2, 21},
                                           ScaleCase{0, 1}));

TEST_F(PanelTest, ActivateObjectFadesANewlyShownObjectInToItsAlphas) {
    // The object below is created after Capture and outside the content, so its target alphas must
    // come from its own colours, not from the panel's saved look.
    Build(false);
    engine::SceneObject& extra = eui::CreateElement("Extra", &panel->Owner());
    eui::Image& img = eui::CreateImage("ExtraImage", &extra, engine::Color{0, 0, 1, 0.5f});
    eui::Text& label = eui::CreateText("ExtraText", &extra, "Hi");
    eui::Image& hidden = eui::CreateImage("Hidden", &extra, engine::Color{0, 0, 1, 0.7f});
    hidden.Owner().SetActive(false);
    extra.SetActive(false);
    scene.Awake();
    panel->ActivateObject(extra, 0.5f);
    EXPECT_TRUE(extra.ActiveSelf());
    EXPECT_EQ(img.color.a, 0);
    EXPECT_EQ(label.color.a, 0);
    EXPECT_FLOAT_EQ(hidden.color.a, 0.7f); // inactive descendants are not touched
    // 15 frames are 0.25 s, half of the requested 0.5 s, so the image is half way to its 0.5.
    scene.Frames(15);
    EXPECT_NEAR(img.color.a, 0.25f, 0.01f);
    // Brings the total to 31 frames, one more than the 30 that the fade lasts.
    scene.Frames(16);
    EXPECT_FLOAT_EQ(img.color.a, 0.5f);
    EXPECT_FLOAT_EQ(label.color.a, 1);
}

TEST_F(PanelTest, ToggleAlternatesAndStoppedRoutinesLeaveNothingRunning) {
    Build();
    panel->Toggle();
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_FALSE(panel->Routines().empty());
    // Stops the completion timer along with the fades. The panel stays open but never counts as
    // completely opened, and the next Toggle therefore closes it.
    panel->StopPanelRoutines();
    EXPECT_TRUE(panel->Routines().empty());
    const float alpha = image->color.a;
    scene.Frames(30);
    EXPECT_EQ(image->color.a, alpha); // the fades were stopped
    EXPECT_FALSE(panel->HasCompletedOpening());
    panel->Toggle();
    EXPECT_FALSE(panel->IsOpen());
}

TEST(PanelColour, ColorWithAlphaReplacesOnlyTheAlpha) {
    // The source alpha of 1 differs from the requested 0.25, so keeping the old alpha would fail
    // the comparison.
    const engine::Color c = UIPanel::ColorWithAlpha({0.2f, 0.4f, 0.6f, 1}, 0.25f);
    EXPECT_EQ(c, (engine::Color{0.2f, 0.4f, 0.6f, 0.25f}));
}

} // namespace

namespace {

TEST_F(PanelTest, WithAGroupOnlyAnOpenPanelTakesPresses) {
    Build();
    // Added after Build has already run the creation hooks, yet Close below still changes it, so
    // the group need not exist when the panel is created.
    auto& group = panel->Owner().AddComponent<eui::CanvasGroup>();
    panel->Open();
    EXPECT_TRUE(group.blocksRaycasts);
    scene.Frames(30);
    panel->Close();
    EXPECT_FALSE(group.blocksRaycasts); // the closing fade lets presses through at once
    // Reopens before the closing has run a single frame; presses must be blocked again at once,
    // without waiting for a fade.
    panel->Open();
    EXPECT_TRUE(group.blocksRaycasts);
}

} // namespace
