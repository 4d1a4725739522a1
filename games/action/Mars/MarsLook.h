#pragma once
// The hopper's look: palette, sorting orders and the shapes it is drawn with (meshes with
// vertex colours, so nothing needs image files). Sizes are world units.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteRenderer.h"

namespace Mars::Look {

using engine::Color;
using engine::Mesh;
using engine::Vec2;

// Back to front.
enum Order : int {
    kSky = -100,
    kStars = -95,
    kMoon = -90,
    kFarHills = -80,
    kNearHills = -70,
    kPillar = -20,
    kPad = -10,
    kPadLamp = -9,
    kMarker = -5,
    kSmoke = 0,
    kFlame = 4,
    kLegs = 5,
    kNozzle = 6,
    kHull = 7,
    kHullDetail = 8,
    kWindow = 9,
    kHazardBack = 20,
    kHazard = 21,
    kCrash = 30,
};

struct Palette {
    static constexpr Color SkyTop() { return Color::RGBA8(33, 24, 64); }
    static constexpr Color SkyBottom() { return Color::RGBA8(232, 146, 104); }
    static constexpr Color FarHills() { return Color::RGBA8(176, 88, 78); }
    static constexpr Color NearHills() { return Color::RGBA8(132, 56, 58); }
    static constexpr Color RockLit() { return Color::RGBA8(196, 98, 62); }
    static constexpr Color RockShade() { return Color::RGBA8(128, 52, 42); }
    static constexpr Color Deck() { return Color::RGBA8(64, 70, 88); }
    static constexpr Color DeckTop() { return Color::RGBA8(168, 178, 196); }
    static constexpr Color StartLamp() { return Color::RGBA8(255, 196, 72); }
    static constexpr Color EndLamp() { return Color::RGBA8(96, 236, 140); }
    static constexpr Color SpikeRoot() { return Color::RGBA8(58, 20, 34); }
    static constexpr Color SpikeTip() { return Color::RGBA8(255, 104, 84); }
    static constexpr Color HazardBack() { return Color::RGBA8(42, 14, 28); }
    static constexpr Color Hull() { return Color::RGBA8(246, 243, 236); }
    static constexpr Color HullShade() { return Color::RGBA8(204, 200, 196); }
    static constexpr Color Accent() { return Color::RGBA8(255, 138, 54); }
    static constexpr Color Metal() { return Color::RGBA8(86, 92, 110); }
    static constexpr Color MetalLight() { return Color::RGBA8(150, 158, 176); }
    static constexpr Color Window() { return Color::RGBA8(86, 200, 236); }
    static constexpr Color WindowDeep() { return Color::RGBA8(34, 96, 150); }
};

engine::MeshRenderer& AddMesh(engine::SceneObject& object, Mesh mesh, int order);
engine::SpriteRenderer& AddSprite(engine::SceneObject& object, engine::Sprite sprite, Color color,
                                  int order);

// Appends `part` to `into` (a mesh made of several pieces draws in one call).
void Append(Mesh& into, const Mesh& part);
// A rectangle shading from `top` to `bottom`.
Mesh Quad(float x0, float y0, float x1, float y1, Color top, Color bottom);
// A polygon (convex, listed in order) in one colour.
Mesh Shape(std::initializer_list<Vec2> outline, Color color);
// A disc shading from `centre` to `rim`.
Mesh Disc(Vec2 centre, float radius, Color inner, Color rim, int segments = 28);
// Spikes standing on the segment a-b, pointing along `normal`, heights jittered by `seed`,
// over a band reaching `depth` behind the segment.
Mesh SpikeBand(Vec2 a, Vec2 b, Vec2 normal, float height, int count, float depth, uint32_t seed);
// Rolling hills from x0 to x1 around `baseY`, filled down to `bottomY`.
Mesh Hills(float x0, float x1, float baseY, float bottomY, float amplitude, int bumps, Color color,
           uint32_t seed);
// A rock column `width` wide hanging `depth` below its top at y = 0, lit on its right.
Mesh RockPillar(float width, float depth, uint32_t seed);
// A landing deck `width` x `height` centred on the origin.
Mesh Deck(float width, float height);
// Tiny four-pointed stars scattered over a rectangle.
Mesh StarField(float x0, float y0, float x1, float y1, int count, uint32_t seed);
// A rocket bell: exit at y = 0, `height` tall, narrowing to the throat (local units).
Mesh Nozzle(float exitWidth, float throatWidth, float height);
// A flame hanging from y = 0 down to -length, white-hot at the top and fading at the tip.
Mesh Flame(float width, float length);
// The lander's body, legs and details around its centre (collision outline in LanderOutline).
Mesh LanderLegs();
Mesh LanderHull();
// The convex outline the lander collides with: feet at y = -0.635.
std::vector<Vec2> LanderOutline();
// Meshes drawn once, in order, into a picture of the world rectangle `area` at
// `pixelsPerUnit`: a still backdrop then costs one plain copy per frame.
struct BakedMesh {
    Mesh mesh;
    Vec2 position; // where the mesh's origin lies in the world
};
engine::Sprite Bake(const std::vector<BakedMesh>& meshes, engine::Rect area, float pixelsPerUnit);

// A downward chevron (the landing marker), centred on the origin.
Mesh Chevron(float width, float height, float thickness, Color color);

} // namespace Mars::Look
