/*
 * Builds the ring shooter's scene in code and registers it under its name. BuildScene creates the
 * objects, fills their components' fields from the header's constants and hands the queue
 * BallTemplate, the recipe from which it makes its balls. The managers reach each other through
 * their Instance calls while the game runs, so what is wired here is the camera, the texts, the
 * template and the level records. Levels feeds the LevelManager, which the disc asks for its ball
 * count and speed at the start of an attempt.
 */
#include "games/action/AA/AAScene.h"

#include <cmath>
#include <string>

#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Glyphs.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Pictures.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "games/action/AA/AABot.h"
#include "games/action/AA/AnimationManager.h"
#include "games/action/AA/InitialAnimator.h"
#include "games/action/AA/QueueManager.h"
#include "games/action/AA/RotateManager.h"
#include "games/action/AA/SmallBallActionManager.h"
#include "games/action/AA/TapManager.h"
#include "games/action/AA/TryAgainPanel.h"
#include "games/common/Bot.h"

namespace AA {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

constexpr Color kPaper = Color::RGBA8(250, 247, 228);
constexpr Color kFailRed = Color::RGBA8(162, 3, 0);
constexpr Color kInk = Color::RGBA8(40, 40, 52);

// The ball's 40 pixels stand for the 0.4 units across that kBallRadius gives, so 100 pixels make
// one unit. The disc is then 0.85 in radius, well inside the pinning distance of 2, which leaves
// the pins visible between disc and balls.
constexpr int kDiscDiameterPx = 170;
constexpr int kBallDiameterPx = 40;

// Drawing order, lowest first. A pin line runs from the ball's centre to the disc's centre, so it
// must lie under both for its ends to be hidden.
enum Order { kPins = 0, kBalls = 1, kBallNumbers = 2, kDisc = 3, kDiscNumber = 4, kHint = 10 };

engine::SpriteRenderer& AddSprite(SceneObject& obj, engine::Sprite sprite, Color color, int order) {
    auto& r = obj.AddComponent<engine::SpriteRenderer>(std::move(sprite), color);
    r.sortingOrder = order;
    return r;
}

engine::TextMesh& AddText(SceneObject& obj, const std::string& text, int size, Color color,
                          int order) {
    auto& t = obj.AddComponent<engine::TextMesh>(text);
    t.style.size = size;
    t.style.bold = true;
    t.color = color;
    t.sortingOrder = order;
    return t;
}

// A ball: dark disc, white number, a kinematic body with its trigger, and the pin line, hidden
// until the ball is pinned.
SceneObject& BallTemplate(SceneObject* parent) {
    SceneObject& ball = SceneObject::Create("SmallBall", parent);
    ball.SetTag(kSmallBallTag);
    AddSprite(ball, engine::Pictures::Circle(kBallDiameterPx), kInk, kBalls);
    auto& body = ball.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& area = ball.AddComponent<engine::CircleCollider2D>();
    area.SetRadius(kBallRadius);
    area.SetTrigger(true);
    auto& line = ball.AddComponent<engine::LineRenderer>();
    line.SetWidth(0.035f, 0.035f);
    line.startColor = line.endColor = kInk;
    line.sortingOrder = kPins;
    line.SetEnabled(false);
    SceneObject& number = SceneObject::Create("Number", &ball);
    auto& label = AddText(number, "", 20, Color::White(), kBallNumbers);
    auto& manager = ball.AddComponent<SmallBallActionManager>();
    // Set here, so the lookups in the manager's Start are only a fallback. The label must be set
    // before the queue calls SetText, which does nothing without it.
    manager.body = body;
    manager.pinLine = line;
    manager.text = label;
    manager.moveSpeed = kBallSpeed;
    manager.radius = kBallRadius;
    return ball;
}

// Moves the hint's hand up and down in real time.
class Bob : public engine::Behaviour {
  public:
    void Start() override { _base = GetTransform().LocalPosition(); }
    void Update() override {
        // Swings 0.12 units to either side, once in about 1.26 seconds (2 pi / 5).
        const float y = 0.12f * std::sin(5 * engine::Time::RealTime());
        GetTransform().SetLocalPosition(_base + Vec3{0, y, 0});
    }

