// Presses that begin on a UI element are the UI's: the game's view of the pointer
// (Input::PointerDownForGame and friends, Input::TouchesForGame) never sees them, while UI code
// and the raw pointer still do.
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"

namespace engine::ui {

namespace {

// What a game reads in its Update, summed over a press.
struct Seen {
    int rawDowns = 0, downs = 0, heldFrames = 0, ups = 0, rawUps = 0;
    int touchFrames = 0;  // frames with the finger in TouchesForGame()
    bool flagged = false; // some frame's touch said it began over UI
};
class GameView : public Behaviour {
  public:
    Seen seen;
    void Update() override {
        seen.rawDowns += Input::PointerDown();
        seen.rawUps += Input::PointerUp();
        seen.downs += Input::PointerDownForGame();
        seen.heldFrames += Input::PointerHeldForGame();
        seen.ups += Input::PointerUpForGame();
        seen.touchFrames += Input::TouchesForGame().empty() ? 0 : 1;
        for (const Touch& t : Input::Touches())
            seen.flagged = seen.flagged || t.beganOverUI;
    }
};

constexpr Vec2 kButton{630, 1200};  // a menu-bar button, top right
constexpr Vec2 kBackdrop{100, 300}; // a raycast target with no handler of its own
constexpr Vec2 kHintCard{360, 640}; // a picture that takes no hits
constexpr Vec2 kLabel{360, 900};    // texts take no hits
constexpr Vec2 kOpen{500, 450};     // nothing of the UI here

class GamePressTest : public ::testing::Test {
  protected:
    GamePressTest() {
        Canvas& canvas = CreateCanvas("Bar", 100);
        Button& button = CreateButton("Skip", &canvas.Owner(), "Skip", {140, 80});
        RectTransform::Of(button.Owner()).Place({0, 0}, kButton, {140, 80});
        button.onClick.AddListener([this] { ++clicks; });
        Image& backdrop = CreateImage("Backdrop", &canvas.Owner());
        RectTransform::Of(backdrop.Owner()).Place({0, 0}, kBackdrop, {150, 150});
        Image& card = CreateImage("HintCard", &canvas.Owner());
        card.raycastTarget = false;
        RectTransform::Of(card.Owner()).Place({0, 0}, kHintCard, {300, 300});
        Text& label = CreateText("Label", &canvas.Owner(), "3/3");
        RectTransform::Of(label.Owner()).Place({0, 0}, kLabel, {300, 100});
        view = &SceneObject::Create("Game").AddComponent<GameView>();
    }

    // A press at `from`, three moves to `to`, a release there.
    void Drag(int finger, Vec2 from, Vec2 to) {
        scene.input->Press(finger, from);
        scene.Play(1);
        for (int i = 1; i <= 3; ++i) {
            scene.input->Move(finger, from + (to - from) * (static_cast<float>(i) / 3));
            scene.Play(1);
        }
        scene.input->ReleaseAt(finger, to);
        scene.Play(2);
    }

    uitest::UIScene scene;
    GameView* view = nullptr;
    int clicks = 0;
};

struct PressCase {
    const char* name;
    Vec2 from, to;
    bool game;  // the game sees the press
    int clicks; // on the button
};

const PressCase kCases[] = {
    {"tap on the button", kButton, kButton, false, 1},
    {"press on the button, released over the game", kButton, kOpen, false, 0},
    {"press on the game, released on the button", kOpen, kButton, true, 0},
    {"press on a raycast target without a handler", kBackdrop, kOpen, false, 0},
    {"press on a picture that takes no hits", kHintCard, kOpen, true, 0},
    {"press on a text", kLabel, kLabel, true, 0},
    {"press on the game", kOpen, kOpen, true, 0},
};

} // namespace

TEST_F(GamePressTest, OnlyPressesThatBeginOffTheUIReachTheGame) {
    for (const PressCase& c : kCases) {
        SCOPED_TRACE(c.name);
        view->seen = Seen{};
        clicks = 0;
        Drag(0, c.from, c.to);
        // The raw pointer is unchanged for the UI's own code.
        EXPECT_EQ(view->seen.rawDowns, 1);
        EXPECT_EQ(view->seen.rawUps, 1);
        EXPECT_EQ(view->seen.downs, c.game ? 1 : 0);
        EXPECT_EQ(view->seen.ups, c.game ? 1 : 0);
        // Held from the down frame through the three moves; the release frame is not held.
        EXPECT_EQ(view->seen.heldFrames, c.game ? 4 : 0);
        EXPECT_EQ(view->seen.touchFrames, c.game ? 5 : 0);
        EXPECT_EQ(view->seen.flagged, !c.game);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(GamePressTest, TheNextPressOffTheUIIsTheGamesAgain) {
    scene.Tap(kButton);
    EXPECT_TRUE(Input::PointerBeganOverUI());
    EXPECT_EQ(view->seen.downs, 0);
    scene.Tap(kOpen);
    EXPECT_FALSE(Input::PointerBeganOverUI());
    EXPECT_EQ(view->seen.downs, 1);
    EXPECT_EQ(view->seen.ups, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(GamePressTest, AFingerOnTheUIDoesNotHideTheOthersFromTheGame) {
    scene.input->Press(0, kButton);
    scene.input->Press(1, kOpen);
    scene.Play(1);
    ASSERT_EQ(Input::TouchCount(), 2);
    std::vector<Touch> game = Input::TouchesForGame();
    ASSERT_EQ(game.size(), 1u);
    EXPECT_EQ(game[0].fingerId, 1);
    EXPECT_FALSE(game[0].beganOverUI);
    // The first finger is the primary pointer, and it is the UI's.
    EXPECT_EQ(Input::PointerId(), 0);
    EXPECT_FALSE(Input::PointerHeldForGame());

    scene.input->Move(0, kOpen);
    scene.input->Move(1, kButton);
    scene.Play(1);
    game = Input::TouchesForGame();
    ASSERT_EQ(game.size(), 1u);
    EXPECT_EQ(game[0].fingerId, 1);
    EXPECT_EQ(game[0].position, kButton);
    scene.input->Release(0);
    scene.input->Release(1);
    scene.Play(2);
    EXPECT_EQ(clicks, 0);
}

TEST(GamePressWithoutUI, EveryPressIsTheGames) {
    Engine engine{EngineConfig{}};
    InputSystem& input = engine.AddSystem(std::make_unique<InputSystem>());
    Button& button = CreateButton("Skip", &CreateCanvas("Bar", 100).Owner(), "Skip");
    RectTransform::Of(button.Owner()).Place({0, 0}, {360, 640}, {140, 80});
    ASSERT_NE(UISystem::Raycast({360, 640}).graphic, nullptr);
    input.Press(0, {360, 640}); // on the button, but no UI system reads the press
    engine.RunFrames(1);
    EXPECT_TRUE(Input::PointerDownForGame());
    EXPECT_EQ(Input::TouchesForGame().size(), 1u);
}

} // namespace engine::ui
