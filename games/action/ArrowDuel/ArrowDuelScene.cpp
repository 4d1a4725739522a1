#include "games/action/ArrowDuel/ArrowDuelScene.h"

#include <string>

#include "engine/core/Scenes.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Glyphs.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Pictures.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "games/action/ArrowDuel/AimLine.h"
#include "games/action/ArrowDuel/ArrowDuelBot.h"
#include "games/action/ArrowDuel/Decor.h"
#include "games/action/ArrowDuel/Enemy.h"
#include "games/action/ArrowDuel/Figures.h"
#include "games/action/ArrowDuel/GameManager.h"
#include "games/action/ArrowDuel/PlayerController.h"
#include "games/action/ArrowDuel/Stage.h"
#include "games/action/ArrowDuel/TouchController.h"
#include "games/common/Bot.h"
#include "games/common/ScreenFit.h"
#include "shell/GameManager.h"
#include "toolkit/ExtensionMethods.h"

namespace ArrowDuel {
namespace {

using engine::Color;
using engine::ObjectRef;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
namespace ui = engine::ui;

// The player stands on the left in blue, the opponent on the right in red. Both stand
// kArcherX from the middle: 8.4 units apart, a shot of about a third of a second at full
// power, so the first level is an easy straight shot.
constexpr Team kBlue{Color::RGBA8(62, 128, 238), Color::RGBA8(34, 72, 160),
                     Color::RGBA8(255, 210, 72)};
constexpr Team kRed{Color::RGBA8(232, 80, 72), Color::RGBA8(146, 40, 44),
                    Color::RGBA8(255, 255, 255)};
constexpr float kArcherX = 4.2f;

// The sky is made for the level-0 view (the stage's width over the screen's aspect) and
// scaled with the camera after the layout.
constexpr float kSkyViewHeight = 22.05f;

// UI (720 x 1280 canvas units).
constexpr int kCanvasOrder = 10; // over the world, under the shell's overlays
constexpr Vec2 kCounterSize{100, 56};
constexpr Vec2 kBadgeSize{136, 60};
constexpr int kCounterFont = 36;
constexpr Color kBadgeColor = Color::RGBA8(26, 34, 58, 190);
constexpr Color kInkColor = Color::RGBA8(38, 43, 56);
constexpr Color kMutedColor = Color::RGBA8(104, 112, 130);

SceneObject& BuildCamera() {
    SceneObject& obj = SceneObject::Create("Main Camera");
    obj.SetTag("MainCamera");
    obj.GetTransform().SetPosition({0, 0, -10});
    auto& camera = obj.AddComponent<engine::Camera>();
    camera.orthographicSize = kSkyViewHeight / 2; // framed per level by the stage
    camera.backgroundColor = Color::RGBA8(206, 236, 250);
    return obj;
}

SceneObject& BuildWall(const std::string& name) {
    SceneObject& wall = SceneObject::Create(name);
    wall.AddComponent<engine::BoxCollider2D>(); // sized by the stage
    return wall;
}

// The aim line: a soft white line from the press point (a ring) to the pointer.
AimLine& BuildAimLine(engine::Camera& camera) {
    SceneObject& marker = SceneObject::Create("AimPoint");
    auto& ring = marker.AddComponent<engine::SpriteRenderer>(engine::Pictures::Ring(56, 7),
                                                             Color::RGBA8(255, 255, 255, 230));
    ring.sortingOrder = kAimLine + 1;
    marker.GetTransform().SetPosition(AimLine::kOffScreen);

    SceneObject& obj = SceneObject::Create("AimLine");
    auto& line = obj.AddComponent<engine::LineRenderer>();
    line.SetWidth(0.16f, 0.05f);
    line.SetColors(Color::RGBA8(255, 255, 255, 220), Color::RGBA8(255, 255, 255, 90));
    line.numCornerVertices = 2;
    line.sortingOrder = kAimLine;
    line.SetPositions({AimLine::kOffScreen, AimLine::kOffScreen});
    auto& aim = obj.AddComponent<AimLine>();
    aim.cam = ObjectRef<engine::Camera>(camera);
    aim.point = ObjectRef<SceneObject>(marker);
    return aim;
}

ui::Text& Label(const std::string& name, SceneObject& parent, const std::string& text, int size,
                Color color, bool bold) {
    ui::Text& t = ui::CreateText(name, &parent, text, size, color);
    t.bold = bold;
    return t;
}

// The counter hangs just under the player's feet (the game places it), on a dark badge that
// follows it with a bow-and-arrow icon beside the text.
ui::Text& BuildCounter(SceneObject& canvas) {
    ui::Image& badge = ui::CreatePanel("CounterBadge", &canvas, kBadgeSize, kBadgeColor, 30);
    ui::RectTransform::Of(badge.Owner()).SetPivot({0.5f, 1});
    badge.raycastTarget = false;
    ui::Image& icon = ui::CreateImage("Icon", &badge.Owner());
    icon.sprite = engine::Glyphs::Emoji("🏹");
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    ui::RectTransform::Of(icon.Owner()).Place({0.5f, 0.5f}, {-35, 0}, {40, 40});

    ui::Text& label = Label("ArrowCount", canvas, "0/3", kCounterFont, Color::White(), true);
    auto& rt = ui::RectTransform::Of(label.Owner());
    rt.SetSizeDelta(kCounterSize);
    rt.SetPivot({0.5f, 1});
    // The badge reaches left over the icon: text and icon sit centred in it together.
    auto& follow = badge.Owner().AddComponent<CounterBadge>();
    follow.label = ObjectRef<ui::RectTransform>(rt);
    follow.offset = {-24, 2};
    return label;
}

// The first-visit hint: a card with the instruction, and a hand that presses beside the
// player and pulls back (placed by the stage).
SceneObject& BuildTutorial(SceneObject& canvas, HintHand*& hand, ui::RectTransform*& cardRect) {
    SceneObject& hint = ui::CreateElement("Tutorial", &canvas);
    ui::RectTransform::Of(hint).Stretch();
    ui::Image& card =
        ui::CreatePanel("Card", &hint, {620, 176}, Color::RGBA8(255, 255, 255, 240), 40);
    card.raycastTarget = false;
    cardRect = &ui::RectTransform::Of(card.Owner());
    cardRect->SetAnchoredPosition({0, 330}); // moved clear of the archers by the stage
    ui::Text& title = Label("Title", card.Owner(), "Pull back, then let go!", 38, kInkColor, true);
    ui::RectTransform::Of(title.Owner()).Place({0.5f, 0.5f}, {0, 32}, {580, 56});
    ui::Text& sub = Label("Subtitle", card.Owner(), "Hit the red archer. You have 3 arrows.", 29,
                          kMutedColor, false);
    ui::RectTransform::Of(sub.Owner()).Place({0.5f, 0.5f}, {0, -30}, {580, 44});

    ui::Image& ring = ui::CreateImage("PressRing", &hint, Color::White());
    ring.sprite = engine::Pictures::Ring(96, 9);
    ring.raycastTarget = false;
    ui::RectTransform::Of(ring.Owner()).SetSizeDelta({84, 84});
    ui::Image& handImage = ui::CreateImage("Hand", &hint, Color::White());
    handImage.sprite = engine::Glyphs::Emoji("👆");
    handImage.preserveAspect = true;
    handImage.raycastTarget = false;
    auto& handRect = ui::RectTransform::Of(handImage.Owner());
    handRect.SetSizeDelta({118, 118});
    handRect.SetPivot({0.42f, 0.94f}); // the fingertip is the press point
    hand = &handImage.Owner().AddComponent<HintHand>();
    hand->ring = ObjectRef<ui::RectTransform>(ui::RectTransform::Of(ring.Owner()));
    hint.SetActive(false); // shown on the first visit only
    return hint;
}

} // namespace

void BuildScene() {
    SceneObject& cameraObj = BuildCamera();
    auto& camera = *cameraObj.GetComponent<engine::Camera>();
    SceneObject& sky = SceneObject::Create("Sky", &cameraObj);
    const float skyWidth = kSkyViewHeight * 720.f / 1280.f;
    BuildSky(sky, kSkyViewHeight, skyWidth);

    // The hub reads the pointer before the archer aims with it in the same frame.
    SceneObject::Create("TouchController").AddComponent<TouchController>();

    SceneObject& playerTower = BuildTower("PlayerTower", kBlue, -1);
    SceneObject& enemyTower = BuildTower("EnemyTower", kRed, 1);

    ArcherParts player = BuildArcher("Player", kBlue, false, false);
    player.root->GetTransform().SetPosition({-kArcherX, 0, 0});
    auto& controller = player.root->AddComponent<PlayerController>();
    controller.upperBody = ObjectRef<SceneObject>(player.upperBody);
    controller.arrowHolder = ObjectRef<SceneObject>(player.holder);
    controller.arrowTemplate = [](SceneObject* parent) -> SceneObject& {
        return BuildArrow(parent, kBlue);
    };

    ArcherParts enemy = BuildArcher("Enemy", kRed, true, true);
    enemy.root->GetTransform().SetPosition({kArcherX, 0, 0});
    auto& opponent = enemy.root->AddComponent<Enemy>();
    opponent.upperBody = ObjectRef<SceneObject>(enemy.upperBody);
    // Its own arrow stays on the bow: it sways its aim but never shoots.
    TransformExtentions::ResetTransform(BuildArrow(enemy.holder, kRed));

    // Walls and ground: every name holds "Wall", so an arrow reaching one has missed. The side
    // walls stand at the edges of the view and rise far above the highest arc (under the
    // world's gravity of 9.81 a full-power arrow climbs 32 units), so every arrow that misses
    // ends on one of them or on the ground.
    SceneObject& ground = SceneObject::Create("GroundWall");
    auto& groundArea = ground.AddComponent<engine::BoxCollider2D>();
    groundArea.SetSize({200, 40});
    groundArea.SetOffset({0, -20});
    DressGround(ground);
    SceneObject& leftWall = BuildWall("LeftWall");
    SceneObject& rightWall = BuildWall("RightWall");

    BuildAimLine(camera);

    ui::Canvas& canvas = ui::CreateCanvas("Canvas", kCanvasOrder);
    ScreenFit::FitCanvas(canvas);
    ui::Text& counter = BuildCounter(canvas.Owner());
    HintHand* hand = nullptr;
    ui::RectTransform* hintCard = nullptr;
    SceneObject& tutorial = BuildTutorial(canvas.Owner(), hand, hintCard);
    auto& canvasRect = ui::RectTransform::Of(canvas.Owner());

    auto& stage = SceneObject::Create("Stage").AddComponent<Stage>();
    stage.layout.archerX = kArcherX;
    stage.camera = ObjectRef<engine::Camera>(camera);
    stage.sky = ObjectRef<SceneObject>(sky);
    stage.skyHeight = kSkyViewHeight;
    stage.player = ObjectRef<SceneObject>(player.root);
    stage.enemy = ObjectRef<SceneObject>(enemy.root);
    stage.ground = ObjectRef<SceneObject>(ground);
    stage.leftWall = ObjectRef<SceneObject>(leftWall);
    stage.rightWall = ObjectRef<SceneObject>(rightWall);
    stage.playerTower = ObjectRef<SceneObject>(playerTower);
    stage.enemyTower = ObjectRef<SceneObject>(enemyTower);
    stage.hintHand = ObjectRef<HintHand>(hand);
    stage.hintCard = ObjectRef<ui::RectTransform>(hintCard);
    stage.canvasRect = ObjectRef<ui::RectTransform>(canvasRect);

    auto& manager = SceneObject::Create("GameManager").AddComponent<GameManager>();
    manager.tutorial = ObjectRef<SceneObject>(tutorial);
    manager.player = ObjectRef<SceneObject>(player.root);
    manager.enemy = ObjectRef<SceneObject>(enemy.root);
    manager.arrowCount = ObjectRef<ui::Text>(counter);
    manager.canvasRect = ObjectRef<ui::RectTransform>(canvasRect);
    manager.onLayout = [ref = ObjectRef<Stage>(stage)] {
        if (Stage* s = ref.Get()) s->Frame();
    };

    games::AddBot<ArrowDuelBot>("ArrowDuelBot");
}

} // namespace ArrowDuel

void RegisterGame_ArrowDuel() {
    engine::Scenes::Register(ArrowDuel::kSceneName, ArrowDuel::BuildScene);
}