  private:
    // The resting place taken at Start. Each frame's offset is added to it and not to the current
    // position, so the hand cannot drift.
    Vec3 _base;
};

void BuildHint() {
    SceneObject& hint = SceneObject::Create("Hint");
    hint.GetTransform().SetPosition({1.4f, -1.9f, 0});
    SceneObject& hand = SceneObject::Create("Hand", &hint);
    AddSprite(hand, engine::Glyphs::Emoji("👆", 140), Color::White(), kHint);
    hand.AddComponent<Bob>();
    SceneObject& text = SceneObject::Create("Text", &hint);
    text.GetTransform().SetLocalPosition({0, -1.05f, 0});
    AddText(text, "Tap to shoot", 28, kInk, kHint);
    // Sits on the parent of hand and text, because it hides the hint by deactivating its own
    // object.
    hint.AddComponent<InitialAnimator>();
}

} // namespace

// Ball counts rise from 6 to 16 and the turn quickens, the direction changing every level. At
// 16 balls and 160 degrees a second, balls packed as closely as a well-timed shot allows still
// leave room for the last one (the level tests check every record).
const std::vector<LevelInfo>& Levels() {
    // Each record is index, ball count, signed degrees per second: {5, 11, -110} asks for eleven
    // balls on a disc turning clockwise, once round in about 3.3 seconds. Changing a count or a
    // speed changes whether the ring has room, which RingHasRoom works out.
    static const std::vector<LevelInfo> levels = {
        {0, 6, 60},   {1, 7, -70},   {2, 8, 80},   {3, 9, -90},   {4, 10, 100},  {5, 11, -110},
        {6, 12, 120}, {7, 13, -130}, {8, 14, 140}, {9, 15, -150}, {10, 16, 160},
    };
    return levels;
}

void BuildScene() {
    SceneObject& cameraObj = SceneObject::Create("Main Camera");
    cameraObj.SetTag("MainCamera");
    // The rest view for a 9:16 screen, which AnimationManager refits to the real one. Size 5 at y
    // = 1 spans -4 to 6; without the top eighth (1.25) it ends at 4.75, the upper edge of
    // kPlayArea.
    cameraObj.GetTransform().SetPosition({0, 1, -10});
    auto& camera = cameraObj.AddComponent<engine::Camera>();
    camera.orthographicSize = 5;
    camera.backgroundColor = kPaper;

    SceneObject& effects = SceneObject::Create("AnimationManager");
    auto& anim = effects.AddComponent<AnimationManager>();
    anim.camera = camera;
    anim.curve = engine::Curve::EaseOut();
    anim.winAnimationSpeed = 1.6f;
    anim.playArea = kPlayArea;
    anim.background = kPaper;
    anim.failBackground = kFailRed;

    // The assignment copies the table, so the manager owns its records.
    SceneObject::Create("LevelManager").AddComponent<LevelManager>().levels = Levels();

    SceneObject& disc = SceneObject::Create("Rotator");
    disc.GetTransform().SetPosition(kDiscCentre);
    auto& rotator = disc.AddComponent<RotateManager>();
    // Replaces the component's default of 3. With the centre at y = 2, the ring's lowest point is
    // y = 0, where the balls arrive.
    rotator.r = kPinRadius;
    // The disc's picture and its number sit beside it: its children are its balls alone.
    SceneObject& face = SceneObject::Create("Disc");
    face.GetTransform().SetPosition(kDiscCentre);
    AddSprite(face, engine::Pictures::Circle(kDiscDiameterPx), kInk, kDisc);
    SceneObject& number = SceneObject::Create("Level");
    number.GetTransform().SetPosition(kDiscCentre);
    rotator.text = AddText(number, "", 64, Color::White(), kDiscNumber);

    auto& queue = SceneObject::Create("QueueManager").AddComponent<QueueManager>();
    queue.ballTemplate = BallTemplate;
    // The front ball waits at y = -0.9 and the fifth, four steps of 0.6 below, at -3.3, so its
    // lower edge at -3.5 is still inside the play area, which ends at -4.
    queue.ballTemplatePosition = kFrontSlot;

    SceneObject::Create("TapManager").AddComponent<TapManager>();
    SceneObject::Create("TryAgainPanel").AddComponent<TryAgainPanel>();
    BuildHint();

    games::AddBot<AABot>("AABot");
}

} // namespace AA

void RegisterGame_AA() {
    engine::Scenes::Register(AA::kSceneName, AA::BuildScene);
}
