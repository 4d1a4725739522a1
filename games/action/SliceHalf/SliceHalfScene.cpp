#include "games/action/SliceHalf/SliceHalfScene.h"

#include <cmath>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw.h"
#include "engine/render/Glyphs.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/Pictures.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "games/action/SliceHalf/Cut.h"
#include "games/action/SliceHalf/GameManager.h"
#include "games/action/SliceHalf/Look.h"
#include "games/action/SliceHalf/SliceHalfBot.h"
#include "games/action/SliceHalf/Slicer.h"
#include "games/action/SliceHalf/TouchController.h"
#include "games/common/Bot.h"
#include "games/common/LevelIndex.h"
#include "games/common/ScreenFit.h"
#include "shell/GameManager.h"
#include "shell/PrefsManager.h"
#include "toolkit/Moves.h"

namespace SliceHalf {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// The camera shows 7.2 x 12.8 world units: one unit is 100 pixels of the 720 x 1280 canvas.
// The shapes are at most about 4.8 units across, so a stroke can start and end beside them.
constexpr float kCameraSize = 6.4f;
// What must show under the shell's menu bar on every screen: the width of the reference view
// and its height below the bar (the bar covers 1.6 units of it on a 9:16 screen).
constexpr engine::Rect kPlayArea{-3.6f, -6.4f, 7.2f, 11.2f};

// Background: a deep blue into violet, with a soft glow where the shape lies.
constexpr Color kSkyTop = Color::RGBA8(36, 48, 102);
constexpr Color kSkyBottom = Color::RGBA8(82, 50, 132);
constexpr Color kShadow = Color::RGBA8(12, 6, 36, 100);
constexpr Color kOutline = Color::RGBA8(255, 255, 255, 235);
constexpr Color kLabelInk = Color::RGBA8(255, 255, 255);
constexpr Color kLabelEdge = Color::RGBA8(28, 18, 64, 230);

// Under the shape, offset down and right like a light from the top left.
constexpr Vec3 kShadowOffset{0.08f, -0.13f, 0};
constexpr float kOutlineWidth = 0.06f;
// The drawn stroke: thin enough to aim with, wide enough to see under a finger.
constexpr float kStrokeWidth = 0.07f;

constexpr float kTitleY = 4.3f;
constexpr float kSubtitleY = 3.68f;
constexpr float kHintY = -4.25f;

// The shares readout of an uneven cut sits under the fail overlay's card (reference units from
// the screen's middle; the card reaches down to -140), over the overlay.
constexpr int kReadoutCanvasOrder = 110; // over the shell's overlays
constexpr Vec2 kReadoutAt{0, -250};
constexpr Vec2 kReadoutSize{420, 132};

enum Order {
    kBackground = -100,
    kGlow = -90,
    kTitle = -50,
    kShadowOrder = 0,
    kFill = 1,
    kEdge = 2,
    kStroke = 20,
    kHint = 30
};

std::vector<Vec2> Regular(int corners, float radius, float firstAngle) {
    std::vector<Vec2> out;
    for (int i = 0; i < corners; ++i) {
        const float a = firstAngle + 2 * engine::kPi * static_cast<float>(i) / corners;
        out.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return out;
}

// Points on an arc from angle a0 to a1 (radians, counter-clockwise), both ends included.
void AddArc(std::vector<Vec2>& out, Vec2 centre, float radius, float a0, float a1, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / steps;
        out.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
    }
}

std::vector<Vec2> RoundedBox(float width, float height, float radius, int steps) {
    std::vector<Vec2> out;
    const float x = width / 2 - radius, y = height / 2 - radius, q = engine::kPi / 2;
    AddArc(out, {x, -y}, radius, -q, 0, steps);
    AddArc(out, {x, y}, radius, 0, q, steps);
    AddArc(out, {-x, y}, radius, q, 2 * q, steps);
    AddArc(out, {-x, -y}, radius, 2 * q, 3 * q, steps);
    return out;
}

std::vector<Vec2> HalfMoon(float radius, int steps) {
    std::vector<Vec2> out;
    AddArc(out, {0, 0}, radius, 0, engine::kPi, steps);
    return out;
}

// Narrower at the top than at the bottom.
std::vector<Vec2> Egg(float halfWidth, float halfHeight, float taper, int corners) {
    std::vector<Vec2> out;
    for (int i = 0; i < corners; ++i) {
        const float t = 2 * engine::kPi * static_cast<float>(i) / corners - engine::kPi / 2;
        out.push_back(
            {halfWidth * std::cos(t) * (1 - taper * std::sin(t)), halfHeight * std::sin(t)});
    }
    return out;
}

// Where two discs of `radius` with centres `gap` apart overlap: a pointed leaf, turned.
std::vector<Vec2> Lemon(float radius, float gap, float turn, int steps) {
    std::vector<Vec2> out;
    const float h = gap / 2;
    const float a = std::acos(h / radius); // half the arc of each disc inside the other
    const float q = engine::kPi / 2;
    AddArc(out, {0, -h}, radius, q - a, q + a, steps);
    out.pop_back();
    AddArc(out, {0, h}, radius, -q - a, -q + a, steps);
    out.pop_back();
    for (Vec2& p : out)
        p = {p.x * std::cos(turn) - p.y * std::sin(turn),
             p.x * std::sin(turn) + p.y * std::cos(turn)};
    return out;
}

// Moves the outline so its area centroid is the origin: the shape sits in the screen's middle.
std::vector<Vec2> Centred(std::vector<Vec2> outline) {
    double area = 0, cx = 0, cy = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        const double cross = static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        area += cross;
        cx += (a.x + b.x) * cross;
        cy += (a.y + b.y) * cross;
    }
    if (area == 0) return outline;
    const Vec2 c{static_cast<float>(cx / (3 * area)), static_cast<float>(cy / (3 * area))};
    for (Vec2& p : outline)
        p -= c;
    return outline;
}

