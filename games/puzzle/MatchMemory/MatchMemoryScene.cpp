#include "games/puzzle/MatchMemory/MatchMemoryScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Glyphs.h"
#include "engine/render/Pictures.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "games/common/Bot.h"
#include "games/common/ScreenFit.h"
#include "games/puzzle/MatchMemory/CardArt.h"
#include "games/puzzle/MatchMemory/CardView.h"
#include "games/puzzle/MatchMemory/Face.h"
#include "games/puzzle/MatchMemory/GameManager.h"
#include "games/puzzle/MatchMemory/LevelGenerator.h"
#include "games/puzzle/MatchMemory/MatchMemoryBot.h"
#include "games/puzzle/MatchMemory/PuzzleGenerator.h"
#include "games/puzzle/MatchMemory/TapButton.h"

namespace MatchMemory {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

// The camera shows 7.2 x 12.8 world units: one unit is 100 pixels of the 720 x 1280 canvas,
// so pictures made at 100 pixels per unit are drawn pixel for pixel.
constexpr float kCameraSize = 6.4f;
// What must show under the shell's menu bar on every screen: the width of the reference view
// and its height below the bar (the bar covers 1.6 units of it on a 9:16 screen).
constexpr engine::Rect kPlayArea{-3.6f, -6.4f, 7.2f, 11.2f};

// Cards: 196 x 230 pixels, in 3 columns and 4 rows. The grid sits below the centre so the
// shell's menu bar and the title keep the top 240 pixels.
constexpr int kCardWidthPx = 196;
constexpr int kCardHeightPx = 230;
constexpr float kCardRadiusPx = 26;
constexpr Vec2 kCardSize{kCardWidthPx / 100.f, kCardHeightPx / 100.f};
constexpr int kColumns = 3;
constexpr int kRows = 4;
constexpr float kColumnPitch = 2.22f;
constexpr float kRowPitch = 2.5f;
constexpr Vec2 kGridCentre{0, -0.9f};
constexpr float kTitleY = 4.62f;
// The hint's bubble takes the title's place while it shows: between the menu bar and the top
// row of cards, the one strip where it covers no card.
constexpr float kBubbleY = 4.4f;
constexpr int kBubbleWidthPx = 600;
constexpr int kBubbleHeightPx = 74;

// Pictures fill about 85 % of the card's width.
constexpr int kPictureWidthPx = 166;

// Sorting inside a card (later draws on top): back, white face, picture.
enum Order { kBack = 0, kFront = 1, kPicture = 2 };
constexpr int kHintOrder = 20;

struct Picture {
    int32_t id;
    const char* emoji;
    const char* name;
};

// Animal and fruit pictures; ids differ across both lists.
const std::vector<Picture> kAnimals = {
    {1, "🐶", "Dog"},    {2, "🐱", "Cat"},    {3, "🦊", "Fox"},  {4, "🐼", "Panda"},
    {5, "🐸", "Frog"},   {6, "🐵", "Monkey"}, {7, "🦁", "Lion"}, {8, "🐷", "Pig"},
    {9, "🐰", "Rabbit"}, {10, "🐨", "Koala"},
};
const std::vector<Picture> kFruits = {
    {101, "🍎", "Apple"},      {102, "🍌", "Banana"},     {103, "🍇", "Grapes"},
    {104, "🍓", "Strawberry"}, {105, "🍉", "Watermelon"}, {106, "🍒", "Cherries"},
    {107, "🍍", "Pineapple"},  {108, "🥝", "Kiwi"},    {109, "🍑", "Peach"},
    {110, "🍋", "Lemon"},
};

struct Theme {
    Color top, bottom; // background gradient
    Color back;        // card back
    Color backMark;    // the pattern on the back
    Color title;
};
// Animals: a meadow green into a lake blue. Fruits: peach into raspberry.
constexpr Theme kAnimalTheme{Color::RGBA8(134, 222, 170), Color::RGBA8(58, 160, 200),
                             Color::RGBA8(76, 64, 172), Color::RGBA8(255, 255, 255, 150),
                             Color::RGBA8(255, 255, 255)};
constexpr Theme kFruitTheme{Color::RGBA8(255, 196, 120), Color::RGBA8(240, 98, 146),
                            Color::RGBA8(76, 64, 172), Color::RGBA8(255, 255, 255, 150),
                            Color::RGBA8(255, 255, 255)};

SpriteRenderer& AddSprite(SceneObject& obj, engine::Sprite sprite, Color color, int order) {
    auto& r = obj.AddComponent<SpriteRenderer>(std::move(sprite), color);
    r.sortingOrder = order;
    return r;
}

SceneObject& Child(const std::string& name, SceneObject& parent, Vec3 local = {}) {
    SceneObject& obj = SceneObject::Create(name, &parent);
    obj.GetTransform().SetLocalPosition(local);
    return obj;
}

// A card: the picture (hidden: alpha 0) on the root with its Face and button, over a white
// face that shows with the picture, over the card back.
engine::Template CardTemplate(const Picture& picture, const Theme& theme) {
    return [picture, theme](SceneObject* parent) -> SceneObject& {
        SceneObject& card = SceneObject::Create(std::string("Card ") + picture.name, parent);
        auto& face = card.AddComponent<Face>();
        face.id = picture.id;
        face.sprite = CardArt::Picture(picture.emoji, kPictureWidthPx);
        // The image starts blank and transparent; ChangeSprite puts the picture in.
        auto& image = AddSprite(card, {}, Color{1, 1, 1, 0}, kPicture);
        auto& back = AddSprite(
            Child("Back", card),
            CardArt::Back(kCardWidthPx, kCardHeightPx, kCardRadiusPx, theme.back, theme.backMark),
            Color::White(), kBack);
        auto& front = AddSprite(Child("Front", card),
                                CardArt::Front(kCardWidthPx, kCardHeightPx, kCardRadiusPx),
                                Color{1, 1, 1, 0}, kFront);

        auto& view = card.AddComponent<CardView>();
        view.picture = &image;
        view.face = &front;
        view.back = &back;
        auto& button = card.AddComponent<TapButton>();
        button.size = kCardSize;
        button.onClick.push_back([ref = engine::ObjectRef<Face>(face)] {
            if (Face* f = ref.Get()) f->Open();
        });
        return card;
    };
}

std::vector<engine::Template> Templates(const std::vector<Picture>& pictures, const Theme& theme) {
    std::vector<engine::Template> out;
    for (const Picture& p : pictures)
        out.push_back(CardTemplate(p, theme));
    return out;
}

// Hides another object while its own object shows: the hint's bubble stands in for the title.
class StandIn : public engine::Behaviour {
  public:
    engine::ObjectRef<SceneObject> other;
    void OnEnable() override { Show(false); }
    void OnDisable() override { Show(true); }

