// The dunk shot's scene: an arena at night seen from the side, a wooden floor, one hoop on a
// bracket at the left or right wall, the ball hanging on the other side, the manager, the
// input handler and the hint. Every value the game leaves to the scene is here. World units:
// the 9:16 view is 5.44 wide, so the ball (0.42 round) is just out of sight when it wraps at
// +-3.14; a wider screen sees padded wall columns that hide it there.
#include "games/action/DunkFlap/DunkFlapScene.h"

#include "engine/core/Scenes.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Glyphs.h"
#include "engine/render/Pictures.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "games/action/DunkFlap/Ball.h"
#include "games/action/DunkFlap/DunkFlapBot.h"
#include "games/action/DunkFlap/DunkLook.h"
#include "games/action/DunkFlap/GameManager.h"
#include "games/action/DunkFlap/Hoop.h"
#include "games/action/DunkFlap/InputController.h"
#include "games/action/DunkFlap/UIController.h"
#include "games/common/Bot.h"
#include "games/common/ScreenFit.h"

namespace DunkFlap {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
namespace L = Look;

namespace {

// The play area: the 9:16 view below the menu bar, from just under the floor's top edge.
constexpr float kHalfWidth = Ball::kWrapX - 0.42f;
constexpr float kFloorY = -3.7f;
constexpr float kViewHeight = 2 * kHalfWidth * 16 / 9;
constexpr float kBarShare = ScreenFit::kMenuBarHeight / ScreenFit::kReference.y;
constexpr engine::Rect kPlayArea{-kHalfWidth, kFloorY - 0.6f, 2 * kHalfWidth,
                                 kViewHeight*(1 - kBarShare)};

constexpr float kBallRadius = 0.42f;
// Authored on the right; the hoop mirrors it when it lands on the right itself. Low, so the
// first beats lift it toward the rim.
constexpr Vec3 kBallStart{1.75f, -0.9f, 0};
// Stronger than earth's pull: a beat rises 1.35 in 0.41 s, a brisk flap at 60 fps.
constexpr float kGravityScale = 1.6f;
constexpr float kUpSpeed = 6.5f;
// 2 across per second: a wrap of the screen takes about 3 s, time for a few beats on the way.
constexpr float kDirectionSpeed = 2.f;
// A beat from just under it peaks at 4.65, with the ball's top still under the menu bar's
// lower half; the highest rim sits at 1.8.
constexpr float kTopLimit = 3.3f;
constexpr float kBallBounce = 0.55f;

// The hoop as built facing right: rim ends 1.44 apart (1.3 clear inside, half again the
// ball's width, so a ball falling at up to about 50 degrees off the vertical can pass), the
// board edge-on just behind the back end.
constexpr float kRimHalf = 0.72f;
constexpr float kRimRadius = 0.07f;
constexpr float kBoardX = -0.86f;
constexpr float kBoardThickness = 0.12f;
constexpr float kBoardBottom = -0.2f, kBoardTop = 1.f;
// The scoring area fills the ring's inside just under the rim, so a ball dropping through
// meets it while its widest part is still inside the ring, before any jiggle area.
constexpr Vec2 kNetAreaCentre{0, -0.24f};
constexpr Vec2 kNetAreaSize{1.2f, 0.24f};
// The jiggle area wraps the net's sides and bottom: a ball coming in from the side or from
// below is inside it before it reaches the scoring area.
constexpr float kJiggleTop = -0.2f, kJiggleInner = 0.62f, kJiggleOuter = 0.95f;
constexpr float kJiggleFloor = -0.7f, kJiggleBottom = -1.0f;
constexpr float kNetDepth = 0.9f;

void MakeCamera() {
    auto& obj = SceneObject::Create("Main Camera");
    obj.SetTag("MainCamera");
    obj.GetTransform().SetPosition({0, kPlayArea.Center().y, -10});
    auto& camera = obj.AddComponent<engine::Camera>();
    camera.orthographicSize = kViewHeight / 2;
    camera.backgroundColor = Color::RGBA8(28, 24, 74);
    auto& fit = obj.AddComponent<ScreenFit::FitCamera>();
    fit.camera = camera;
    fit.content = kPlayArea;
}

void MakeArena() {
    // Wide and tall enough for a 4:3 and a 9:19.5 screen around the play area.
    auto& arena = SceneObject::Create("Arena");
    arena.GetTransform().SetPosition({0, 0, 5});
    // Still, and the first thing drawn: its glows are blended once, then copied every frame.
    L::AddMesh(arena, L::Arena(kFloorY, 6, -12, 12), L::kWall).backdrop = true;
    auto& sides = SceneObject::Create("SideColumns");
    L::AddMesh(sides, L::SideColumns(kHalfWidth, 8, -12, 12), L::kSides);

    auto& floor = SceneObject::Create("Floor");
    floor.SetTag("Floor");
    floor.GetTransform().SetPosition({0, kFloorY - 2, 0});
    auto& box = floor.AddComponent<engine::BoxCollider2D>();
    box.SetSize({30, 4});
    box.SetFriction(0.5f);
}

SceneObject& Child(const char* name, SceneObject& parent, Vec3 at = {}) {
    auto& obj = SceneObject::Create(name, &parent);
    obj.GetTransform().SetLocalPosition(at);
    return obj;
}

struct Built {
    Hoop* hoop = nullptr;
    SceneObject* sun = nullptr;
};

Built MakeHoop() {
    auto& obj = SceneObject::Create("Hoop");
    const Vec2 first = HoopPlaces().front();
    obj.GetTransform().SetPosition({first.x, first.y, 0});

    auto& board = Child("Board", obj, {kBoardX, (kBoardBottom + kBoardTop) / 2, 0});
    board.AddComponent<engine::BoxCollider2D>().SetSize(
        {kBoardThickness, kBoardTop - kBoardBottom});
    for (auto [name, x] : {std::pair{"RimBack", -kRimHalf}, std::pair{"RimFront", kRimHalf}})
        Child(name, obj, {x, 0, 0}).AddComponent<engine::CircleCollider2D>().SetRadius(kRimRadius);

    auto& net = Child("Net", obj, {kNetAreaCentre.x, kNetAreaCentre.y, 0});
    net.SetTag("Net");
    auto& netArea = net.AddComponent<engine::BoxCollider2D>();
    netArea.SetSize(kNetAreaSize);
    netArea.SetTrigger(true);

    auto& jiggle = Child("JiggleNet", obj);
    jiggle.SetTag("JiggleNet");
    auto& jiggleArea = jiggle.AddComponent<engine::PolygonCollider2D>();
    jiggleArea.SetPoints({{-kJiggleOuter, kJiggleTop},
                          {-kJiggleInner, kJiggleTop},
                          {-kJiggleInner, kJiggleFloor},
                          {kJiggleInner, kJiggleFloor},
                          {kJiggleInner, kJiggleTop},
                          {kJiggleOuter, kJiggleTop},
                          {kJiggleOuter, kJiggleBottom},
                          {-kJiggleOuter, kJiggleBottom}});
    jiggleArea.SetTrigger(true);

    L::AddMesh(Child("BoardLook", obj),
               L::Board(kBoardX, kBoardBottom, kBoardTop, kBoardThickness, -2.3f), L::kBoard);
    L::AddMesh(Child("RimBackLook", obj), L::Rim(kRimHalf, false), L::kRimBack);
    auto& netLook = Child("NetLook", obj);
    L::AddMesh(netLook, L::Net(kRimHalf - 0.04f, 0.45f, kNetDepth), L::kNet);
    L::AddMesh(Child("RimFrontLook", obj), L::Rim(kRimHalf, true), L::kRimFront);
    auto& sun = Child("SunPos", obj, {0, 0.4f, 0});

    auto& hoop = obj.AddComponent<Hoop>();
    hoop.NetHandle = netLook;
    hoop.positions = HoopPlaces();
    return {&hoop, &sun};
}

engine::Rigidbody2D& MakeBall() {
    auto& obj = SceneObject::Create("Ball");
    obj.GetTransform().SetPosition(kBallStart);
    auto& body = obj.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Kinematic); // hangs still until the first tap
    body.SetGravityScale(kGravityScale);
    body.SetAngularDrag(0.6f);
    auto& shape = obj.AddComponent<engine::CircleCollider2D>();
    shape.SetRadius(kBallRadius);
    shape.SetBounciness(kBallBounce);
    shape.SetFriction(0.3f);
    L::AddMesh(Child("Look", obj), L::BallBody(kBallRadius), L::kBall);

