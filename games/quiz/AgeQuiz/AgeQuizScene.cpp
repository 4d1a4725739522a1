/*
 * Builds the quiz's objects in code and hands references to them to one GameManager, which runs
 * the game. Small helpers create a widget under a given parent and place it by an offset from that
 * parent's centre; larger ones combine them into the meter, a digit box, a key and the hint. The
 * people become templates here, and the manager later instantiates one of them. The manager's
 * Awake and Start read the fields that BuildScene fills, so a field they depend on has to be set
 * there.
 */
#include "games/quiz/AgeQuiz/AgeQuizScene.h"

#include <cmath>
#include <string>

#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Glyphs.h"
#include "engine/render/Pictures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "games/common/Bot.h"
#include "games/common/ScreenFit.h"
#include "games/quiz/AgeQuiz/AgeInput.h"
#include "games/quiz/AgeQuiz/AgeQuizBot.h"
#include "games/quiz/AgeQuiz/AgeRules.h"
#include "games/quiz/AgeQuiz/Celeb.h"
#include "games/quiz/AgeQuiz/GameManager.h"

namespace AgeQuiz {

// The list is built on the first call and shared afterwards, so the reference stays valid while
// the program runs. An age must lie between 0 and 99, because the keypad takes exactly two digits;
// Baby Leo's 1 is typed as 0 then 1.
const std::vector<Person>& People() {
    static const std::vector<Person> people = {
        {"👶", "Baby Leo", 1},
        {"🧒", "Sam", 6},
        {"👧", "Lily", 9},
        {"👦", "Max", 12},
        {"🧑‍🎓", "Priya", 22},
        {"👱‍♀️", "Emma", 27},
        {"👮", "Officer Dan", 31},
        {"👩‍🦰", "Chloe", 34},
        {"🧔", "Jonas", 38},
        {"👨‍🍳", "Chef Marco", 44},
        {"👩‍💼", "Grace", 48},
        {"👨‍🦲", "Victor", 55},
        {"👩‍🦳", "Helen", 63},
        {"👨‍🦳", "Frank", 67},
        {"🧓", "Walter", 72},
        {"👴", "Grandpa Joe", 79},
        {"👵", "Granny Rose", 86},
    };
    return people;
}

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::ObjectRef;
using engine::SceneObject;
using engine::Vec2;

constexpr int kCanvasOrder = -10; // under the shell's celebration and overlays
const Color kTop = Color::RGBA8(255, 190, 150);
const Color kBottom = Color::RGBA8(226, 86, 124);
const Color kInk = Color::RGBA8(52, 34, 60);
const Color kKey = Color::RGBA8(255, 255, 255);
const Color kKeyInk = Color::RGBA8(196, 64, 104);
const Color kCold = Color::RGBA8(86, 170, 255);
const Color kHot = Color::RGBA8(255, 84, 60);

// Heights count from the canvas centre and leave narrow gaps, so moving one means checking its
// neighbours. The card, 330 high around 228, spans 63 to 393, just under the title box that ends
// at 395. The digit boxes, 112 high around -132, end at -188, above the first key row's top edge
// at -200.
constexpr float kCardY = 228;
constexpr float kMeterY = -6;
constexpr float kDigitsY = -132;
constexpr Vec2 kKeySize{196, 88};
constexpr float kKeyPitchX = 212;
constexpr float kKeyTopY = -244;
constexpr float kKeyPitchY = 100;

ui::RectTransform& PlaceAt(SceneObject& obj, Vec2 at, Vec2 size) {
    auto& rect = ui::RectTransform::Of(obj);
    rect.Place({0.5f, 0.5f}, at, size);
    return rect;
}

ui::Text& Label(const std::string& name, SceneObject& parent, const std::string& text, int size,
                Color color, Vec2 at, Vec2 box, bool bold = true) {
    ui::Text& t = ui::CreateText(name, &parent, text, size, color);
    t.bold = bold;
    PlaceAt(t.Owner(), at, box);
    return t;
}

ui::Image& Picture(const std::string& name, SceneObject& parent, engine::Sprite sprite, Vec2 at,
                   Vec2 size, Color color = Color::White()) {
    ui::Image& img = ui::CreateImage(name, &parent, color);
    img.sprite = std::move(sprite);
    img.preserveAspect = true;
    img.raycastTarget = false;
    PlaceAt(img.Owner(), at, size);
    return img;
}

// An avatar card: a white panel with the portrait and the name under it.
engine::Template PersonTemplate(const Person& person) {
    // The person is captured by value, so each template carries its own copy and does not depend
    // on the reference passed in. The manager instantiates the chosen template under the card
    // holder.
    return [person](SceneObject* parent) -> SceneObject& {
        ui::Image& card = ui::CreatePanel(std::string("Celeb ") + person.name, parent, {340, 330},
                                          Color::White(), 40);
        card.raycastTarget = false;
        PlaceAt(card.Owner(), {0, 0}, {340, 330});
        // CurrentAge reads the answer back from this component; without it the age would come out
        // as -1 and no typed guess could match.
        card.Owner().AddComponent<Celeb>().age = person.age;
        Picture("Portrait", card.Owner(), engine::Glyphs::Emoji(person.emoji), {0, 34}, {210, 198});
        Label("Name", card.Owner(), person.name, 40, kInk, {0, -118}, {320, 60});
        return card.Owner();
    };
}

// The hot-cold meter: hot in the middle, cold at both ends, the pointer under it.
ui::RectTransform& BuildMeter(SceneObject& root) {
    SceneObject& meter = ui::CreateElement("Meter", &root);
    PlaceAt(meter, {0, kMeterY}, {800, 120});
    // The scale applies to the children too, so they are laid out in the meter's own units: the
    // bars run from -400 to 400, the same limits ReadMeter clamps to, and cover 640 units on the
    // canvas.
    meter.GetTransform().SetLocalScale({kMeterScale, kMeterScale, 1});
    ui::Image& left = ui::CreateImage("ColdToHot", &meter);
    left.sprite = engine::Pictures::Gradient(400, 40, kCold, kHot, false);
    left.raycastTarget = false;
    PlaceAt(left.Owner(), {-200, 0}, {400, 40});
    ui::Image& right = ui::CreateImage("HotToCold", &meter);
    right.sprite = engine::Pictures::Gradient(400, 40, kHot, kCold, false);
    right.raycastTarget = false;
    PlaceAt(right.Owner(), {200, 0}, {400, 40});
    Label("TooYoung", meter, "too young", 30, Color{1, 1, 1, 0.9f}, {-300, 50}, {220, 44});
    Label("SpotOn", meter, "spot on", 30, Color{1, 1, 1, 0.9f}, {0, 50}, {220, 44});
    Label("TooOld", meter, "too old", 30, Color{1, 1, 1, 0.9f}, {300, 50}, {220, 44});
    ui::Image& pointer = Picture("Pointer", meter, engine::Pictures::Polygon(3, 60), {0, -46},
                                 {56, 56}, Color::White());
    return ui::RectTransform::Of(pointer.Owner());
}

ui::Text& DigitBox(SceneObject& holder, const char* name, float x) {
    ui::Image& box =
        ui::CreatePanel(std::string(name) + "Box", &holder, {96, 112}, Color::White(), 22);
    box.raycastTarget = false;
    PlaceAt(box.Owner(), {x, kDigitsY}, {96, 112});
    // The text has to start empty, because AddAge takes an empty box as a digit not yet entered.
    ui::Text& digit = ui::CreateText(name, &box.Owner(), "", 70, kInk);
    digit.bold = true;
    ui::RectTransform::Of(digit.Owner()).Stretch();
    return digit;
}

SceneObject& BuildKey(SceneObject& holder, int digit, Vec2 at) {
    ui::Button& key = ui::CreateButton("Key" + std::to_string(digit), &holder,
                                       std::to_string(digit), kKeySize, kKey);
    PlaceAt(key.Owner(), at, kKeySize);
    if (auto* label = key.Owner().GetComponentInChildren<ui::Text>()) {
        label->color = kKeyInk;
        label->fontSize = 50;
    }
    auto& input = key.Owner().AddComponent<AgeInput>();
    input.number = digit;
    // The listener holds an ObjectRef and checks it on each click, so a click after the component
    // is gone does nothing.
    key.onClick.AddListener(key.Owner(), [ref = ObjectRef<AgeInput>(input)] {
        if (AgeInput* in = ref.Get()) in->OnClick();
    });
    return key.Owner();
}

// A hand pressing in real time, so the hint reads as "tap".
class Press : public ui::UIBehaviour {
  public:
    Vec2 base;
    void Update() override {
        // k swings between 0 and 1, one full press about every 1.26 seconds, and moves the hand
        // from its base to 18 units below. Adding to base, not to the current position, keeps it
        // from drifting.
        const float k = 0.5f + 0.5f * std::sin(engine::Time::RealTime() * 5);
        ui::RectTransform::Of(Owner()).SetAnchoredPosition(base + Vec2{0, -18 * k});
    }
};

SceneObject& BuildTutorial(SceneObject& root) {
    SceneObject& hint = ui::CreateElement("Tutorial", &root);
    PlaceAt(hint, {0, -330}, {620, 420});
    ui::Image& panel =
        ui::CreatePanel("Card", &hint, {620, 380}, Color::RGBA8(52, 30, 80, 225), 36);
    panel.raycastTarget = false;
    PlaceAt(panel.Owner(), {0, 0}, {620, 380});
    Label("Title", panel.Owner(), "How old are they?", 44, Color::White(), {0, 118}, {580, 64});
    Label("Text", panel.Owner(), "Type the age with two digits:\n0 then 7 makes 7", 32,
          Color{1, 1, 1, 0.9f}, {0, 30}, {580, 100}, false);
    Label("Go", panel.Owner(), "Tap to start", 34, Color::RGBA8(255, 214, 102), {0, -110},
          {580, 56});
    ui::Image& hand = Picture("Hand", hint, engine::Glyphs::Emoji("👆"), {170, -150}, {100, 100});
    // Update rewrites the position from base, so base must repeat the place given to Picture, or
    // the hand would jump on its first update.
    hand.Owner().AddComponent<Press>().base = {170, -150};
    return hint;
}

} // namespace