  private:
    void Show(bool shown) {
        if (SceneObject* o = other.Get()) o->SetActive(shown);
    }
};

// Moves the hint's hand up and down, in real time, so it reads as "tap here".
class Bob : public engine::Behaviour {
  public:
    float amplitude = 0.12f; // world units
    float speed = 5;         // radians per second
    void Start() override { _base = GetTransform().LocalPosition(); }
    void Update() override {
        float y = amplitude * std::sin(speed * engine::Time::RealTime());
        GetTransform().SetLocalPosition(_base + Vec3{0, y, 0});
    }

  private:
    Vec3 _base;
};

engine::TextMesh& AddText(SceneObject& obj, const std::string& text, int size, Color color,
                          int order) {
    auto& t = obj.AddComponent<engine::TextMesh>(text);
    t.style.size = size;
    t.style.bold = true;
    t.color = color;
    t.sortingOrder = order;
    return t;
}

// The first-visit hint: a hand pointing at the top row and a bubble with one line, in the
// title's place over the cards.
SceneObject& BuildTutorial(Vec3 handAt, SceneObject& title) {
    SceneObject& hint = SceneObject::Create("Tutorial");
    SceneObject& bubble = Child("Bubble", hint, {0, kBubbleY, 0});
    AddSprite(bubble,
              engine::Pictures::RoundedRect(kBubbleWidthPx, kBubbleHeightPx, kBubbleHeightPx / 2),
              Color::RGBA8(36, 30, 84, 215), kHintOrder);
    AddText(Child("Text", bubble), "Tap two cards to find a pair", 34, Color::White(),
            kHintOrder + 1);
    hint.AddComponent<StandIn>().other = engine::ObjectRef<SceneObject>(title);
    SceneObject& hand = Child("Hand", hint, handAt);
    AddSprite(hand, engine::Glyphs::Emoji("👆", 110), Color::White(), kHintOrder + 2);
    hand.AddComponent<Bob>();
    return hint;
}

} // namespace

void BuildScene() {
    // The level's kind of pictures picks the colours; the deck itself is dealt at start.
    const Theme& theme = LevelGenerator{}.GetLevel() != 0 ? kFruitTheme : kAnimalTheme;

    SceneObject& cameraObj = SceneObject::Create("Main Camera");
    cameraObj.SetTag("MainCamera");
    cameraObj.GetTransform().SetPosition({0, 0, -10});
    auto& camera = cameraObj.AddComponent<engine::Camera>();
    camera.orthographicSize = kCameraSize;
    camera.backgroundColor = theme.bottom;

    SceneObject& background = SceneObject::Create("Background");
    AddSprite(background, engine::Pictures::Gradient(720, 1280, theme.top, theme.bottom),
              Color::White(), -100);
    auto& fit = cameraObj.AddComponent<ScreenFit::FitCamera>();
    fit.camera = camera;
    fit.content = kPlayArea;
    fit.backdrops.push_back({background, {7.2f, 12.8f}});
    SceneObject& title = SceneObject::Create("Title");
    title.GetTransform().SetPosition({0, kTitleY, 0});
    AddText(title, "Find the pairs", 52, theme.title, -50);

    SceneObject& board = SceneObject::Create("Board");
    auto& generator = SceneObject::Create("PuzzleGenerator").AddComponent<PuzzleGenerator>();
    generator.animals = Templates(kAnimals, kAnimalTheme);
    generator.fruits = Templates(kFruits, kFruitTheme);
    Vec3 firstSlot;
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            Vec3 at{kGridCentre.x + (col - (kColumns - 1) * 0.5f) * kColumnPitch,
                    kGridCentre.y + ((kRows - 1) * 0.5f - row) * kRowPitch, 0};
            if (row == 0 && col == 0) firstSlot = at;
            std::string n = std::to_string(row * kColumns + col);
            SceneObject& slot = Child("Slot " + n, board, at);
            slot.SetActive(false); // placement activates it
            generator.slots.push_back(engine::ObjectRef<SceneObject>(slot));
        }
    }

    // The hand sits under the first card's centre, its finger reaching into the card.
    SceneObject& tutorial = BuildTutorial(firstSlot + Vec3{0.35f, -0.75f, 0}, title);
    auto& manager = SceneObject::Create("MemoryGameManager").AddComponent<GameManager>();
    manager.tutorial = engine::ObjectRef<SceneObject>(tutorial);

    games::AddBot<MatchMemoryBot>("MemoryBot");
}

} // namespace MatchMemory

void RegisterGame_MatchMemory() {
    engine::Scenes::Register(MatchMemory::kSceneName, MatchMemory::BuildScene);
}
