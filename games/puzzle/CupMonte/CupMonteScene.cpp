#include "games/puzzle/CupMonte/CupMonteScene.h"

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
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "games/common/Bot.h"
#include "games/common/ScreenFit.h"
#include "games/puzzle/CupMonte/CupArt.h"
#include "games/puzzle/CupMonte/CupController.h"
#include "games/puzzle/CupMonte/CupMonteBot.h"
#include "games/puzzle/CupMonte/CupRules.h"

namespace CupMorte {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::RectTransform;

constexpr Color kSkyTop = Color::RGBA8(255, 184, 208);
constexpr Color kSkyBottom = Color::RGBA8(178, 84, 150);
constexpr Color kWood = Color::RGBA8(104, 58, 36);
constexpr Color kWoodLight = Color::RGBA8(150, 92, 56);
constexpr Color kFelt = Color::RGBA8(34, 128, 92);
constexpr Color kFeltLight = Color::RGBA8(52, 156, 112);

// The table across the screen under the cups: its felt from behind the side cups' tops to
// below the middle cup's foot, and its wooden front edge. The lifted cups rise off it.
constexpr float kFeltTop = 150;
constexpr float kFeltBottom = -300;
constexpr float kEdgeHeight = 44;
// The cups' layer is drawn a little smaller than the canvas: a side cup lifted out by 40
// units then still shows whole at the screen's edge.
constexpr float kCupsScale = 0.88f;
// The line over the table, clear of the lifted cups (their tops reach about 365) and below
// the shell's menu bar (480 from the centre on the reference).
constexpr Vec2 kMessageAt{0, 420};
constexpr int kMessageSize = 56;
// The hint, under the table.
constexpr Vec2 kBubbleAt{0, -400};
constexpr Vec2 kBubbleSize{600, 96};
constexpr Vec2 kHandAt{40, -200};

Image& AddImage(const std::string& name, SceneObject& parent, engine::Sprite sprite, Vec2 at,
                Vec2 size, Color color = Color::White(), bool hits = false) {
    Image& image = engine::ui::CreateImage(name, &parent, color);
    image.sprite = std::move(sprite);
    image.raycastTarget = hits;
    RectTransform::Of(image.Owner()).Place({0.5f, 0.5f}, at, size);
    return image;
}

engine::ui::Text& AddText(const std::string& name, SceneObject& parent, const std::string& text,
                          int size, Vec2 at, Vec2 box) {
    engine::ui::Text& t = engine::ui::CreateText(name, &parent, text, size, Color::White());
    t.bold = true;
    t.horizontalOverflow = engine::ui::HorizontalWrapMode::Overflow;
    RectTransform::Of(t.Owner()).Place({0.5f, 0.5f}, at, box);
    auto& edge = t.Owner().AddComponent<engine::ui::Outline>();
    edge.effectColor = Color::RGBA8(90, 30, 80, 170);
    edge.effectDistance = {2, -3};
    return t;
}

// Moves the hint's hand up and down in real time, so it reads as "tap here".
class Bob : public engine::Behaviour {
  public:
    float amplitude = 14; // canvas units
    float speed = 5;      // radians per second
    void Start() override { _base = RectTransform::Of(Owner()).AnchoredPosition(); }
    void Update() override {
        const float y = amplitude * std::sin(speed * engine::Time::RealTime());
        RectTransform::Of(Owner()).SetAnchoredPosition(_base + Vec2{0, y});
    }

  private:
    Vec2 _base;
};

// A band across the whole canvas between two heights (canvas units from the centre).
void Band(const std::string& name, SceneObject& parent, engine::Sprite sprite, float bottom,
          float top, Color color = Color::White()) {
    Image& image = engine::ui::CreateImage(name, &parent, color);
    image.sprite = std::move(sprite);
    image.raycastTarget = false;
    RectTransform& rt = RectTransform::Of(image.Owner());
    rt.SetAnchors({0, 0.5f}, {1, 0.5f});
    rt.SetOffsetMin({0, bottom});
    rt.SetOffsetMax({0, top});
}

void BuildTable(SceneObject& canvas) {
    SceneObject& table = engine::ui::CreateElement("Table", &canvas);
    RectTransform::Of(table).Stretch();
    const float felt = kFeltTop - kFeltBottom;
    Band("Shadow", table,
         engine::Pictures::Gradient(8, 64, Color{0, 0, 0, 0.3f}, Color{0, 0, 0, 0}),
         kFeltBottom - kEdgeHeight - 40, kFeltBottom - kEdgeHeight);
    Band("Felt", table, engine::Pictures::Gradient(8, int(felt), kFeltLight, kFelt), kFeltBottom,
         kFeltTop);
    Band("Back edge", table, engine::Pictures::White(), kFeltTop, kFeltTop + 10, kWoodLight);
    Band("Front edge", table, engine::Pictures::Gradient(8, int(kEdgeHeight), kWoodLight, kWood),
         kFeltBottom - kEdgeHeight, kFeltBottom);
}

SceneObject& BuildHint(SceneObject& canvas) {
    SceneObject& hint = engine::ui::CreateElement("Tutorial", &canvas);
    RectTransform::Of(hint).Stretch();
    Image& bubble = AddImage(
        "Bubble", hint,
        engine::Pictures::RoundedRect(int(kBubbleSize.x), int(kBubbleSize.y), kBubbleSize.y / 2),
        kBubbleAt, kBubbleSize, Color::RGBA8(60, 22, 70, 215), true);
    engine::ui::Text& line = engine::ui::CreateText(
        "Text", &bubble.Owner(), "Tap, then follow the ball", 38, Color::White());
    line.bold = true;
    RectTransform::Of(line.Owner()).Stretch();
    Image& hand = AddImage("Hand", hint, engine::Glyphs::Emoji("👆"), kHandAt, {120, 120},
                           Color::White(), true);
    hand.preserveAspect = true;
    hand.Owner().AddComponent<Bob>();
    return hint;
}

} // namespace