std::shared_ptr<engine::Material> MaterialOf(Color color) {
    auto m = std::make_shared<engine::Material>();
    m->color = color;
    return m;
}

SceneObject& Child(const std::string& name, SceneObject& parent, Vec3 local = {}) {
    SceneObject& obj = SceneObject::Create(name, &parent);
    obj.GetTransform().SetLocalPosition(local);
    return obj;
}

// Fill, drop shadow and outline on `obj`; the outline and shadow follow the fill's mesh.
engine::MeshRenderer& AddShapeLook(SceneObject& obj, std::shared_ptr<engine::Material> material) {
    auto& fill = obj.AddComponent<engine::MeshRenderer>();
    fill.material = std::move(material);
    fill.sortingOrder = kFill;
    auto& shadow = Child("Shadow", obj, kShadowOffset).AddComponent<engine::MeshRenderer>();
    shadow.material = std::make_shared<engine::Material>();
    shadow.material->color = kShadow;
    shadow.sortingOrder = kShadowOrder;
    auto& edge = Child("Outline", obj).AddComponent<engine::LineRenderer>();
    edge.useWorldSpace = false;
    edge.loop = true;
    edge.SetWidth(kOutlineWidth, kOutlineWidth);
    edge.SetColors(kOutline, kOutline);
    edge.numCornerVertices = 2;
    edge.sortingOrder = kEdge;
    auto& follow = obj.AddComponent<MeshOutline>();
    follow.shadow = engine::ObjectRef<engine::MeshRenderer>(shadow);
    follow.outline = engine::ObjectRef<engine::LineRenderer>(edge);
    return fill;
}

engine::Template ShapeTemplateOf(const ShapeTemplate& shape,
                                 std::shared_ptr<engine::Material> material) {
    return [shape, material](SceneObject* parent) -> SceneObject& {
        SceneObject& obj = SceneObject::Create("Shape " + shape.name, parent);
        std::vector<Vec3> corners;
        for (Vec2 p : shape.outline)
            corners.emplace_back(p, 0);
        AddShapeLook(obj, material).SetMesh(engine::Mesh::Polygon(corners));
        obj.AddComponent<engine::PolygonCollider2D>().SetPoints(shape.outline);
        return obj;
    };
}

engine::TextMesh& AddText(SceneObject& obj, const std::string& text, int size, Color color,
                          int order, bool bold = true) {
    auto& t = obj.AddComponent<engine::TextMesh>(text);
    t.style.size = size;
    t.style.bold = bold;
    t.color = color;
    t.sortingOrder = order;
    return t;
}

// The readout: a dark pill with a caption and the two shares, hidden until a cut fails.
SceneObject& BuildFailReadout(engine::ui::Text*& shares) {
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas("FailReadout", kReadoutCanvasOrder);
    ScreenFit::FitCanvas(canvas);
    engine::ui::Image& pill = engine::ui::CreatePanel("Pill", &canvas.Owner(), kReadoutSize,
                                                      Color::RGBA8(28, 18, 64, 235), 48);
    pill.raycastTarget = false;
    engine::ui::RectTransform::Of(pill.Owner()).SetAnchoredPosition(kReadoutAt);
    engine::ui::Text& caption =
        engine::ui::CreateText("Caption", &pill.Owner(), "Your cut", 28, Color{1, 1, 1, 0.72f});
    engine::ui::RectTransform::Of(caption.Owner()).Place({0.5f, 0.5f}, {0, 34}, {400, 40});
    shares = &engine::ui::CreateText("Shares", &pill.Owner(), "", 54, kLabelInk);
    shares->bold = true;
    shares->horizontalOverflow = engine::ui::HorizontalWrapMode::Overflow;
    engine::ui::RectTransform::Of(shares->Owner()).Place({0.5f, 0.5f}, {0, -18}, {400, 70});
    canvas.Owner().SetActive(false);
    return canvas.Owner();
}

