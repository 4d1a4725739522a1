#pragma once
// The dunk shot's look, made in code: the arena behind the play, the ball with its seams, the
// hoop's board, rim and net, the floor slap and the hint's pulsing ring. Meshes are in world
// units around their object's origin.
#include <initializer_list>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"

namespace DunkFlap::Look {

using engine::Color;
using engine::Mesh;
using engine::Vec2;

// Sorting orders, back to front.
enum Order {
    kWall = -100,
    kWallDecor = -90,
    kFloor = -80,
    kFloorDecor = -79,
    kBoard = -20,
    kRimBack = -10,
    kSlap = -5,
    kBall = 0,
    kNet = 10,
    kRimFront = 11,
    kSides = 40,
    kHint = 60
};

engine::MeshRenderer& AddMesh(engine::SceneObject& object, Mesh mesh, int order);
void Append(Mesh& into, const Mesh& part);

// An axis-aligned quad shading from `bottom` to `top`.
Mesh Quad(float x0, float y0, float x1, float y1, Color bottom, Color top);
// A convex outline filled in one colour.
Mesh Shape(std::initializer_list<Vec2> outline, Color color);
// A bar of `width` from a to b.
Mesh Bar(Vec2 a, Vec2 b, float width, Color color);
// An ellipse (radii rx, ry) shading from `inner` at the centre to `rim`.
Mesh Ellipse(Vec2 centre, float rx, float ry, Color inner, Color rim, int segments = 32);
// A band of `width` along an elliptic arc from angle a0 to a1 (radians).
Mesh Arc(Vec2 centre, float rx, float ry, float a0, float a1, float width, Color color,
         int segments = 24);

// The arena: wall, lights, wainscot and the wooden floor whose top is at `floorY`.
Mesh Arena(float floorY, float halfWidth, float bottom, float top);
// Padded wall columns beyond +-`innerX`, hiding the ball as it wraps on wide screens.
Mesh SideColumns(float innerX, float outerX, float bottom, float top);
Mesh BallBody(float radius);
// The board, its frame and the bracket reaching to the wall (hoop facing right: the board on
// the left of the rim at `boardX`).
Mesh Board(float boardX, float bottom, float top, float thickness, float wallX);
// The rim seen from the side: its back half (behind the ball) or its front half.
Mesh Rim(float halfWidth, bool front);
// The net hanging from its top edge at the origin.
Mesh Net(float topHalf, float bottomHalf, float depth);
Mesh Slap();
Mesh TapRing();

// Pulses its object's scale and the ring's alpha while the hint is up (real time).
class Pulse : public engine::Behaviour {
  public:
    float period = 1.1f;
    void Update() override;

  private:
    float _time = 0;
};

} // namespace DunkFlap::Look