void BuildScene() {
    SceneObject& cameraObj = SceneObject::Create("Main Camera");
    cameraObj.SetTag("MainCamera");
    cameraObj.GetTransform().SetPosition({0, 0, -10});
    auto& camera = cameraObj.AddComponent<engine::Camera>();
    camera.orthographicSize = 6.4f;
    camera.backgroundColor = kBottom;

    // Drawn through the main camera, so the meter's centre is world x 0.
    ui::Canvas& canvas = ui::CreateCanvas("QuizCanvas", kCanvasOrder);
    canvas.renderMode = ui::RenderMode::ScreenSpaceCamera;
    canvas.SetWorldCamera(&camera);
    ScreenFit::FitCanvas(canvas);
    SceneObject& root = canvas.Owner();
    ui::Image& background = ui::CreateImage("Background", &root);
    background.sprite = engine::Pictures::Gradient(72, 128, kTop, kBottom);
    background.raycastTarget = false;
    ui::RectTransform::Of(background.Owner()).Stretch();

    Label("Title", root, "Guess the age!", 50, Color::White(), {0, 430}, {680, 70});
    SceneObject& celebHolder = ui::CreateElement("CelebHolder", &root);
    PlaceAt(celebHolder, {0, kCardY}, {340, 330});
    ui::RectTransform& pointer = BuildMeter(root);

    // The digit boxes, the icon and the keys hang under this element, so the manager shows or
    // hides the whole input with one SetActive. It is stretched over the root so that their
    // offsets still count from the canvas centre.
    SceneObject& holder = ui::CreateElement("Holder", &root);
    ui::RectTransform::Of(holder).Stretch();
    auto& manager = SceneObject::Create("AgeGameManager").AddComponent<GameManager>();
    manager.onlar = ObjectRef<ui::Text>(DigitBox(holder, "Tens", -58));
    manager.birler = ObjectRef<ui::Text>(DigitBox(holder, "Ones", 58));
    ui::Image& icon =
        Picture("ColdHot", holder, engine::Glyphs::Emoji("⬆️"), {190, kDigitsY}, {92, 92});
    manager.coldHot = ObjectRef<ui::Image>(icon);
    manager.higher = engine::Glyphs::Emoji("⬆️");
    manager.lower = engine::Glyphs::Emoji("⬇️");
    manager.perfect = engine::Glyphs::Emoji("🎯");
    // Counting to 10 puts 0 last: digit 10 becomes key 0 and is forced into the middle column. Key
    // 7 gets row 2 and column 0, at {-212, -444}; key 0 gets row 3 and column 1, at {0, -544}.
    for (int digit = 1; digit <= 10; ++digit) {
        const int row = (digit - 1) / 3;
        const int col = digit == 10 ? 1 : (digit - 1) % 3;
        const Vec2 at{(col - 1) * kKeyPitchX, kKeyTopY - row * kKeyPitchY};
        manager.buttons.push_back(ObjectRef<SceneObject>(BuildKey(holder, digit % 10, at)));
    }
    for (const Person& p : People())
        manager.celebs.push_back(PersonTemplate(p));
    manager.celebHolder = ObjectRef<SceneObject>(celebHolder);
    manager.pointer = ObjectRef<ui::RectTransform>(pointer);
    manager.holder = ObjectRef<SceneObject>(holder);
    manager.tutorialHolder = ObjectRef<SceneObject>(BuildTutorial(root));

    games::AddBot<AgeQuizBot>("AgeBot");
}

} // namespace AgeQuiz

void RegisterGame_AgeQuiz() {
    engine::Scenes::Register(AgeQuiz::kSceneName, AgeQuiz::BuildScene);
}