engine::ui::Text& AddLabel(const std::string& name, SceneObject& canvas) {
    engine::ui::Text& text = engine::ui::CreateText(name, &canvas, "", 64, kLabelInk);
    text.bold = true;
    text.horizontalOverflow = engine::ui::HorizontalWrapMode::Overflow;
    engine::ui::RectTransform::Of(text.Owner()).SetSizeDelta({260, 100});
    auto& edge = text.Owner().AddComponent<engine::ui::Outline>();
    edge.effectColor = kLabelEdge;
    edge.effectDistance = {4, -4};
    return text;
}

// The first-visit hint: a finger sliding along a dotted cut across the shape, and one line of
// text in a bubble under it.
SceneObject& BuildTutorial() {
    SceneObject& hint = SceneObject::Create("Tutorial");
    const Vec3 from{-2.9f, 1.7f, 0}, to{2.9f, -1.5f, 0};
    constexpr int kDots = 15;
    for (int i = 0; i < kDots; ++i) {
        const float t = static_cast<float>(i) / (kDots - 1);
        auto& dot = Child("Dot", hint, Vec3::LerpUnclamped(from, to, t))
                        .AddComponent<engine::SpriteRenderer>(engine::Pictures::Circle(16),
                                                              Color{1, 1, 1, 0.8f});
        dot.sortingOrder = kHint;
    }
    SceneObject& finger = Child("Finger", hint, from);
    auto& hand = finger.AddComponent<HintHand>();
    hand.from = from;
    hand.to = to;
    // The emoji's fingertip is at the top of its picture: hang the picture below the path.
    auto& picture = Child("Hand", finger, {0.12f, -0.62f, 0})
                        .AddComponent<engine::SpriteRenderer>(engine::Glyphs::Emoji("👆", 105));
    picture.sortingOrder = kHint + 2;

    SceneObject& bubble = Child("Bubble", hint, {0, kHintY, 0});
    bubble
        .AddComponent<engine::SpriteRenderer>(engine::Pictures::RoundedRect(660, 116, 58),
                                              Color::RGBA8(20, 14, 52, 200))
        .sortingOrder = kHint;
    AddText(Child("Text", bubble), "Swipe across the shape to cut it", 31, Color::White(),
            kHint + 1);
    hint.SetActive(false); // shown on the first visit only
    return hint;
}

} // namespace

const std::vector<ShapeTemplate>& ShapeTemplates() {
    // Every outline is convex, so from any chord's midpoint one sweep of angles sees it all.
    // Sizes stay within about 4.8 units so a stroke fits beside the shape on screen.
    static const std::vector<ShapeTemplate> kTemplates = {
        {"Square", Centred(RoundedBox(3.6f, 3.6f, 0.45f, 5)), Color::RGBA8(255, 112, 102)},
        {"Triangle", Centred({{-2.3f, -1.6f}, {2.2f, -1.6f}, {0.45f, 2.2f}}),
         Color::RGBA8(255, 183, 77)},
        {"Hexagon", Centred(Regular(6, 2.3f, 0)), Color::RGBA8(38, 206, 182)},
        {"Gem", Centred({{0, -2.4f}, {2.3f, 0.8f}, {1.3f, 1.9f}, {-1.3f, 1.9f}, {-2.3f, 0.8f}}),
         Color::RGBA8(178, 120, 250)},
        {"Half moon", Centred(HalfMoon(2.5f, 18)), Color::RGBA8(88, 170, 255)},
        {"Egg", Centred(Egg(1.85f, 2.35f, 0.12f, 32)), Color::RGBA8(150, 220, 90)},
        {"Shield",
         Centred({{0, -2.5f},
                  {0.9f, -2.05f},
                  {1.55f, -1.35f},
                  {1.9f, -0.5f},
                  {2.05f, 0.4f},
                  {2.05f, 2.1f},
                  {-2.05f, 2.1f},
                  {-2.05f, 0.4f},
                  {-1.9f, -0.5f},
                  {-1.55f, -1.35f},
                  {-0.9f, -2.05f}}),
         Color::RGBA8(244, 88, 132)},
        {"Pentagon", Centred(Regular(5, 2.4f, engine::kPi / 2)), Color::RGBA8(255, 210, 70)},
        {"Lemon", Centred(Lemon(3.0f, 3.0f, 0.45f, 10)), Color::RGBA8(236, 104, 220)},
        {"Parallelogram", Centred({{-2.4f, -1.4f}, {1.0f, -1.4f}, {2.4f, 1.4f}, {-1.0f, 1.4f}}),
         Color::RGBA8(70, 214, 236)},
    };
    return kTemplates;
}

