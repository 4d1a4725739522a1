// The rope basket's scene: a plank under the menu bar with the ball hanging from it on a short
// rope, a basket below on a sunny lawn, the blade, the manager and the hint. Every value the
// game leaves to the scene is here. World units: the play area is 5.2 wide, so the basket's
// outermost places (1.6 from the middle, the ring 1.1 wide) stay on every screen.
#include "games/action/BasketFall/BasketFallScene.h"

#include <vector>

#include "engine/core/Scenes.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/Camera.h"
#include "engine/render/Glyphs.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Pictures.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "games/action/BasketFall/Ball.h"
#include "games/action/BasketFall/BasketFallBot.h"
#include "games/action/BasketFall/GameManager.h"
#include "games/action/BasketFall/Hoop.h"
#include "games/action/BasketFall/Look.h"
#include "games/action/BasketFall/NinjaEffect.h"
#include "games/action/BasketFall/Rope.h"
#include "games/action/BasketFall/UIController.h"
#include "games/common/Bot.h"
#include "games/common/ScreenFit.h"
#include "shell/GameManager.h"

namespace BasketFall {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
namespace L = Look;

namespace {

// Shown whole under the menu bar: the plank at the top, the lawn's edge at the bottom.
constexpr engine::Rect kPlayArea{-2.6f, -4.3f, 5.2f, 7.9f};
constexpr Vec2 kSkySize{14, 20};

constexpr float kBallRadius = 0.2f;
// Ring: rim posts 1.1 apart leave a ball 0.2 in radius 0.28 to spare on either side of the
// middle; the net narrows to 0.8 at its bottom, 0.75 down.
constexpr float kRimHalf = 0.55f;
constexpr float kRimRadius = 0.06f;
constexpr float kNetHalfBottom = 0.4f;
constexpr float kNetDepth = 0.75f;
// The pull: the formula points from the basket to the ball, so a pull towards the ring needs a
// negative strength. Beside the axis it turns into a lift of the same size; it stays below the
// ball's weight in flight (1 kg x 9.81 x 0.5), so a ball beside the basket still comes down.
constexpr float kKudret = -3;
constexpr float kPullRadius = 1.0f;

SceneObject& Child(const char* name, SceneObject& parent, Vec3 local = {}) {
    SceneObject& obj = SceneObject::Create(name, &parent);
    obj.GetTransform().SetLocalPosition(local);
    return obj;
}

engine::SpriteRenderer& AddSprite(SceneObject& obj, engine::Sprite sprite, Color color, int order) {
    auto& r = obj.AddComponent<engine::SpriteRenderer>(std::move(sprite), color);
    r.sortingOrder = order;
    return r;
}

engine::LineRenderer& AddLine(SceneObject& obj, std::vector<Vec3> points, float width, Color color,
                              int order) {
    auto& line = obj.AddComponent<engine::LineRenderer>();
    line.useWorldSpace = false;
    line.SetPositions(std::move(points));
    line.SetWidth(width, width);
    line.SetColors(color, color);
    line.numCornerVertices = 2;
    line.sortingOrder = order;
    return line;
}

void MakeCamera(SceneObject& sky) {
    auto& obj = SceneObject::Create("Main Camera");
    obj.SetTag("MainCamera");
    obj.GetTransform().SetPosition({0, 0, -10});
    auto& camera = obj.AddComponent<engine::Camera>();
    camera.orthographicSize = 4.6f;
    camera.backgroundColor = L::kSkyBottom;
    auto& fit = obj.AddComponent<ScreenFit::FitCamera>();
    fit.camera = camera;
    fit.content = kPlayArea;
    fit.backdrops.push_back({sky, kSkySize});
}

SceneObject& MakeSky() {
    auto& sky = SceneObject::Create("Sky");
    sky.GetTransform().SetPosition({0, 0, 10});
    auto& gradient = AddSprite(sky, engine::Pictures::Gradient(140, 200, L::kSkyTop, L::kSkyBottom),
                               Color::White(), L::kSky);
    gradient.sprite.pixelsPerUnit = 10; // 14 x 20 units, scaled up by the camera fit
    // Soft clouds drifting nowhere: three puffs each.
    const Vec3 clouds[] = {{-1.6f, 1.2f, 0}, {1.7f, 0.2f, 0}, {-0.9f, -0.9f, 0}};
    const float sizes[] = {1, 0.8f, 0.65f};
    for (int i = 0; i < 3; ++i) {
        SceneObject& cloud = Child("Cloud", sky, clouds[i]);
        cloud.GetTransform().SetLocalScale({sizes[i], sizes[i], 1});
        const Vec3 puffs[] = {{-0.45f, 0, 0}, {0.1f, 0.18f, 0}, {0.55f, 0.02f, 0}};
        const int diameters[] = {70, 96, 64};
        for (int k = 0; k < 3; ++k)
            AddSprite(Child("Puff", cloud, puffs[k]), engine::Pictures::Circle(diameters[k]),
                      Color(1, 1, 1, 0.75f), L::kCloud);
    }
    return sky;
}

void MakeGround() {
    auto& ground = SceneObject::Create("Ground");
    // The lawn's edge (14 picture pixels under the top for the blades) meets the floor's top.
    auto& picture = AddSprite(ground, L::GroundPicture(1400, 400), Color::White(), L::kGround);
    picture.sprite.pivot = {0.5f, 1};
    ground.GetTransform().SetPosition({0, kFloorTop + 0.14f, 0});
}

SceneObject& MakePlank() {
    auto& plank = SceneObject::Create("Plank");
    plank.GetTransform().SetPosition({0, kPivotY + 0.14f, 0});
    AddSprite(plank, L::PlankPicture(180, 36), Color::White(), L::kPlank);
    // A peg the rope is tied to, on the plank's underside.
    AddSprite(Child("Peg", plank, {0, -0.12f, 0}), engine::Pictures::Circle(16),
              Color::RGBA8(90, 56, 30), L::kPlank + 1);
    return Child("RopeTop", plank, {0, -0.14f, 0});
}

Ball& MakeBall() {
    auto& holder = SceneObject::Create("BallHolder");
    holder.GetTransform().SetPosition({0, kPivotY, 0});
    auto& obj = SceneObject::Create("Ball", &holder);
    obj.SetTag("Ball");
    obj.GetTransform().SetLocalPosition({0, -Ball::kRopeLength, 0});
    auto& body = obj.AddComponent<engine::Rigidbody2D>();
    body.SetMass(1);
    body.SetGravityScale(Ball::kSwingGravityScale);
    body.SetBullet(true); // a fast ball never tunnels through a thin rim post
    auto& shape = obj.AddComponent<engine::CircleCollider2D>();
    shape.SetRadius(kBallRadius);
    shape.SetBounciness(0.35f); // a lively bounce off the rim, not a dead drop
    shape.SetFriction(0.3f);
    auto& joint = obj.AddComponent<engine::DistanceJoint2D>();
    joint.SetAutoConfigureConnectedAnchor(false);
    joint.SetAutoConfigureDistance(false);
    joint.SetDistance(Ball::kRopeLength);
    joint.SetConnectedAnchor({0, kPivotY});
    auto& trail = obj.AddComponent<engine::TrailRenderer>();
    trail.time = 0.25f;
    trail.startWidth = kBallRadius * 1.6f;
    trail.endWidth = 0;
    trail.colorGradient =
        engine::Gradient::TwoColor(Color::RGBA8(255, 170, 90, 150), Color::RGBA8(255, 220, 160, 0));
    trail.sortingOrder = L::kBallTrail;
    auto& look = Child("Look", obj);
    auto& picture = AddSprite(look, L::BallPicture(2 * static_cast<int>(kBallRadius * 200)),
                              Color::White(), L::kBall);
    picture.sprite.pixelsPerUnit = 200; // drawn at twice the density for a crisp ball

    auto& ball = obj.AddComponent<Ball>();
    ball.ballHolder = holder;
    ball.trail = trail;
    ball.rb = body;
    ball.joint = joint;
    ball.sprite = engine::ObjectRef<engine::Renderer>(picture);
    return ball;
}

Rope& MakeRope(SceneObject& top, Ball& ball) {
    auto& obj = SceneObject::Create("Rope");
    auto& line = obj.AddComponent<engine::LineRenderer>();
    line.SetWidth(0.055f, 0.045f);
    line.SetColors(L::kRopeColor, L::kRopeColor);
    line.sortingOrder = L::kRope;
    line.SetEnabled(false); // shown at its first start
    auto& rope = obj.AddComponent<Rope>();
    rope.rope = line;
    rope.plank = top;
    rope.ball = ball.Owner();
    return rope;
}

NinjaEffect& MakeBlade() {
    auto& obj = SceneObject::Create("NinjaEffect");
    // Waits off the right edge of every screen, level with the rope's middle.
    obj.GetTransform().SetPosition({7, kPivotY - 0.7f, 0});
    AddSprite(obj, engine::Pictures::Polygon(4, 26), Color::White(), L::kBlade);
    auto& trail = obj.AddComponent<engine::TrailRenderer>();
    trail.time = 0.18f;
    trail.startWidth = 0.14f;
    trail.endWidth = 0;
    trail.minVertexDistance = 0.02f;
    trail.colorGradient =
        engine::Gradient::TwoColor(Color(1, 1, 1, 0.95f), Color::RGBA8(170, 220, 255, 0));
    trail.sortingOrder = L::kBlade - 1;
    auto& blade = obj.AddComponent<NinjaEffect>();
    blade.trail = trail;
    return blade;
}

// The net's look: strands crossing between the ring and the net's bottom, and a short bounce
// clip played on a win.
SceneObject& MakeNetLook(SceneObject& basket) {
    auto& net = Child("NetLook", basket);
    constexpr int kStrands = 6;
    for (int i = 0; i <= kStrands; ++i) {
        const float t = static_cast<float>(i) / kStrands;
        const float top = -kRimHalf + 2 * kRimHalf * t;
        const float bottomA =
            -kNetHalfBottom + 2 * kNetHalfBottom * std::min(1.f, t + 1.f / kStrands);
        const float bottomB =
            -kNetHalfBottom + 2 * kNetHalfBottom * std::max(0.f, t - 1.f / kStrands);
        AddLine(Child("Strand", net), {{top, 0, 0}, {bottomA, -kNetDepth, 0}}, 0.03f, L::kNetColor,
                L::kNet);
        AddLine(Child("Strand", net), {{top, 0, 0}, {bottomB, -kNetDepth, 0}}, 0.03f, L::kNetColor,
                L::kNet);
    }
    for (float depth : {0.3f, kNetDepth}) {
        const float half = kRimHalf + (kNetHalfBottom - kRimHalf) * depth / kNetDepth;
        AddLine(Child("Row", net), {{-half, -depth, 0}, {half, -depth, 0}}, 0.03f, L::kNetColor,
                L::kNet);
    }
    engine::AnimationClip clip;
    clip.scale = {
        {0, {1, 1, 1}}, {0.12f, {1.08f, 0.78f, 1}}, {0.28f, {0.95f, 1.1f, 1}}, {0.45f, {1, 1, 1}}};
    auto& player = net.AddComponent<engine::AnimationPlayer>(std::move(clip));
    player.SetEnabled(false); // enabled on a win
    return net;
}

Hoop& MakeBasket() {
    auto& obj = SceneObject::Create("Hoop");
    obj.GetTransform().SetPosition({0, kRingY, 0});
    auto& pull = obj.AddComponent<engine::CircleCollider2D>();
    pull.SetTrigger(true);
    pull.SetRadius(kPullRadius);
    auto& ring = Child("Ring", obj);
    // The back of the rim, behind the ball, and its front over it.
    auto& back =
        AddLine(Child("RimBack", ring, {0, 0.04f, 0}), {{-kRimHalf, 0, 0}, {kRimHalf, 0, 0}}, 0.07f,
                Color::RGBA8(190, 60, 30), L::kNetBack);
    (void)back;
    AddLine(Child("RimFront", ring), {{-kRimHalf - 0.02f, 0, 0}, {kRimHalf + 0.02f, 0, 0}}, 0.1f,
            L::kRimColor, L::kRim);
    for (float side : {-1.f, 1.f}) {
        auto& post = Child("Rim", obj, {side * kRimHalf, 0, 0});
        post.AddComponent<engine::CircleCollider2D>().SetRadius(kRimRadius);
        auto& wall = Child("NetSide", obj);
        wall.AddComponent<engine::EdgeCollider2D>().SetPoints(
            {{side * kRimHalf, 0}, {side * kNetHalfBottom, -kNetDepth}});
    }
    auto& bottom = Child("NetBottom", obj);
    bottom.AddComponent<engine::EdgeCollider2D>().SetPoints(
        {{-kNetHalfBottom, -kNetDepth}, {kNetHalfBottom, -kNetDepth}});
    // The scoring area lies under the ring, inside the net: a ball resting on a rim post
    // (its centre 0.55 out) does not reach it.
    auto& score = Child("Net", obj);
    score.SetTag("Hoop");
    auto& area = score.AddComponent<engine::BoxCollider2D>();
    area.SetTrigger(true);
    area.SetSize({0.62f, 0.3f});
    area.SetOffset({0, -0.38f});
    SceneObject& netLook = MakeNetLook(obj);

    auto& hoop = obj.AddComponent<Hoop>();
    hoop.kudret = kKudret;
    hoop.hoop = ring;
    hoop.netAnimator = *netLook.GetComponent<engine::AnimationPlayer>();
    return hoop;
}

SceneObject& MakeFloor() {
    auto& floor = SceneObject::Create("Floor");
    floor.SetTag("Floor");
    floor.GetTransform().SetPosition({0, kFloorTop - 1, 0});
    auto& area = floor.AddComponent<engine::BoxCollider2D>();
    area.SetTrigger(true);
    // Far wider than any screen: a ball cut at full swing lands some 6 units out.
    area.SetSize({60, 2});
    return floor;
}

// The first-visit hint: a bubble in the open air between ball and basket, and a hand tapping.
SceneObject& MakeTutorial() {
    auto& hint = SceneObject::Create("Tutorial");
    hint.GetTransform().SetPosition({0, 0.35f, 0});
    AddSprite(hint, engine::Pictures::RoundedRect(440, 104, 52), Color::RGBA8(24, 48, 92, 210),
              L::kHint);
    auto& text = Child("Text", hint).AddComponent<engine::TextMesh>("Tap to cut the rope");
    text.style.size = 34;
    text.style.bold = true;
    text.color = Color::White();
    text.sortingOrder = L::kHint + 1;
    auto& hand = Child("Hand", hint, {1.6f, -0.75f, 0});
    AddSprite(hand, engine::Glyphs::Emoji("👆", 150), Color::White(), L::kHint + 2);
    hand.AddComponent<L::Bob>();
    return hint;
}

} // namespace

Stage BuildStage() {
    Stage stage;
    SceneObject& top = MakePlank();
    stage.ball = &MakeBall();
    stage.rope = &MakeRope(top, *stage.ball);
    stage.blade = &MakeBlade();
    stage.hoop = &MakeBasket();
    stage.floor = &MakeFloor();
    return stage;
}

void BuildScene() {
    SceneObject& sky = MakeSky();
    MakeCamera(sky);
    MakeGround();
    const Stage stage = BuildStage();

    auto& uiObj = SceneObject::Create("UIController");
    auto& ui = uiObj.AddComponent<UIController>();
    ui.tutorialHolder = MakeTutorial();

    auto& managerObj = SceneObject::Create("GameManager");
    auto& manager = managerObj.AddComponent<GameManager>();
    manager.rope = *stage.rope;
    manager.ninjaEffect = *stage.blade;
    manager.ball = *stage.ball;
    manager.hoop = *stage.hoop;
    manager.uiController = ui;
    manager.floor = *stage.floor;

    games::AddBot<BasketFallBot>("Bot");
}

} // namespace BasketFall

void RegisterGame_BasketFall() {
    engine::Scenes::Register(BasketFall::kSceneName, BasketFall::BuildScene);
}
