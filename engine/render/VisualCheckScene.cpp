/*
 * Fills the current world with one fixed arrangement of pictures, glyphs, lines, meshes, a mask
 * and moving objects. BuildVisualCheckScene sets up the camera and background, then calls one
 * helper per group; the helpers place things in screen pixels through At and create them mostly
 * through Place and Label. Positions, sizes and colours here are tied to the check points in
 * VisualCheckScene.h, so moving or recolouring an item means updating its point too. Sorting
 * orders decide what covers what within a group.
 */
#include "engine/render/VisualCheckScene.h"

#include <cmath>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/Camera.h"
#include "engine/render/Glyphs.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Pictures.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

// 100 screen pixels per world unit: a screen point (px, py) is world (px / 100 - 3.6,
// py / 100 - 6.4).
Vec3 At(float px, float py, float z = 0) {
    // 3.6 and 6.4 are half of the 720 x 1280 reference at 100 pixels per unit, so the screen
    // centre (360, 640) becomes the world origin and (100, 790) becomes (-2.6, 1.5).
    return {px / 100.f - 3.6f, py / 100.f - 6.4f, z};
}

// Shared by several groups. The check points name coral, teal, gold and violet, so a new value
// here changes what those points show.
const Color kInk = Color::RGBA8(236, 240, 250);
const Color kMuted = Color::RGBA8(160, 172, 204);
const Color kCoral = Color::RGBA8(255, 111, 97);
const Color kTeal = Color::RGBA8(38, 198, 180);
const Color kGold = Color::RGBA8(255, 200, 60);
const Color kViolet = Color::RGBA8(150, 110, 240);
const Color kSky = Color::RGBA8(90, 170, 255);

SceneObject& Place(const char* name, const Sprite& pic, Vec3 pos, Color color, int order = 0,
                   float worldWidth = 0) {
    auto& o = SceneObject::Create(name);
    o.GetTransform().SetPosition(pos);
    auto& r = o.AddComponent<SpriteRenderer>(pic, color);
    r.sortingOrder = order;
    // A worldWidth of 0 keeps the picture's own size. Otherwise both axes get the same factor, so
    // the height follows the picture's proportions: a picture 2 units wide asked to be 1 wide is
    // scaled by 0.5.
    if (worldWidth > 0) {
        float s = worldWidth / pic.WorldSize().x;
        o.GetTransform().SetLocalScale({s, s, 1});
    }
    return o;
}

SceneObject& Label(const char* text, Vec3 pos, int size, Color color, bool bold = false,
                   int order = 5) {
    auto& o = SceneObject::Create(std::string("label ") + text);
    o.GetTransform().SetPosition(pos);
    auto& t = o.AddComponent<TextMesh>(text);
    t.style.size = size;
    t.style.bold = bold;
    t.style.align = TextAlign::Center;
    t.color = color;
    t.sortingOrder = order;
    return o;
}

// A white card with a soft shadow; glyph pictures sit on it.
void Card(Vec2 center, float size) {
    // The shadow lies 3 right and 5 down at order 0 and the card at order 1, which leaves order 2
    // for the glyph on top.
    int px = static_cast<int>(size);
    Place("card shadow", Pictures::SoftShadow(px, px, 20, 12), At(center.x + 3, center.y - 5),
          Color(0, 0, 0, 0.45f), 0);
    Place("card", Pictures::RoundedRect(px, px, 20), At(center.x, center.y), Color::White(), 1);
}

// Circles the object around a centre (the trail draws its path).
struct Orbit : Behaviour {
    // Must be set after the component is added; until then the orbit has no meaningful centre.
    Vec3 center;
    float radius = 0.6f;
    float speed = 3; // radians per second
    void Update() override {
        // The angle comes from the game time itself rather than from summed steps, so the position
        // does not depend on the frame rate. At 3 radians per second one turn takes about 2.1
        // seconds.
        float a = Time::GameTime() * speed;
        GetTransform().SetPosition(center + Vec3{std::cos(a), std::sin(a), 0} * radius);
    }
};

