// The hopper's scene: a canyon on Mars seen from the side, walled in by spikes on every side,
// two pads on rock columns, the lander with its two rockets, the manager and the hint. Every
// value the game leaves to the scene is here. World units: the camera shows 7.2 x 12.8 of
// them on the 720 x 1280 screen (100 pixels each), centred 0.7 above the origin so the
// shell's menu bar (the top 160 pixels) covers only the ceiling's rock. Other screen shapes
// show the same play area whole below the bar, and more rock around it.
#include "games/action/Mars/MarsScene.h"

#include <vector>

#include "engine/core/Scenes.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Pictures.h"
#include "games/action/Mars/CrashEffect.h"
#include "games/action/Mars/Decor.h"
#include "games/action/Mars/GameManager.h"
#include "games/action/Mars/Killer.h"
#include "games/action/Mars/LaunchHint.h"
#include "games/action/Mars/MarsBot.h"
#include "games/action/Mars/MarsLook.h"
#include "games/action/Mars/Platform.h"
#include "games/action/Mars/PlayerController.h"
#include "games/common/Bot.h"
#include "games/common/ScreenFit.h"
#include "shell/GameManager.h"
#include "toolkit/Moves.h"

namespace Mars {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
namespace L = Look;

namespace {

constexpr float kCameraY = 0.7f;
constexpr float kCameraSize = 6.4f;
// Shown whole under the menu bar on every screen: the 9:16 view below the bar.
constexpr engine::Rect kPlayArea{-3.6f, kCameraY - kCameraSize, 7.2f, 2 * kCameraSize - 1.6f};
// The pads stand this far left and right of the middle; their heights come from the level.
constexpr float kPadX = 1.9f;
// A deck 1.6 wide leaves the lander (1.04 between its feet) 0.28 to spare on either side;
// 0.3 thick, so a lander 0.785 above the deck's centre stands just clear of it.
constexpr float kDeckWidth = 1.6f;
constexpr float kDeckHeight = 0.3f;
// Rockets lean 20 degrees outward at the top: each alone pushes up and to its own side,
// both together straight up.
constexpr float kRocketLean = 20;
// Rocket mounts are scaled 3x, so the flame's 0.122 slide shows 0.37 units of flame.
constexpr float kRocketScale = 3;

// Hazard edges: the lander's centre may rise to 4.83 after a launch from the highest pad
// (3.0 + 0.785 + 1.05 of coasting), its top 0.36 above that, so the ceiling starts at 5.45.
constexpr float kCeilingY = 5.45f;
// The lowest deck's top is at -4.25; the floor's spikes end 0.85 below it.
constexpr float kFloorY = -5.1f;
// The walls leave 0.65 between a pad's outer edge and the spike tips.
constexpr float kWallX = 3.35f;

void MakeCamera() {
    auto& obj = SceneObject::Create("Main Camera");
    obj.SetTag("MainCamera");
    obj.GetTransform().SetPosition({0, kCameraY, -10});
    auto& camera = obj.AddComponent<engine::Camera>();
    camera.orthographicSize = kCameraSize;
    camera.backgroundColor = L::Palette::SkyBottom();
    auto& fit = obj.AddComponent<ScreenFit::FitCamera>();
    fit.camera = camera;
    fit.content = kPlayArea;
}

// A spiked hazard edge: spikes standing on a-b pointing `inward`, and a warm glow rising off
// them that marks the danger from afar.
void AddSpikes(std::vector<L::BakedMesh>& out, Vec2 a, Vec2 b, Vec2 inward, float height, int count,
               uint32_t seed) {
    engine::Mesh glow = L::Shape({a, b, b + inward * (height * 2.2f), a + inward * (height * 2.2f)},
                                 Color(1, 0.42f, 0.25f, 0.3f));
    glow.colors[2] = glow.colors[3] = Color(1, 0.42f, 0.25f, 0);
    out.push_back({std::move(glow), {}});
    out.push_back({L::SpikeBand(a, b, inward, height, count, 1.6f, seed), {}});
}

// Everything that never moves, drawn once for the whole run: sky, stars, a small moon, two
// rows of hills, the glow over the floor and the spiked walls and ceiling.
engine::Sprite BakeBackdrop() {
    // Taller and wider than the 9:16 view, so a taller phone and a wider one see it all.
    const engine::Rect area{-5.2f, kCameraY - 8, 10.4f, 16};
    std::vector<L::BakedMesh> meshes;
    // Sky: warm at the horizon, rose, then deep indigo. Below -2 only hills show (the far row
    // never dips under -1.5), so the sky stops there.
    const float left = area.x, right = area.x + area.width, top = area.y + area.height;
    const Color rose = Color::RGBA8(158, 84, 112);
    meshes.push_back({L::Quad(left, -2.f, right, 3.2f, rose, L::Palette::SkyBottom()), {}});
    meshes.push_back({L::Quad(left, 3.2f, right, top, L::Palette::SkyTop(), rose), {}});
    meshes.push_back({L::StarField(-3.6f, 0.5f, 3.6f, 8.6f, 52, 17), {}});

    engine::Mesh moon =
        L::Disc({0, 0}, 0.85f, Color(1, 0.93f, 0.85f, 0.16f), Color(1, 0.9f, 0.8f, 0), 32);
    L::Append(moon,
              L::Disc({0, 0}, 0.42f, Color::RGBA8(250, 236, 214), Color::RGBA8(222, 190, 166), 32));
    const Color crater = Color::RGBA8(214, 184, 160), rim = Color::RGBA8(230, 206, 184);
    L::Append(moon, L::Disc({0.12f, 0.1f}, 0.09f, crater, rim, 14));
    L::Append(moon, L::Disc({-0.14f, -0.06f}, 0.06f, crater, rim, 12));
    L::Append(moon, L::Disc({0.05f, -0.2f}, 0.05f, crater, rim, 12));
    meshes.push_back({std::move(moon), {-2.1f, 4.4f}});

    meshes.push_back(
        {L::Hills(-3.7f, 3.7f, -0.8f, area.y, 0.7f, 3, L::Palette::FarHills(), 5), {}});
    meshes.push_back(
        {L::Hills(-3.7f, 3.7f, -2.6f, area.y, 0.55f, 4, L::Palette::NearHills(), 9), {}});

    AddSpikes(meshes, {3.8f, kCeilingY + 0.4f}, {-3.8f, kCeilingY + 0.4f}, {0, -1}, 0.45f, 17, 4);
    // The ceiling's rock goes on up to the picture's top edge.
    meshes.push_back({L::Quad(left, kCeilingY + 1.9f, right, top, L::Palette::HazardBack(),
                              L::Palette::HazardBack()),
                      {}});
    AddSpikes(meshes, {-kWallX - 0.3f, area.y}, {-kWallX - 0.3f, area.y + area.height}, {1, 0},
              0.32f, 34, 6);
    AddSpikes(meshes, {kWallX + 0.3f, area.y + area.height}, {kWallX + 0.3f, area.y}, {-1, 0},
              0.32f, 34, 8);
    return L::Bake(meshes, area, 100);
}

engine::SpriteRenderer& MakeBackdrop() {
    // Held while a scene shows it: a picture this big should not stay between visits, and it is
    // baked again, the same, for the next one.
    static std::weak_ptr<const engine::Texture> kept;
    static engine::Sprite shape;
    engine::Sprite picture = shape;
    picture.texture = kept.lock();
    if (!picture.texture) {
        picture = BakeBackdrop();
        kept = picture.texture;
        shape = picture;
        shape.texture = nullptr;
    }
    auto& backdrop = SceneObject::Create("Backdrop");
    backdrop.GetTransform().SetPosition({0, kCameraY, 5});
    return L::AddSprite(backdrop, picture, Color::White(), L::kSky);
}

// The backdrop, the rock columns and the decks stay put through a flight (the pads take their
// heights before the first frame is drawn): one picture of the screen, copied every frame. It
// goes with the scene. The lamps and the marker move, and are drawn on their own over it.
engine::StillLayer& MakeStillLayer(engine::Renderer& backdrop) {
    auto& layer = SceneObject::Create("StillBackdrop").AddComponent<engine::StillLayer>();
    layer.sortingOrder = L::kSky - 1;
    layer.Take(backdrop);
    return layer;
}

// A hazard: a solid box; its spikes are drawn by the backdrop, or by `look` when given.
SceneObject& MakeHazard(const char* name, Vec2 centre, Vec2 size) {
    auto& obj = SceneObject::Create(name);
    obj.GetTransform().SetPosition({centre.x, centre.y, 0});
    obj.AddComponent<engine::BoxCollider2D>().SetSize(size);
    obj.AddComponent<Killer>();
    return obj;
}

struct Edges {
    SceneObject* floor = nullptr;
    SceneObject* ceiling = nullptr;
};

Edges MakeHazards() {
    // The floor's spikes stand in front of the rock columns, so they are drawn live.
    auto& floor = MakeHazard("Floor", {0, kFloorY - 0.9f}, {8, 1.8f});
    const Vec2 a{-3.8f, 0.5f}, b{3.8f, 0.5f}; // the spikes' foot, 0.4 under the box's top
    engine::Mesh glow =
        L::Shape({a, b, b + Vec2{0, 1.1f}, a + Vec2{0, 1.1f}}, Color(1, 0.42f, 0.25f, 0.28f));
    glow.colors[2] = glow.colors[3] = Color(1, 0.42f, 0.25f, 0);
    L::AddMesh(SceneObject::Create("glow", &floor), std::move(glow), L::kHazardBack);
    L::AddMesh(SceneObject::Create("spikes", &floor), L::SpikeBand(a, b, {0, 1}, 0.5f, 17, 1.6f, 3),
               L::kHazard);
    auto& ceiling = MakeHazard("Ceiling", {0, kCeilingY + 0.9f}, {8, 1.8f});
    MakeHazard("LeftWall", {-kWallX - 0.45f, kCameraY}, {0.9f, 16});
    MakeHazard("RightWall", {kWallX + 0.45f, kCameraY}, {0.9f, 16});
    return {&floor, &ceiling};
}

Platform& MakePad(const char* name, float x, bool landing, uint32_t seed,
                  engine::StillLayer& still) {
    auto& pad = SceneObject::Create(name);
    pad.GetTransform().SetPosition({x, 0, 0});
    auto& deck = pad.AddComponent<engine::BoxCollider2D>();
    deck.SetSize({kDeckWidth, kDeckHeight});
    deck.SetFriction(0.9f);
    auto& platform = pad.AddComponent<Platform>();
    still.Take(L::AddMesh(pad, L::Deck(kDeckWidth, kDeckHeight), L::kPad));

    // The rock column under the deck reaches below the floor from the highest pad; it is
    // solid, so a lander drifting into it slides down its side rather than through it.
    auto& column = SceneObject::Create("column", &pad);
    column.GetTransform().SetLocalPosition({0, -kDeckHeight / 2, 0});
    auto& rock = column.AddComponent<engine::BoxCollider2D>();
    rock.SetSize({1.2f, 10});
    rock.SetOffset({0, -5});
    still.Take(L::AddMesh(column, L::RockPillar(1.3f, 10, seed), L::kPillar));

    const Color lamp = landing ? L::Palette::EndLamp() : L::Palette::StartLamp();
    for (float side : {-1.f, 1.f}) {
        auto& light = SceneObject::Create("lamp", &pad);
        light.GetTransform().SetLocalPosition({side * (kDeckWidth / 2 - 0.1f), kDeckHeight / 2, 0});
        engine::Mesh m = L::Disc({0, 0.05f}, 0.2f, Color(lamp.r, lamp.g, lamp.b, 0.35f),
                                 Color(lamp.r, lamp.g, lamp.b, 0), 18);
        L::Append(m, L::Disc({0, 0.05f}, 0.06f, Color::White(), lamp, 12));
        L::AddMesh(light, std::move(m), L::kPadLamp);
        auto& blink = light.AddComponent<Blink>();
        blink.offset = side > 0 ? 0.6f : 0;
        blink.period = landing ? 0.9f : 1.6f;
    }
    if (landing) {
        // A bobbing marker over the spot to land on.
        auto& marker = SceneObject::Create("marker", &pad);
        marker.GetTransform().SetLocalPosition({0, 1.95f, 0});
        engine::Mesh m = L::Chevron(0.42f, 0.22f, 0.09f, Color(0.38f, 0.93f, 0.55f, 0.95f));
        L::AddMesh(marker, std::move(m), L::kMarker);
        marker.AddComponent<Bob>();
    }
    return platform;
}

struct Rocket {
    SceneObject* mount = nullptr;
    SceneObject* fire = nullptr;
    engine::ParticleEmitter* smoke = nullptr;
};

// One rocket under the lander: the nozzle's throat sits under the base plate at (side x 0.27,
// -0.2), the mount's origin at the nozzle's exit, leaning so it pushes up and toward `side`.
Rocket MakeRocket(SceneObject& parent, const char* name, float side) {
    Rocket r;
    auto& mount = SceneObject::Create(name, &parent);
    const float lean = -side * kRocketLean;
    const Vec3 up = engine::Quat::Euler(0, 0, lean) * Vec3{0, 1, 0};
    const float nozzleHeight = 0.07f; // local units
    const Vec3 throat{side * 0.27f, -0.2f, 0};
    mount.GetTransform().SetLocalPosition(throat - up * (nozzleHeight * kRocketScale));
    mount.GetTransform().SetLocalEulerAngles({0, 0, lean});
    mount.GetTransform().SetLocalScale({kRocketScale, kRocketScale, 1});
    L::AddMesh(mount, L::Nozzle(0.09f, 0.05f, nozzleHeight), L::kNozzle);
    r.mount = &mount;

    auto& fire = SceneObject::Create(side > 0 ? "RightFire" : "LeftFire", &mount);
    fire.GetTransform().SetLocalPosition({0, 0.129f, 0}); // off: tucked inside the nozzle
    auto& flame = L::AddMesh(fire, L::Flame(0.075f, 0.13f), L::kFlame);
    fire.AddComponent<FlameFlicker>().flame = flame;
    r.fire = &fire;

    auto& smokeObj = SceneObject::Create(side > 0 ? "RightSmoke" : "LeftSmoke", &mount);
    smokeObj.GetTransform().SetLocalPosition({0, -0.03f, 0});
    smokeObj.GetTransform().SetLocalEulerAngles({0, 0, 180}); // emits out of the nozzle
    auto& smoke = smokeObj.AddComponent<engine::ParticleEmitter>();
    smoke.emissionRate = 0; // the rockets switch it
    smoke.lifetime = {0.55f, 0.95f};
    smoke.speed = {1.4f, 2.4f};
    smoke.startSize = {0.1f, 0.18f};
    smoke.sizeOverLifetime = engine::Curve::Linear(0, 1, 1, 3.2f);
    smoke.colorOverLifetime = engine::Gradient({{0, Color(1, 0.93f, 0.85f, 0.7f)},
                                                {0.35f, Color(0.92f, 0.8f, 0.74f, 0.45f)},
                                                {1, Color(0.8f, 0.66f, 0.62f, 0)}});
    smoke.coneAngle = 12;
    smoke.radius = 0.01f;
    smoke.gravity = {0, 0.6f, 0}; // warm smoke drifts up as it slows
    smoke.angularVelocity = {-90, 90};
    smoke.sortingOrder = L::kSmoke;
    smoke.maxParticles = 120;
    r.smoke = &smoke;
    return r;
}

engine::ParticleEmitter& MakeBurst(SceneObject& parent, const char* name) {
    auto& obj = SceneObject::Create(name, &parent);
    auto& e = obj.AddComponent<engine::ParticleEmitter>();
    e.emissionRate = 0; // bursts only
    e.coneAngle = 180;
    e.sortingOrder = L::kCrash;
    return e;
}

CrashEffect& MakeCrash(SceneObject& lander, SceneObject& look) {
    auto& obj = SceneObject::Create("Crash");
    auto& crash = obj.AddComponent<CrashEffect>();
    crash.lander = lander;
    crash.look = look;
    auto& sparks = MakeBurst(obj, "sparks");
    sparks.lifetime = {0.35f, 0.9f};
    sparks.speed = {2.5f, 5.5f};
    sparks.startSize = {0.06f, 0.14f};
    sparks.sizeOverLifetime = engine::Curve::Linear(0, 1, 1, 0.2f);
    sparks.colorOverLifetime = engine::Gradient({{0, Color(1, 0.95f, 0.7f, 1)},
                                                 {0.5f, Color(1, 0.55f, 0.2f, 1)},
                                                 {1, Color(0.8f, 0.2f, 0.1f, 0)}});
    sparks.gravity = {0, -5, 0};
    auto& dust = MakeBurst(obj, "dust");
    dust.lifetime = {0.8f, 1.3f};
    dust.speed = {0.4f, 1.6f};
    dust.startSize = {0.25f, 0.45f};
    dust.sizeOverLifetime = engine::Curve::Linear(0, 1, 1, 2.4f);
    dust.colorOverLifetime =
        engine::Gradient({{0, Color(0.95f, 0.8f, 0.7f, 0.8f)}, {1, Color(0.6f, 0.45f, 0.42f, 0)}});
    crash.sparks = sparks;
    crash.dust = dust;
    return crash;
}

PlayerController& MakeLander() {
    auto& lander = SceneObject::Create("Lander");
    // Placed on the start pad by the manager; here only kept out of the way.
    lander.GetTransform().SetPosition({-kPadX, 0, 0});
    auto& body = lander.AddComponent<engine::Rigidbody2D>();
    // Mars-like gravity (0.4 g) with strong drag: the lander floats and settles, one rocket
    // (9.4 up) just lifts its weight (7.85), both climb briskly, and a launch coasts 1.05 up.
    body.SetMass(2);
    body.SetGravityScale(0.4f);
    body.SetDrag(1);
    body.SetAngularDrag(2);
    auto& hull = lander.AddComponent<engine::PolygonCollider2D>();
    hull.SetPoints(L::LanderOutline());
    hull.SetFriction(0.9f);

    auto& look = SceneObject::Create("Look", &lander);
    auto& legs = SceneObject::Create("legs", &look);
    L::AddMesh(legs, L::LanderLegs(), L::kLegs);
    auto& shell = SceneObject::Create("hull", &look);
    L::AddMesh(shell, L::LanderHull(), L::kHull);

    const Rocket right = MakeRocket(look, "RightRocket", 1);
    const Rocket left = MakeRocket(look, "LeftRocket", -1);

    auto& controller = lander.AddComponent<PlayerController>();
    controller.player = body;
    controller.rightRocket = *right.mount;
    controller.leftRocket = *left.mount;
    controller.rightFire = *right.fire;
    controller.leftFire = *left.fire;
    controller.rightSmoke = *right.smoke;
    controller.leftSmoke = *left.smoke;
    return controller;
}

} // namespace

void BuildScene() {
    MakeCamera();
    engine::StillLayer& still = MakeStillLayer(MakeBackdrop());
    const Edges edges = MakeHazards();
    Platform& start = MakePad("StartPad", -kPadX, false, 21, still);
    Platform& end = MakePad("EndPad", kPadX, true, 22, still);
    PlayerController& lander = MakeLander();
    CrashEffect& crash = MakeCrash(lander.Owner(), *lander.Owner().Find("Look"));

    auto& tutorial = SceneObject::Create("Tutorial");
    auto& hint = tutorial.AddComponent<LaunchHint>();
    // Left visible: the lander with its flames, each deck with its lamps, the landing marker
    // and the air the lander comes down through above it, and the spikes of floor and ceiling.
    hint.keepClear = {
        {lander.Owner(), {-0.62f, -0.8f, 1.24f, 1.35f}},
        {start.Owner(), {-kDeckWidth / 2 - 0.1f, -0.2f, kDeckWidth + 0.2f, 0.6f}},
        {end.Owner(), {-kDeckWidth / 2 - 0.1f, -0.2f, kDeckWidth + 0.2f, 2.45f}},
        {*edges.floor, {-10, -10, 20, 11}},
        {*edges.ceiling, {-10, -0.95f, 20, 10}},
    };
    tutorial.SetActive(false); // shown on the first visit only

    auto& managerObj = SceneObject::Create("GameManager");
    auto& manager = managerObj.AddComponent<GameManager>();
    manager.tutorial = tutorial;
    manager.player = lander.Owner();
    manager.start = start;
    manager.end = end;
    manager.crash = crash;

    games::AddBot<MarsBot>("Bot");
}

} // namespace Mars

void RegisterGame_Mars() {
    engine::Scenes::Register(Mars::kSceneName, Mars::BuildScene);
}
