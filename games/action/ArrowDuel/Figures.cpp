#include "games/action/ArrowDuel/Figures.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/render/Draw.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/Pictures.h"
#include "engine/render/SpriteRenderer.h"
#include "games/action/ArrowDuel/Arrow.h"
#include "games/action/ArrowDuel/Decor.h"

namespace ArrowDuel {

using engine::Color;
using engine::SceneObject;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

namespace {

// Pictures are made at 100 pixels per world unit; the view shows 30 to 60 pixels per unit,
// so they are always drawn a little smaller than made (sharp edges).
constexpr float kPx = 100;

constexpr Color kSkin = Color::RGBA8(255, 214, 176);
constexpr Color kCheek = Color::RGBA8(255, 150, 150, 120);
constexpr Color kInk = Color::RGBA8(44, 40, 52);
constexpr Color kHair = Color::RGBA8(98, 62, 40);
constexpr Color kPants = Color::RGBA8(66, 70, 92);
constexpr Color kBoots = Color::RGBA8(84, 52, 36);
constexpr Color kLeather = Color::RGBA8(122, 76, 44);
constexpr Color kGold = Color::RGBA8(250, 204, 70);
constexpr Color kWood = Color::RGBA8(150, 92, 44);
constexpr Color kString = Color::RGBA8(246, 240, 228);
constexpr Color kSteel = Color::RGBA8(136, 146, 160);
constexpr Color kStone = Color::RGBA8(164, 172, 190);
constexpr Color kStoneLight = Color::RGBA8(194, 202, 218);
constexpr Color kStoneDark = Color::RGBA8(128, 136, 158);
constexpr Color kMortar = Color::RGBA8(140, 148, 168);

Sprite Box(float w, float h, float radius) {
    return engine::Pictures::RoundedRect(static_cast<int>(w * kPx), static_cast<int>(h * kPx),
                                         radius * kPx, kPx);
}
Sprite Disc(float d) {
    return engine::Pictures::Circle(static_cast<int>(d * kPx), kPx);
}
Sprite Triangle(float d) {
    return engine::Pictures::Polygon(3, static_cast<int>(d * kPx), kPx);
}

// A vertical gradient as flat horizontal bands in one mesh, `size` units centred on the origin:
// flat fills are the cheapest thing to draw in software, and 48 bands show no steps.
engine::MeshRenderer& Bands(SceneObject& obj, Vec2 size, Color top, Color bottom, int bands,
                            int order) {
    auto mesh = std::make_shared<engine::Mesh>();
    for (int i = 0; i < bands; ++i) {
        const float y0 = size.y * (0.5f - static_cast<float>(i) / bands);
        const float y1 = size.y * (0.5f - static_cast<float>(i + 1) / bands);
        const Color c = Color::Lerp(top, bottom, (i + 0.5f) / bands);
        const int base = static_cast<int>(mesh->vertices.size());
        for (Vec3 v : {Vec3{-size.x / 2, y0, 0}, Vec3{size.x / 2, y0, 0}, Vec3{size.x / 2, y1, 0},
                       Vec3{-size.x / 2, y1, 0}}) {
            mesh->vertices.push_back(v);
            mesh->colors.push_back(c);
        }
        for (int k : {0, 1, 2, 0, 2, 3})
            mesh->triangles.push_back(base + k);
    }
    auto& r = obj.AddComponent<engine::MeshRenderer>(mesh, std::make_shared<engine::Material>());
    r.sortingOrder = order;
    return r;
}

// The top of a disc of `diameter` units down to `depth` units below its top: hills are only
// seen above the ground, so the rest is never drawn. The origin stays at the disc's centre.
Sprite DiscCap(float diameter, float depth) {
    Sprite disc = Disc(6.f);
    const int size = disc.region.height;
    const int rows = std::clamp(static_cast<int>(std::ceil(depth / diameter * size)) + 2, 1, size);
    disc.region.height = rows;
    // The pivot is the disc's centre, measured from the bottom of the kept rows.
    disc.pivot = {0.5f, 1.f - 0.5f * static_cast<float>(size) / static_cast<float>(rows)};
    return disc;
}

SceneObject& Part(SceneObject& parent, const std::string& name, Vec3 at, float degrees = 0) {
    SceneObject& obj = SceneObject::Create(name, &parent);
    obj.GetTransform().SetLocalPosition(at);
    if (degrees != 0) obj.GetTransform().SetLocalEulerAngles({0, 0, degrees});
    return obj;
}

SpriteRenderer& Draw(SceneObject& obj, Sprite sprite, Color color, int order) {
    auto& r = obj.AddComponent<SpriteRenderer>(std::move(sprite), color);
    r.sortingOrder = order;
    return r;
}

SpriteRenderer& Shape(SceneObject& parent, const std::string& name, Sprite sprite, Color color,
                      int order, Vec3 at, float degrees = 0) {
    return Draw(Part(parent, name, at, degrees), std::move(sprite), color, order);
}

// A nine-sliced rounded block of any world size.
SpriteRenderer& Block(SceneObject& parent, const std::string& name, Vec2 size, float radius,
                      Color color, int order, Vec3 at) {
    auto& r =
        Shape(parent, name, Box(2 * radius + 0.1f, 2 * radius + 0.1f, radius), color, order, at);
    r.drawMode = engine::SpriteDrawMode::Sliced;
    r.size = size;
    return r;
}

engine::LineRenderer& Line(SceneObject& obj, std::vector<Vec3> points, float width, Color color,
                           int order) {
    auto& l = obj.AddComponent<engine::LineRenderer>();
    l.useWorldSpace = false;
    l.SetPositions(std::move(points));
    l.SetWidth(width, width);
    l.SetColors(color, color);
    l.numCornerVertices = 2;
    l.sortingOrder = order;
    return l;
}

// The bow: a wooden arc through the grip at `grip`, with a string pulled back to the nock.
void BuildBow(SceneObject& upper, float grip, float nock) {
    constexpr float kRadius = 0.56f;
    constexpr float kSpan = 62.f * engine::kDeg2Rad;
    const float cx = grip - kRadius;
    std::vector<Vec3> arc;
    constexpr int kPoints = 13;
    for (int i = 0; i < kPoints; ++i) {
        const float a = -kSpan + 2 * kSpan * static_cast<float>(i) / (kPoints - 1);
        arc.push_back({cx + kRadius * std::cos(a), kRadius * std::sin(a), 0});
    }
    auto& bow = Line(Part(upper, "Bow", {}), arc, 0.11f, kWood, kUpperBody + 1);
    // Thicker at the grip, thinner at the tips.
    bow.widthCurve = engine::Curve({{0, 0.6f}, {0.5f, 1.2f}, {1, 0.6f}});
    const Vec3 top = arc.back(), bottom = arc.front();
    Line(Part(upper, "String", {}), {top, {nock, 0, 0}, bottom}, 0.03f, kString, kUpperBody + 2);
    Shape(upper, "Grip", Box(0.12f, 0.22f, 0.05f), kLeather, kUpperBody + 3, {grip, 0, 0});
}

} // namespace

ArcherParts BuildArcher(const std::string& name, const Team& team, bool facingLeft, bool hitArea) {
    ArcherParts parts;
    SceneObject& root = SceneObject::Create(name);
    parts.root = &root;

    // Still parts, drawn facing +x; mirrored for an archer facing left.
    SceneObject& figure = Part(root, "Figure", {});
    if (facingLeft) figure.GetTransform().SetLocalScale({-1, 1, 1});
    SceneObject& quiver = Part(figure, "Quiver", {-0.42f, 1.62f, 0}, 24);
    Draw(quiver, Box(0.28f, 0.95f, 0.1f), kLeather, kArcherBack - 1);
    for (int i = 0; i < 3; ++i)
        Shape(quiver, "Feather", Triangle(0.2f), team.fletch, kArcherBack - 2,
              {-0.07f + 0.07f * static_cast<float>(i), 0.56f, 0});
    for (float x : {-0.16f, 0.16f}) {
        Shape(figure, "Leg", Box(0.23f, 0.86f, 0.1f), kPants, kArcher, {x, 0.52f, 0});
        Shape(figure, "Boot", Box(0.34f, 0.2f, 0.09f), kBoots, kArcher, {x + 0.05f, 0.1f, 0});
    }
    Shape(figure, "Tunic", Box(0.92f, 1.22f, 0.26f), team.tunic, kArcher + 1, {0, 1.46f, 0});
    Shape(figure, "Hem", Box(0.92f, 0.2f, 0.08f), team.dark, kArcher + 1, {0, 0.93f, 0});
    Shape(figure, "Belt", Box(0.94f, 0.13f, 0.05f), kLeather, kArcher + 2, {0, 1.1f, 0});
    Shape(figure, "Buckle", Box(0.16f, 0.16f, 0.04f), kGold, kArcher + 3, {0.16f, 1.1f, 0});
    Shape(figure, "Hair", Disc(0.84f), kHair, kArcherBack, {-0.07f, 2.5f, 0});
    Shape(figure, "Head", Disc(0.78f), kSkin, kArcher + 2, {0, 2.45f, 0});
    Shape(figure, "Eye", Disc(0.11f), kInk, kArcher + 3, {0.2f, 2.5f, 0});
    Shape(figure, "Cheek", Disc(0.16f), kCheek, kArcher + 3, {0.22f, 2.33f, 0});
    Shape(figure, "Cap", Box(0.9f, 0.3f, 0.14f), team.dark, kArcher + 3, {-0.03f, 2.8f, 0});
    Shape(figure, "Plume", Box(0.42f, 0.13f, 0.06f), kGold, kArcher + 3, {-0.38f, 2.9f, 0}, 28);

    // The upper body turns about the shoulder: arm, hand and bow, with the arrow holder.
    SceneObject& upper = Part(root, "UpperBody", {0, kShoulderY, 0});
    parts.upperBody = &upper;
    Shape(upper, "Arm", Box(0.8f, 0.2f, 0.09f), kSkin, kUpperBody, {0.42f, 0, 0});
    Shape(upper, "Sleeve", Box(0.42f, 0.28f, 0.12f), team.tunic, kUpperBody, {0.16f, 0, 0});
    Shape(upper, "Hand", Disc(0.24f), kSkin, kUpperBody, {0.84f, 0, 0});
    constexpr float kArrowHalf = 0.62f;
    BuildBow(upper, 0.86f, kHolderReach - kArrowHalf);
    parts.holder = &Part(upper, "ArrowHolder", {kHolderReach, 0, 0});

    if (!hitArea) return parts;
    auto& hit = root.AddComponent<engine::BoxCollider2D>();
    hit.SetSize(kArcherHitSize);
    hit.SetOffset(kArcherHitOffset);
    return parts;
}

SceneObject& BuildArrow(SceneObject* parent, const Team& team) {
    SceneObject& arrow = SceneObject::Create("Arrow", parent);
    Shape(arrow, "Shaft", Box(1.16f, 0.07f, 0.035f), kWood, kArrow, {-0.05f, 0, 0});
    Shape(arrow, "Head", Triangle(0.3f), kSteel, kArrow + 1, {0.55f, 0, 0}, -90);
    for (float side : {-1.f, 1.f})
        Shape(arrow, "Feather", Box(0.3f, 0.1f, 0.05f), team.fletch, kArrow + 2,
              {-0.5f, side * 0.06f, 0}, side * 22);
    auto& area = arrow.AddComponent<engine::BoxCollider2D>();
    area.SetTrigger(true);
    area.SetSize({1.1f, 0.2f});
    area.SetOffset({0.1f, 0});
    arrow.AddComponent<Arrow>();
    return arrow;
}

SceneObject& BuildTower(const std::string& name, const Team& team, float outward) {
    constexpr float kWidth = 1.9f;
    constexpr float kDepth = 40.f; // below the top; the ground covers the rest
    SceneObject& tower = SceneObject::Create(name);
    Block(tower, "Body", {kWidth, kDepth}, 0.1f, kStone, kTower, {0, -kDepth / 2, 0});
    Block(tower, "Shade", {0.36f, kDepth}, 0.1f, kStoneDark, kTower + 1,
          {outward * (kWidth / 2 - 0.18f), -kDepth / 2, 0});
    // Staggered stones down the face.
    for (int row = 0; row < 60; ++row) {
        const float y = -1.3f - 0.62f * static_cast<float>(row);
        const float x = (row % 2 == 0 ? -0.38f : 0.3f);
        Block(tower, "Stone", {0.62f, 0.22f}, 0.08f, kMortar, kTower + 1, {x, y, 0});
    }
    Block(tower, "Window", {0.26f, 0.5f}, 0.13f, Color::RGBA8(70, 74, 96), kTower + 2,
          {-outward * 0.25f, -1.9f, 0});
    Block(tower, "Cap", {2.3f, 0.5f}, 0.12f, kStoneLight, kTower + 2, {0, -0.25f, 0});
    for (float x : {-0.88f, 0.88f})
        Block(tower, "Merlon", {0.5f, 0.42f}, 0.08f, kStoneLight, kTower + 2, {x, 0.2f, 0});
    // A banner on the outer merlon, in the team's colours.
    const float poleX = outward * 0.88f;
    Block(tower, "Pole", {0.07f, 2.2f}, 0.03f, kInk, kTower + 3, {poleX, 1.5f, 0});
    SceneObject& flag = Part(tower, "Banner", {poleX + outward * 0.36f, 2.32f, 0});
    Draw(flag, Box(0.7f, 0.42f, 0.06f), team.tunic, kTower + 3);
    Shape(flag, "Stripe", Box(0.7f, 0.1f, 0.04f), team.dark, kTower + 4, {0, -0.08f, 0});
    flag.AddComponent<Flutter>();
    return tower;
}

void DressGround(SceneObject& ground) {
    // Far hills, then near hills, peeking over the ground line.
    const Color far = Color::RGBA8(160, 206, 196);
    const Color near = Color::RGBA8(118, 186, 128);
    struct Hill {
        float x, y, diameter;
    };
    const Hill farHills[] = {{-9, -3.5f, 14}, {2, -5.5f, 17}, {13, -4, 15}};
    const Hill nearHills[] = {{-14, -5, 14}, {-3, -6, 12}, {8, -7, 16}};
    auto hill = [&](const Hill& h, const char* name, Color color, int order) {
        // Made at 6 units across, scaled to the hill's size.
        auto& r = Shape(ground, name, DiscCap(h.diameter, h.diameter / 2 + h.y + 0.6f), color,
                        order, {h.x, h.y, 0});
        r.GetTransform().SetLocalScale({h.diameter / 6, h.diameter / 6, 1});
    };
    for (const Hill& h : farHills)
        hill(h, "FarHill", far, kFarHills);
    for (const Hill& h : nearHills)
        hill(h, "Hill", near, kHills);
    // Soil, then a band of grass along the top.
    Bands(Part(ground, "Soil", {0, -6.f, 0}), {200, 12}, Color::RGBA8(146, 104, 70),
          Color::RGBA8(96, 64, 44), 24, kGround);
    Bands(Part(ground, "Grass", {0, -0.3f, 0}), {200, 0.6f}, Color::RGBA8(128, 206, 96),
          Color::RGBA8(88, 166, 74), 4, kGround + 1);
    // Tufts along the edge, so the line does not look ruled.
    for (int i = 0; i < 40; ++i) {
        const float x = -20.f + static_cast<float>(i) * 1.0f + (i % 3) * 0.23f;
        Shape(ground, "Tuft", Disc(0.5f), Color::RGBA8(104, 186, 86), kGround + 1,
              {x, -0.02f - (i % 2) * 0.06f, 0});
    }
    for (float x : {-1.6f, 1.9f, 6.8f, -7.2f})
        Shape(ground, "Pebble", Box(0.34f, 0.2f, 0.1f), Color::RGBA8(176, 140, 108), kGround + 2,
              {x, -0.9f, 0});
}

void BuildSky(SceneObject& parent, float viewHeight, float viewWidth) {
    const float w = viewWidth * 1.1f, h = viewHeight * 1.1f;
    // The gradient and the sun stay put for a whole level: drawn once into a picture of the
    // screen, copied every frame under the clouds.
    auto& still = Part(parent, "SkyPicture", {0, 0, 20}).AddComponent<engine::StillLayer>();
    still.sortingOrder = kSky - 1;
    still.Take(Bands(Part(parent, "Gradient", {0, 0, 20}), {w, h}, Color::RGBA8(76, 156, 236),
                     Color::RGBA8(206, 236, 250), 48, kSky));
    const Vec3 sunAt{-viewWidth * 0.28f, viewHeight * 0.3f, 20};
    still.Take(Shape(parent, "SunGlow", Disc(3.2f), Color::RGBA8(255, 246, 200, 90), kSun, sunAt));
    still.Take(Shape(parent, "Sun", Disc(2.0f), Color::RGBA8(255, 232, 140), kSun + 1, sunAt));
    // Clouds: puffs over a flat base, drifting across the view.
    struct CloudAt {
        float x, y, size, speed;
    };
    const CloudAt clouds[] = {{0.25f, 0.36f, 1.0f, 0.35f},
                              {-0.3f, 0.18f, 0.8f, 0.25f},
                              {0.35f, 0.02f, 0.7f, 0.3f},
                              {-0.1f, -0.12f, 0.6f, 0.2f}};
    int n = 0;
    for (const CloudAt& c : clouds) {
        SceneObject& cloud =
            Part(parent, "Cloud" + std::to_string(n++), {c.x * viewWidth, c.y * viewHeight, 20});
        cloud.GetTransform().SetLocalScale({c.size, c.size, 1});
        auto& picture = cloud.AddComponent<CloudPicture>();
        picture.color = Color::RGBA8(255, 255, 255, 235);
        picture.puffs = {{{0, 0}, {3.2f, 0.8f}, 0.4f},
                         {{-0.6f, 0.4f}, {1.5f, 1.5f}, 0.75f},
                         {{0.25f, 0.55f}, {1.9f, 1.9f}, 0.95f},
                         {{1.05f, 0.3f}, {1.1f, 1.1f}, 0.55f}};
        // Made at the pictures' own grain until the first frame knows the screen's.
        Draw(cloud, CloudSprite(picture.puffs, picture.color, kPx), Color::White(), kClouds);
        auto& drift = cloud.AddComponent<Drift>();
        drift.speed = c.speed;
        drift.span = viewWidth * 1.5f;
    }
}

} // namespace ArrowDuel