void GlyphRow() {
    const float y = 1043;
    const float xs[5] = {100, 230, 360, 490, 620};
    const char* names[5] = {"France", "Japan", "Fox", "Tower", "Logo"};
    for (int i = 0; i < 5; ++i) {
        Card({xs[i], y}, 120);
        Label(names[i], At(xs[i], y - 95), 22, kMuted);
    }
    // 0.96 units are 96 screen pixels, so the flag reaches from x 52 to 148. The check points at
    // 70 and 130 fall in its outer thirds, 52 to 84 and 116 to 148.
    Place("flag FR", Glyphs::Flag("FR"), At(xs[0], y), Color::White(), 2, 0.96f);
    Place("flag JP", Glyphs::Flag("JP"), At(xs[1], y), Color::White(), 2, 0.96f);
    Place("animal", Glyphs::Emoji("\U0001F98A"), At(xs[2], y), Color::White(), 2, 0.9f);
    Place("landmark", Glyphs::Emoji("\U0001F5FC"), At(xs[3], y), Color::White(), 2, 0.9f);
    Place("logo", Glyphs::Icon("android", 160), At(xs[4], y), Color::RGBA8(61, 200, 120), 2, 0.8f);
}

void ShapeRow() {
    const float y = 790;
    Place("circle", Pictures::Circle(200), At(100, y), kCoral, 1, 1.0f);
    // One unit wide means an outer edge 50 pixels from the centre at x 230. The tealRing point at
    // 271 is 41 out, on the band, and ringHole is the centre itself.
    Place("ring", Pictures::Ring(200, 36), At(230, y), kTeal, 1, 1.0f);
    Place("star", Pictures::Star(5, 220, 0.45f), At(360, y + 5), kGold, 1, 1.1f);
    Place("hexagon", Pictures::Polygon(6, 200), At(490, y), kViolet, 1, 1.0f);
    Place("gradient", Pictures::Gradient(100, 100, kSky, Color::RGBA8(30, 90, 200)), At(620, y),
          Color::White(), 1, 1.0f);
    // At 110 screen pixels against the gradient's 100, and one order higher, the frame stands out
    // 5 pixels on each side and covers the gradient's edge.
    Place("frame", Pictures::RoundedFrame(120, 120, 22, 6), At(620, y), Color::White(), 2, 1.1f);
    Label("Pictures", At(360, y + 85), 24, kMuted);
}

void Lines() {
    // A wave, thickest in the middle, with a colour gradient and rounded corners.
    auto& line = SceneObject::Create("wave line").AddComponent<LineRenderer>();
    std::vector<Vec3> pts;
    // 25 points run from x 60 to 660 in steps of 25. At i = 12 the sine is zero, so the wave
    // passes exactly through (360, 600), the lineMiddle check point.
    for (int i = 0; i <= 24; ++i)
        pts.push_back(At(60 + 25.f * i, 600 + 40 * std::sin((i - 12) * 0.5f)));
    line.SetPositions(pts);
    line.startWidth = line.endWidth = 0.3f;
    // The curve scales the 0.3 width: 30 pixels in the middle, 0.15 of that, or 4.5 pixels, at
    // both ends.
    line.widthCurve = Curve({{0, 0.15f, 0, 0}, {0.5f, 1, 0, 0}, {1, 0.15f, 0, 0}});
    line.colorGradient = Gradient({{0, kCoral}, {0.5f, kGold}, {1, kTeal}});
    line.useGradient = true;
    line.numCornerVertices = 4;
    line.sortingOrder = 2;

    // A dashed line: one dash picture tiled along it.
    Image dash(64, 32);
    // The dash covers columns 4 to 43 of 64; the remaining 24 columns make the gap between dashes.
    dash.BlendFrom(Pictures::RoundedRect(40, 20, 10).texture->Pixels(), 4, 6);
    auto& dashed = SceneObject::Create("dashed line").AddComponent<LineRenderer>();
    dashed.SetPositions({At(60, 510), At(660, 510)});
    dashed.startWidth = dashed.endWidth = 0.16f;
    dashed.texture = Sprite::FromTexture(Texture::Create(std::move(dash), "dash"));
    dashed.textureMode = LineTextureMode::Tile;
    // 0.32 long by 0.16 wide keeps the 64:32 shape of the picture, so dashes are not stretched.
    // Each tile shows as a 20 pixel dash and a 12 pixel gap, and the 600 pixel line holds 18.75
    // tiles.
    dashed.tileLength = 0.32f;
    dashed.startColor = kInk;
    dashed.endColor = kSky;
    Label("Lines", At(360, 680), 24, kMuted);
}