    auto& pat = SceneObject::Create("Pat");
    L::AddMesh(pat, L::Slap(), L::kSlap);
    obj.AddComponent<Ball>().pat = pat;
    return body;
}

engine::TextMesh& AddText(SceneObject& obj, const char* text, int size, Color color) {
    auto& t = obj.AddComponent<engine::TextMesh>(text);
    t.style.size = size;
    t.style.bold = true;
    t.color = color;
    t.sortingOrder = L::kHint + 1;
    return t;
}

// The first-visit hint: a finger tapping under a pulsing ring, and two lines in a bubble low
// on the screen, clear of every hoop place and of the ball's start.
SceneObject& MakeTutorial() {
    auto& hint = SceneObject::Create("Tutorial");
    auto& tap = Child("Tap", hint, {0, -0.75f, 0});
    auto& ring = Child("Ring", tap);
    L::AddMesh(ring, L::TapRing(), L::kHint);
    ring.AddComponent<L::Pulse>();
    // The emoji's fingertip is at the top of its picture: hang it under the ring's middle.
    Child("Hand", tap, {0.1f, -0.5f, 0})
        .AddComponent<engine::SpriteRenderer>(engine::Glyphs::Emoji("👆", 110))
        .sortingOrder = L::kHint + 2;

    auto& bubble = Child("Bubble", hint, {0, -2.65f, 0});
    bubble
        .AddComponent<engine::SpriteRenderer>(engine::Pictures::RoundedRect(500, 112, 56),
                                              Color::RGBA8(16, 12, 44, 240))
        .sortingOrder = L::kHint;
    AddText(Child("Line1", bubble, {0, 0.2f, 0}), "Tap to bounce the ball", 30, Color::White());
    AddText(Child("Line2", bubble, {0, -0.2f, 0}), "Drop it into the hoop from above!", 24,
            Color::RGBA8(255, 196, 130));
    return hint; // built shown: the hint holder hides it unless this is the first visit
}

} // namespace

