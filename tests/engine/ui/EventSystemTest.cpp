/*
 * Feeds scripted touches to a small UI scene and checks which graphic a raycast hits and which
 * objects receive pointer events. Tests place squares or ready-made widgets on the fixture's
 * canvas, queue presses, moves and releases on the scene's input, and play frames so that the UI
 * reads them. Objects registered with scene.Log add entries such as "down A" to one shared list,
 * so the order across objects is checked too. Raycast queries need no frame: they answer from the
 * scene as it stands at the call.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "UITestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIBuild.h"

// Inside the namespace so that Image and Text name the widgets, not the render types.
namespace engine::ui {

namespace {
using Events = std::vector<std::string>;

// A raycast-target square of 200 x 200 centred at (x, y) on a 720 x 1280 overlay canvas.
Image& Square(const std::string& name, SceneObject* parent, float x, float y) {
    Image& img = CreateImage(name, parent);
    // The anchor is the canvas's lower-left corner, so the anchored position is the screen
    // position of the centre: a square at (300, 300) covers 200 to 400 on both axes.
    RectTransform::Of(img.Owner()).Place({0, 0}, {x, y}, {200, 200});
    return img;
}
} // namespace

class EventSystemTest : public ::testing::Test {
  protected:
    // Must stay the first member: members are built in declaration order, and the canvas below is
    // created in this scene.
    uitest::UIScene scene;
    Canvas& canvas = CreateCanvas("Canvas");
    SceneObject* root = &canvas.Owner();
};

TEST_F(EventSystemTest, LaterSiblingsAndHigherCanvasesAreHitFirst) {
    Image& a = Square("A", root, 300, 300);
    Image& b = Square("B", root, 350, 300); // overlaps A, drawn after it
    // x 320 lies in both A (200 to 400) and B (250 to 450); x 220 lies in A alone.
    EXPECT_EQ(UISystem::Raycast({320, 300}).graphic, &b);
    EXPECT_EQ(UISystem::Raycast({220, 300}).graphic, &a);
    b.Owner().GetTransform().SetAsFirstSibling();
    EXPECT_EQ(UISystem::Raycast({320, 300}).graphic, &a);

    Canvas& top = CreateCanvas("Top", 5);
    Image& c = Square("C", &top.Owner(), 320, 300);
    Canvas& bottom = CreateCanvas("Bottom", -1);
    Square("D", &bottom.Owner(), 320, 300);
    // Hits are listed front to back: C on order 5, then A and B of the fixture's canvas, then D on
    // order -1.
    auto hits = UISystem::RaycastAll({320, 300});
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].graphic, &c);
    EXPECT_EQ(hits[1].graphic, &a);
    EXPECT_EQ(hits[3].graphic->Owner().Name(), "D");
    EXPECT_EQ(UISystem::Raycast({700, 1200}).graphic, nullptr);

    // A canvas inside the lowest one that overrides the sorting is hit by its own order.
    Canvas& nested = CreateCanvas("Nested", 10, &bottom.Owner());
    nested.overrideSorting = true;
    Image& e = Square("E", &nested.Owner(), 320, 300);
    EXPECT_EQ(UISystem::Raycast({320, 300}).graphic, &e);
    nested.overrideSorting = false; // now part of its parent, under everything else
    hits = UISystem::RaycastAll({320, 300});
    ASSERT_EQ(hits.size(), 5u);
    // Without the override, order 10 no longer counts. E is drawn as a later child of Bottom, so
    // it comes just before D, which moves to index 4.
    EXPECT_EQ(hits[3].graphic, &e);
}

// A and B coincide, so B, the later sibling, takes the hit unless something rules it out. Each
// step rules B out in one way, and the earlier cause is undone first, so a hit on A proves that
// cause alone.
TEST_F(EventSystemTest, HiddenDisabledCollapsedAndNonTargetsAreNotHit) {
    Image& a = Square("A", root, 300, 300);
    Image& b = Square("B", root, 300, 300);
    b.raycastTarget = false;
    EXPECT_EQ(UISystem::Raycast({300, 300}).graphic, &a);
    b.raycastTarget = true;
    b.Owner().GetTransform().SetLocalScale({0, 0, 1}); // a popup scaled to nothing
    EXPECT_EQ(UISystem::Raycast({300, 300}).graphic, &a);
    b.Owner().GetTransform().SetLocalScale({1, 1, 1});
    b.SetEnabled(false);
    EXPECT_EQ(UISystem::Raycast({300, 300}).graphic, &a);
    // B is still disabled here, so switching off A's object leaves nothing to hit.
    a.Owner().SetActive(false);
    EXPECT_EQ(UISystem::Raycast({300, 300}).graphic, nullptr);
}

TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheSameObject) {
    Image& a = Square("A", root, 200, 300);
    Image& b = Square("B", root, 500, 300);
    scene.Log(a.Owner());
    scene.Log(b.Owner());

    scene.Tap({200, 300});
    EXPECT_EQ(scene.events, (Events{"enter A", "down A", "up A", "click A", "exit A"}));

    // Down on A, up on B: A gets its up, nobody a click.
    scene.events.clear();
    scene.input->Press(0, {200, 300});
    // A frame is played after each step so that press, move and release are handled one by one.
    scene.Play(1);
    scene.input->Move(0, {500, 300});
    scene.Play(1);
    scene.input->Release(0);
    scene.Play(1);
    // Hover follows the finger, but the press stays with A: drag and up go to A even while the
    // finger is over B.
    EXPECT_EQ(scene.events,
              (Events{"enter A", "down A", "exit A", "enter B", "drag A", "up A", "exit B"}));

    // Off and back on before the release is still a click.
    scene.events.clear();
    scene.input->Press(0, {200, 300});
    // The steps are queued for set frames counted from the current one, so a single Play(4) runs
    // through to the release.
    scene.input->Move(0, {500, 300}, InputWhen::AtFrame(Time::FrameCount() + 2));
    scene.input->Move(0, {210, 300}, InputWhen::AtFrame(Time::FrameCount() + 3));
    scene.input->Release(0, InputWhen::AtFrame(Time::FrameCount() + 4));
    scene.Play(4);
    ASSERT_FALSE(scene.events.empty());
    EXPECT_EQ(scene.events.back(), "exit A");
    EXPECT_EQ(scene.events[scene.events.size() - 2], "click A");
}

TEST_F(EventSystemTest, DragReportsPositionsAndPressPosition) {
    Image& a = Square("A", root, 200, 300);
    auto& log = scene.Log(a.Owner());
    // A finger id other than 0 shows that the event carries the id itself.
    scene.input->Press(3, {200, 300});
    scene.Play(1);
    scene.input->Move(3, {260, 280});
    scene.Play(1);
    EXPECT_EQ(scene.events.back(), "drag A");
    EXPECT_EQ(log.last.position, (Vec2{260, 280}));
    // The single move gives 260 - 200 = 60 and 280 - 300 = -20, while the press position keeps its
    // starting value.
    EXPECT_EQ(log.last.delta, (Vec2{60, -20}));
    EXPECT_EQ(log.last.pressPosition, (Vec2{200, 300}));
    EXPECT_EQ(log.last.pointerId, 3);
    EXPECT_EQ(log.last.pointerPress.Get(), &a.Owner());
}

TEST_F(EventSystemTest, EventsBubbleFromImagesAndTextsToTheirHandler) {
    auto& button = CreateButton("Play", root, "Play");
    RectTransform::Of(button.Owner()).Place({0, 0}, {360, 400}, {300, 100});
    Image& icon = CreateImage("Icon", &button.Owner()); // a raycast target without a handler
    // Anchored to the middle of the button's left edge, at x 360 - 150 = 210, so the icon's centre
    // is at (250, 400), where the second tap lands.
    RectTransform::Of(icon.Owner()).Place({0, 0.5f}, {40, 0}, {60, 60});
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    scene.Tap({360, 400}); // on the label: texts take no hits
    scene.Tap({250, 400}); // on the icon
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(UISystem::HandlerFor(&icon.Owner()), &button.Owner());
}

TEST_F(EventSystemTest, ModalBackdropBlocksWhatLiesUnder) {
    auto& button = CreateButton("Under", root, "Under");
    RectTransform::Of(button.Owner()).Place({0, 0}, {360, 400}, {300, 100});
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    // Created after the button, so it lies on top. A hit on it can only climb to its own parents,
    // not sideways to the button.
    Image& backdrop = CreateBackdrop("Backdrop", root);
    scene.Tap({360, 400});
    EXPECT_EQ(clicks, 0);
    backdrop.raycastTarget = false; // a closing popup stops catching touches
    scene.Tap({360, 400});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, CanvasGroupRules) {
    auto& panel = CreateElement("Panel", root);
    RectTransform::Of(panel).Stretch();
    auto& group = panel.AddComponent<CanvasGroup>();
    auto& button = CreateButton("Ok", &panel, "OK");
    RectTransform::Of(button.Owner()).Place({0, 0}, {360, 400}, {300, 100});
    Image& under = Square("Under", root, 360, 400);
    // Created after the panel, the square would cover the button; as first sibling it lies under
    // it.
    under.Owner().GetTransform().SetAsFirstSibling();
    scene.Log(under.Owner());
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    auto& log = scene.Log(button.Owner());

    group.interactable = false; // no clicks, and the button does not count as usable
    scene.Tap({360, 400});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.IsInteractable());
    // The group still takes the hit, so the down event arrives, but no click follows it.
    EXPECT_EQ(std::count(scene.events.begin(), scene.events.end(), "click Ok"), 0);
    EXPECT_EQ(std::count(scene.events.begin(), scene.events.end(), "down Ok"), 1);
    (void)log;

    group.interactable = true;
    group.blocksRaycasts = false; // the pointer goes through to what lies under the group
    scene.events.clear();
    scene.Tap({360, 400});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(scene.events,
              (Events{"enter Under", "down Under", "up Under", "click Under", "exit Under"}));

    group.blocksRaycasts = true;
    scene.Tap({360, 400});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(CanvasGroup::AlphaOf(button.Owner()), 1);
    group.alpha = 0.25f;
    // The group sits on the panel, yet the button reports its alpha: the value comes from the
    // ancestors.
    EXPECT_EQ(CanvasGroup::AlphaOf(button.Owner()), 0.25f);
}

TEST_F(EventSystemTest, ButtonTintAndFailingListeners) {
    auto& button = CreateButton("B", root, "B");
    RectTransform::Of(button.Owner()).Place({0, 0}, {360, 400}, {300, 100});
    auto* image = button.Owner().GetComponent<Image>();
    int calls = 0;
    // Added first on purpose of order: the counting listener runs only if the exception is
    // contained within this one's call.
    button.onClick.AddListener([] { throw std::runtime_error("listener fails"); });
    button.onClick.AddListener([&] { ++calls; });

    scene.input->Press(0, {360, 400});
    scene.Play(1);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(image->Tint(), button.colors.pressedColor);
    // The button spans y 350 to 450, so 900 is well off it, with the finger still down.
    scene.input->Move(0, {360, 900}); // dragged off: not pressed any more
    scene.Play(1);
    EXPECT_EQ(image->Tint(), button.colors.normalColor);
    // Back on the button before the release, so the same press still ends in a click.
    scene.input->Move(0, {360, 400});
    scene.input->Release(0);
    scene.Play(2);
    EXPECT_EQ(calls, 1); // the throwing listener did not stop the other
    EXPECT_EQ(image->Tint(), button.colors.normalColor);

    button.SetInteractable(false);
    scene.Tap({360, 400});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(image->Tint(), button.colors.disabledColor);
}

TEST_F(EventSystemTest, ToggleFlipsOnClick) {
    auto& toggle = CreateToggle("Sound", root, "Sound", true);
    RectTransform::Of(toggle.Owner()).Place({0, 0}, {360, 600}, {400, 72});
    std::vector<bool> changes;
    toggle.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    scene.Tap({360, 600});
    EXPECT_FALSE(toggle.IsOn());
    // The off state shows as a fully transparent graphic.
    EXPECT_EQ(toggle.graphic->Tint().a, 0);
    scene.Tap({360, 600});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    // Changes the state without calling the listener, so the list keeps its two entries.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(EventSystemTest, TwoFingersPressTwoButtons) {
    Image& a = Square("A", root, 200, 300);
    Image& b = Square("B", root, 500, 300);
    scene.Log(a.Owner());
    scene.Log(b.Owner());
    scene.input->Press(0, {200, 300});
    scene.input->Press(1, {500, 300});
    scene.Play(1);
    scene.input->Release(1);
    scene.Play(1);
    scene.input->Release(0);
    scene.Play(1);
    // Each finger has its own hover and press: lifting finger 1 completes B's click while A stays
    // pressed until finger 0 rises.
    EXPECT_EQ(scene.events, (Events{"enter A", "down A", "enter B", "down B", "up B", "click B",
                                    "exit B", "up A", "click A", "exit A"}));
    EXPECT_TRUE(scene.ui->IsPointerOverUI(0)); // it rose over A in this frame
    scene.Play(1);
    EXPECT_FALSE(scene.ui->IsPointerOverUI(0));
}

TEST_F(EventSystemTest, ObjectDestroyedDuringItsPressGetsNothingMore) {
    Image& a = Square("A", root, 200, 300);
    scene.Log(a.Owner());
    scene.input->Press(0, {200, 300});
    scene.Play(1);
    a.Owner().Destroy();
    scene.Play(1);
    scene.input->Release(0);
    scene.Play(1);
    // The press outlives its object, so the release finds no receiver: no up, click or exit is
    // logged.
    EXPECT_EQ(scene.events, (Events{"enter A", "down A"}));
}

} // namespace engine::ui
