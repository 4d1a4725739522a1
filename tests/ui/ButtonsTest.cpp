/*
 * Drives a ScaleButton with simulated pointer input and direct Invoke calls, then checks its
 * scale, its inBounds flag and how often its listeners ran. SetUp builds a fresh button for each
 * test and runs one frame. After that, each pointer step is followed by one frame before its
 * result is read, while Invoke is checked at once.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "PanelTestScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuild.h"
#include "ui/CustomButton.h"

using Orra::Lattice::UIElements::CustomButton;
using Orra::Lattice::UIElements::ScaleButton;
namespace eui = engine::ui;

namespace {

// A 200 x 200 scale button in the middle of the screen, with a second, plain listener.
class ScaleButtonTest : public ::testing::Test {
  protected:
    paneltest::Scene scene;
    ScaleButton* button = nullptr;
    int presses = 0;

    void SetUp() override {
        eui::Canvas& canvas = eui::CreateCanvas("Canvas");
        eui::Image& img = eui::CreateImage("Button", &canvas.Owner());
        eui::RectTransform::Of(img.Owner()).SetSizeDelta({200, 200});
        // A start scale other than 1 shows that the held scale is relative to it: 2 x 0.9 gives
        // the 1.8 expected below, not 0.9.
        img.Owner().GetTransform().SetLocalScale({2, 2, 1});
        button = &img.Owner().AddComponent<ScaleButton>();
        button->onClick.AddListener([this] { ++presses; });
        scene.Awake();
        scene.Frames(1);
    }
    float Scale() const { return button->GetTransform().LocalScale().x; }
};

TEST_F(ScaleButtonTest, ShrinksWhileHeldAndFiresOnRelease) {
    EXPECT_EQ(button->InitialScale(), (engine::Vec3{2, 2, 1}));
    // The centre of the 720 x 1280 screen, where the button sits.
    scene.input->Press(0, {360, 640});
    scene.Frames(1);
    EXPECT_FLOAT_EQ(Scale(), 1.8f);
    EXPECT_TRUE(button->inBounds);
    EXPECT_EQ(presses, 0);
    scene.input->Release(0);
    scene.Frames(1);
    EXPECT_EQ(presses, 1);
    EXPECT_FLOAT_EQ(Scale(), 2);
}

TEST_F(ScaleButtonTest, DraggedOffAndReleasedItDoesNotFireAndReturnsToItsScale) {
    scene.input->Press(0, {360, 640});
    scene.Frames(1);
    // This point is 340 right of the centre and 540 away from it vertically, well outside the
    // button.
    scene.input->Move(0, {700, 100});
    scene.Frames(1);
    EXPECT_FALSE(button->inBounds);
    EXPECT_FLOAT_EQ(Scale(), 1.8f); // still pressed in look until released
    scene.input->Release(0);
    scene.Frames(1);
    EXPECT_EQ(presses, 0);
    EXPECT_FLOAT_EQ(Scale(), 2);
}

TEST_F(ScaleButtonTest, ANonInteractableButtonIgnoresThePointer) {
    button->interactable = false;
    scene.input->Press(0, {360, 640});
    scene.Frames(1);
    EXPECT_FLOAT_EQ(Scale(), 2);
    scene.input->Release(0);
    scene.Frames(1);
    EXPECT_EQ(presses, 0);
}

TEST_F(ScaleButtonTest, InvokeFiresOnlyWhileInteractable) {
    button->Invoke();
    EXPECT_EQ(presses, 1);
    // Invoke bypasses the pointer, so the flag keeps its resting value.
    EXPECT_FALSE(button->inBounds);
    button->interactable = false;
    button->Invoke();
    EXPECT_EQ(presses, 1);
}

TEST_F(ScaleButtonTest, AFailingListenerDoesNotStopTheCallerNorTheOtherListeners) {
    std::vector<std::string> order;
    // Drops the counting listener from SetUp, leaving only the three below in the call order.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([&] { order.push_back("first"); });
    // The exception must be contained per listener: "third" still runs after it, and nothing
    // reaches the caller of Invoke.
    button->onClick.AddListener([&]() { throw std::runtime_error("broken listener"); });
    button->onClick.AddListener([&] { order.push_back("third"); });
    EXPECT_NO_THROW(button->Invoke());
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third"}));
}

} // namespace