void Meshes() {
    // A fan with a colour at every corner.
    auto& fan = SceneObject::Create("colour mesh");
    fan.GetTransform().SetPosition(At(190, 415));
    // The lower left corner lands on screen at (115, 380), and the meshCoral point at (130, 385)
    // lies 15 right and 5 up from it. The colours below are in the same order as these corners.
    Mesh m = Mesh::Polygon({{0, 0.55f, 0}, {-0.75f, -0.35f, 0}, {0.75f, -0.35f, 0}});
    m.colors = {kGold, kCoral, kTeal};
    auto& mr = fan.AddComponent<MeshRenderer>(std::make_shared<Mesh>(m), nullptr);
    mr.sortingOrder = 1;
    // The corner at (-0.75, -0.35) is coral: the check point sits just inside it.

    // Two hexagons sharing one material: its colour is set once, after both exist.
    auto material = std::make_shared<Material>();
    std::vector<Vec3> hex;
    for (int i = 0; i < 6; ++i) {
        // Starting at 30 degrees puts a corner at 90, so the hexagons stand on a point. They are
        // about 87 pixels wide and 120 apart, which leaves a gap between them.
        float a = (30 + 60 * i) * kDeg2Rad;
        hex.push_back({0.5f * std::cos(a), 0.5f * std::sin(a), 0});
    }
    auto shape = std::make_shared<Mesh>(Mesh::Polygon(hex));
    for (float x : {515.f, 635.f}) {
        auto& o = SceneObject::Create("shared mesh");
        o.GetTransform().SetPosition(At(x, 415));
        o.AddComponent<MeshRenderer>(shape, material).sortingOrder = 1;
    }
    // Setting the colour this late shows that both renderers hold the same material: one with its
    // own copy would miss the violet that sharedMeshA and sharedMeshB look for.
    material->color = kViolet;
    Label("Meshes", At(360, 415), 24, kMuted);
}

// Horizontal stripes revealed only inside a round mask made from a generated image.
void Mask() {
    Image stripes(240, 160);
    // Bands are 20 rows high: rows 0 to 19 are coral, 20 to 39 gold, and so on for eight bands.
    for (int y = 0; y < stripes.Height(); ++y)
        for (int x = 0; x < stripes.Width(); ++x)
            stripes.Set(x, y,
                        (y / 20) % 2 ? Color32{255, 200, 60, 255} : Color32{255, 111, 97, 255});
    auto picture = Sprite::FromTexture(Texture::Create(std::move(stripes), "stripes"));
    auto& masked = Place("masked stripes", picture, At(220, 260), Color::White(), 2);
    masked.GetComponent<SpriteRenderer>()->maskInteraction =
        SpriteMaskInteraction::VisibleInsideMask;

    Image disc(140, 140);
    for (int y = 0; y < 140; ++y)
        for (int x = 0; x < 140; ++x)
            if (std::hypot(x - 69.5f, y - 69.5f) < 68) disc.Set(x, y, {255, 255, 255, 255});
    auto& mask = SceneObject::Create("mask");
    // The disc sits 50 pixels right of the stripes' centre, so part of the stripes stays outside
    // it. The maskOutside point at x 150 is 120 from the disc's centre, well past its radius.
    mask.GetTransform().SetPosition(At(270, 260));
    mask.AddComponent<SpriteMask>(Sprite::FromTexture(Texture::Create(std::move(disc), "disc")));
    Label("Mask", At(270, 165), 22, kMuted);
}