const std::vector<Vec2>& HoopPlaces() {
    // Four heights on each side. At x 1.7 the board's outer face is 0.1 inside the view's
    // edge, so a ball wrapping in right behind it does not land on it. On the highest board a
    // resting ball's centre is at 3.22, under the top limit, so a tap still lifts it off.
    static const std::vector<Vec2> kPlaces = {
        {-1.7f, 1.8f}, {-1.55f, 1.f}, {-1.7f, 0.2f}, {-1.55f, -0.6f},
        {1.7f, 1.8f},  {1.55f, 1.f},  {1.7f, 0.2f},  {1.55f, -0.6f},
    };
    return kPlaces;
}

void BuildScene() {
    MakeCamera();
    MakeArena();
    engine::Rigidbody2D& ball = MakeBall();

    auto& inputObj = SceneObject::Create("InputController");
    auto& input = inputObj.AddComponent<InputController>();
    input.ballHandle = ball.Owner();
    input.ballRb = ball;
    input.upSpeed = kUpSpeed;
    input.directionSpeed = kDirectionSpeed;
    input.topLimit = kTopLimit;

    const Built built = MakeHoop();

    SceneObject& tutorial = MakeTutorial();
    auto& uiObj = SceneObject::Create("UIController");
    auto& ui = uiObj.AddComponent<UIController>();
    ui.Tutorial = tutorial;

    auto& managerObj = SceneObject::Create("GameManager");
    auto& manager = managerObj.AddComponent<GameManager>();
    manager.uiController = ui;
    manager.ball = ball.Owner();
    manager.sunPos = *built.sun;

    games::AddBot<DunkFlapBot>("Bot");
}

} // namespace DunkFlap

void RegisterGame_DunkFlap() {
    engine::Scenes::Register(DunkFlap::kSceneName, DunkFlap::BuildScene);
}