void BuildScene() {
    SceneObject& cameraObj = SceneObject::Create("Main Camera");
    cameraObj.SetTag("MainCamera");
    cameraObj.GetTransform().SetPosition({0, 0, -10});
    auto& camera = cameraObj.AddComponent<engine::Camera>();
    camera.orthographicSize = 6.4f;
    camera.backgroundColor = kSkyBottom;

    // Rendered by the camera, so the canvas's world points are points that camera sees (the
    // win reports the ball's viewport point through it).
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas("CupCanvas", 0);
    canvas.SetWorldCamera(&camera);
    ScreenFit::FitCanvas(canvas);
    SceneObject& root = canvas.Owner();

    // The backdrop covers the screen and takes presses: the game's own UI under the pointer.
    Image& sky = engine::ui::CreateImage("Background", &root);
    sky.sprite = engine::Pictures::Gradient(720, 1280, kSkyTop, kSkyBottom);
    RectTransform::Of(sky.Owner()).Stretch();

    BuildTable(root);
    engine::ui::Text& message = AddText("Message", root, "", kMessageSize, kMessageAt, {680, 80});

    SceneObject& cups = engine::ui::CreateElement("Cups", &root);
    RectTransform::Of(cups).Place({0.5f, 0.5f}, {0, 0}, {720, 1280});
    cups.GetTransform().SetLocalScale({kCupsScale, kCupsScale, 1});
    // The ball first: every cup draws over it. Its shadow lies on the felt under it.
    SceneObject& ball = engine::ui::CreateElement("Ball", &cups);
    RectTransform::Of(ball).Place({0.5f, 0.5f}, kBallAway,
                                  {CupArt::kBallDiameter, CupArt::kBallDiameter});
    AddImage("Shadow", ball, CupArt::Shadow(120, 36), {6, -CupArt::kBallDiameter / 2.f + 4},
             {120, 36});
    AddImage("Sphere", ball, CupArt::Ball(), {}, {CupArt::kBallDiameter, CupArt::kBallDiameter});

    auto& controller = SceneObject::Create("CupController").AddComponent<CupController>();
    controller.Ball = &RectTransform::Of(ball);
    controller.message = &message;
    const char* names[] = {"Cup Left", "Cup Middle", "Cup Right"};
    for (int32_t i = 0; i < 3; ++i) {
        Image& cup = AddImage(names[i], cups, CupArt::Cup(), kRestingPlaces[size_t(i)],
                              {CupArt::kCupWidth, CupArt::kCupHeight}, Color::White(), true);
        // The open end, seen while the cup is up: on the rim's lower ellipse.
        AddImage("Mouth", cup.Owner(), CupArt::Mouth(), {0, -CupArt::kCupHeight / 2.f + 26},
                 {CupArt::kMouthWidth, CupArt::kMouthHeight});
        auto& button = cup.Owner().AddComponent<engine::ui::Button>();
        button.colors.pressedColor = {0.9f, 0.9f, 0.9f, 1};
        button.onClick.AddListener(controller,
                                   [ref = engine::ObjectRef<CupController>(controller), i] {
                                       if (CupController* c = ref.Get()) c->OnCupClick(i);
                                   });
        controller.CupRects.push_back(&RectTransform::Of(cup.Owner()));
    }
    controller.Tutorial = &BuildHint(root);

    games::AddBot<CupMonteBot>("CupBot");
}

} // namespace CupMorte

void RegisterGame_CupMonte() {
    engine::Scenes::Register(CupMorte::kSceneName, CupMorte::BuildScene);
}