void BuildScene() {
    const auto& shapes = ShapeTemplates();
    const ShapeTemplate& current = shapes[static_cast<size_t>(
        games::LevelIndex(PrefsManager::GetLevel(), static_cast<int32_t>(shapes.size())))];

    SceneObject& cameraObj = SceneObject::Create("Main Camera");
    cameraObj.SetTag("MainCamera");
    cameraObj.GetTransform().SetPosition({0, 0, -10});
    auto& camera = cameraObj.AddComponent<engine::Camera>();
    camera.orthographicSize = kCameraSize;
    camera.backgroundColor = kSkyBottom;
    auto& fit = cameraObj.AddComponent<ScreenFit::FitCamera>();
    fit.camera = camera;
    fit.content = kPlayArea;

    // Pieces ease out of the cut: fast at first, settling at the end.
    if (Moves* moves = Moves::Host()) {
        moves->slowDown = engine::Curve::EaseOut();
        moves->popIn = engine::Curve::BackOut();
    }

    SceneObject& background = SceneObject::Create("Background");
    background
        .AddComponent<engine::SpriteRenderer>(
            engine::Pictures::Gradient(720, 1280, kSkyTop, kSkyBottom))
        .sortingOrder = kBackground;
    fit.backdrops.push_back({background, {7.2f, 12.8f}});
    SceneObject& decor = SceneObject::Create("Decor");
    Child("Glow", decor)
        .AddComponent<engine::SpriteRenderer>(engine::Pictures::Circle(620), Color{1, 1, 1, 0.06f})
        .sortingOrder = kGlow;
    AddText(Child("Title", decor, {0, kTitleY, 0}), "Cut it in half!", 58, Color::White(), kTitle);
    AddText(Child("Subtitle", decor, {0, kSubtitleY, 0}), "Aim for 50% and 50%", 30,
            Color{1, 1, 1, 0.72f}, kTitle, false);
    // The background, its glow and the titles never move: one picture of the screen, drawn once
    // and copied every frame (it goes with the scene).
    auto& still = SceneObject::Create("StillBackdrop").AddComponent<engine::StillLayer>();
    still.sortingOrder = kBackground - 1;
    for (SceneObject* part : {&background, &decor})
        for (engine::Renderer* r : part->GetComponentsInChildren<engine::Renderer>(true))
            still.Take(*r);

    SceneObject& tutorial = BuildTutorial();
    auto& manager = SceneObject::Create("SliceGameManager").AddComponent<GameManager>();
    manager.tutorial = engine::ObjectRef<SceneObject>(tutorial);
    for (const ShapeTemplate& shape : shapes)
        manager.levels.push_back(ShapeTemplateOf(shape, MaterialOf(shape.color)));
    engine::ui::Text* shares = nullptr;
    manager.failReadout = BuildFailReadout(shares);
    manager.failShares = engine::ObjectRef<engine::ui::Text>(shares);

    // The slicer comes after the manager: it reads the templates at creation.
    SceneObject& slicerObj = SceneObject::Create("Slicer");
    auto& slicer = slicerObj.AddComponent<Slicer>();
    // Both pieces wear the level shape's colour, so the cut shape keeps its look.
    auto material = MaterialOf(current.color);
    auto& piece1 = AddShapeLook(SceneObject::Create("Half 1"), material);
    auto& piece2 = AddShapeLook(SceneObject::Create("Half 2"), material);
    slicer.half1 = engine::ObjectRef<engine::MeshRenderer>(piece1);
    slicer.half2 = engine::ObjectRef<engine::MeshRenderer>(piece2);

    engine::ui::Canvas& canvas = engine::ui::CreateCanvas("Labels", 10);
    ScreenFit::FitCanvas(canvas);
    slicer.text1 = engine::ObjectRef<engine::ui::Text>(AddLabel("Percent 1", canvas.Owner()));
    slicer.text2 = engine::ObjectRef<engine::ui::Text>(AddLabel("Percent 2", canvas.Owner()));

    SceneObject& touchObj = SceneObject::Create("TouchController");
    auto& stroke = touchObj.AddComponent<engine::LineRenderer>();
    stroke.SetWidth(kStrokeWidth, kStrokeWidth);
    stroke.SetColors(Color::White(), Color{1, 1, 1, 0.85f});
    stroke.sortingOrder = kStroke;
    touchObj.AddComponent<TouchController>();

    games::AddBot<SliceHalfBot>("SliceBot");
}

} // namespace SliceHalf

void RegisterGame_SliceHalf() {
    engine::Scenes::Register(SliceHalf::kSceneName, SliceHalf::BuildScene);
}