void Motion() {
    // A square that bobs, turns and changes colour on a loop.
    auto& box = Place("animated", Pictures::RoundedRect(60, 60, 12), At(90, 260), kTeal, 2, 0.5f);
    AnimationClip clip;
    // The first and last keys match on every track, with 360 degrees equal to 0, so the two second
    // loop restarts without a jump.
    clip.position = {{0, At(90, 245)}, {1, At(90, 275)}, {2, At(90, 245)}};
    clip.rotation = {{0, {0, 0, 0}}, {2, {0, 0, 360}}};
    clip.scale = {{0, {0.83f, 0.83f, 1}}, {1, {1, 1, 1}}, {2, {0.83f, 0.83f, 1}}};
    clip.color = {{0, kTeal}, {1, kViolet}, {2, kTeal}};
    clip.loop = true;
    box.AddComponent<AnimationPlayer>(clip);
    Label("Animation", At(90, 165), 22, kMuted);

    // A comet circling with its trail, shedding sparks.
    auto& comet = Place("comet", Pictures::Circle(40), At(450, 260), kInk, 4, 0.18f);
    auto& orbit = comet.AddComponent<Orbit>();
    orbit.center = At(450, 260);
    auto& trail = comet.AddComponent<TrailRenderer>();
    // At 3 radians per second on a 0.6 radius, 0.45 seconds of trail cover an arc of about 0.81
    // units, a little over a fifth of the circle.
    trail.time = 0.45f;
    trail.startWidth = 0.16f;
    // The tail keeps coral's own channels and drops only alpha, so it fades without drifting
    // towards another colour.
    trail.colorGradient = Gradient({{0, kGold}, {1, Color(kCoral.r, kCoral.g, kCoral.b, 0)}});
    trail.sortingOrder = 3;
    auto& emitter = comet.AddComponent<ParticleEmitter>();
    // With lifetimes of at most 0.7 seconds, this rate keeps about 35 sparks alive at the most,
    // besides the burst. Sparks draw at order 2, under the trail at 3 and the comet at 4.
    emitter.emissionRate = 50;
    emitter.bursts = {{0, 12}};
    emitter.lifetime = {0.3f, 0.7f};
    emitter.speed = {0.2f, 0.6f};
    emitter.startSize = {0.05f, 0.1f};
    emitter.coneAngle = 180;
    emitter.colorOverLifetime =
        Gradient({{0, Color::RGBA8(255, 236, 150)}, {1, Color(1, 1, 1, 0)}});
    emitter.sizeOverLifetime = Curve::Linear(0, 1, 1, 0.3f);
    emitter.sortingOrder = 2;
    Label("Trail and sparks", At(450, 165), 22, kMuted);

    // A ball with its number written in the world.
    Place("number ball", Pictures::Circle(160), At(620, 260), kSky, 1, 0.9f);
    // Order 3 puts the digit over the ball at order 1. The numberBall point, 38 pixels below the
    // ball's centre, is still inside its 45 pixel radius but clear of the digit.
    auto& seven = Label("7", At(620, 262), 56, Color::White(), true, 3);
    seven.GetComponent<TextMesh>()->style.outline = 2;
    seven.GetComponent<TextMesh>()->outlineColor = Color::RGBA8(20, 60, 140);
    Label("World text", At(620, 165), 22, kMuted);
}

} // namespace

void BuildVisualCheckScene() {
    auto& camObj = SceneObject::Create("Main Camera");
    camObj.SetTag("MainCamera");
    camObj.GetTransform().SetPosition({0, 0, -10});
    auto& cam = camObj.AddComponent<Camera>();
    // Half the view height in world units: 6.4 above and below the centre match the 1280 pixel
    // reference that At assumes.
    cam.orthographicSize = 6.4f;
    cam.backgroundColor = Color::RGBA8(27, 36, 64);

    auto& bg =
        Place("background",
              Pictures::Gradient(8, 256, Color::RGBA8(43, 58, 103), Color::RGBA8(22, 29, 52)),
              At(360, 640), Color::White(), -100);
    // Place scales both axes alike, so the stretch is set here: 8 x 90 = 720 and 256 x 5 = 1280,
    // the reference screen. Order -100 keeps it behind the rest.
    bg.GetTransform().SetLocalScale({90, 5, 1});

    Label("Visual check", At(360, 1200), 52, kInk, true);
    GlyphRow();
    ShapeRow();
    Lines();
    Meshes();
    Mask();
    Motion();
    auto& foot = Label("Fruit \U0001F349  ball \u26BD  face \U0001F600", At(360, 70), 28, kInk);
    foot.GetComponent<TextMesh>()->sortingOrder = 5;
}

void RegisterVisualCheckScene(SceneManager& scenes) {
    // Hands over the builder function, not a built scene.
    scenes.Register(kVisualCheckScene, BuildVisualCheckScene);
}

} // namespace engine
