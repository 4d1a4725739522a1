#pragma once
// Plain 2D geometry used by the physics layer: affine frames, convex pieces of a polygon,
// and the shape tests Box2D does not offer (rounded segments).
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Transform;

// Maps a point p to ex * p.x + ey * p.y + t (a 2x2 linear part plus a translation).
struct Affine2D {
    Vec2 ex{1, 0};
    Vec2 ey{0, 1};
    Vec2 t{};

    Vec2 Apply(Vec2 p) const { return ex * p.x + ey * p.y + t; }
    Vec2 ApplyLinear(Vec2 v) const { return ex * v.x + ey * v.y; }
    // Largest stretch of the linear part (scales a circle's radius).
    float MaxScale() const { return std::max(ex.Length(), ey.Length()); }
    bool operator==(const Affine2D&) const = default;
};

// Local xy plane of a transform to the world xy plane (z of the local point taken as 0).
Affine2D WorldAffine(const Transform& t);
// Angle in radians of the transform's local x axis projected on the world xy plane (the
// local y axis is used when x points along z).
float PlanarAngle(const Transform& t);
// The affine `world` seen from a frame at `origin` turned by `angle` radians.
Affine2D IntoFrame(const Affine2D& world, Vec2 origin, float angle);

// Twice the signed area (positive when counter-clockwise).
float SignedArea2(const std::vector<Vec2>& poly);
// Splits a simple polygon (either winding, no self-crossings) into convex counter-clockwise
// pieces of at most `maxVertices` corners. Duplicate and collinear corners are dropped. An
// input that is not a simple polygon falls back to its convex hull.
std::vector<std::vector<Vec2>> ConvexPieces(std::vector<Vec2> poly, int maxVertices = 8);
// Counter-clockwise convex hull.
std::vector<Vec2> ConvexHull(std::vector<Vec2> pts);

// Distance from p to the segment a-b.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b);

struct RayHit2D {
    float fraction = 0; // along the ray's segment, 0..1
    Vec2 normal;
};
// First crossing of the segment p1-p2 with the band of `radius` around the segment a-b
// (a capsule); none when p1 starts inside.
std::optional<RayHit2D> RayCapsule(Vec2 p1, Vec2 p2, Vec2 a, Vec2 b, float radius);

} // namespace engine
