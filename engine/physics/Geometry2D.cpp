/*
 * Supplies the geometry behind 2D shapes: planar frames taken from 3D transforms, convex splitting
 * of polygons, and ray and distance tests against thick segments. ConvexPieces cleans the outline,
 * makes it counter-clockwise, cuts it into triangles and merges these back into larger convex
 * pieces, using the hull when cutting is not possible. The helpers for corners, triangles and
 * merging rely on that counter-clockwise order. No state is kept between calls.
 */
#include "engine/physics/Geometry2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr float kWeld = 1e-5f; // corners closer than this are one corner

// Twice the signed area of triangle o, a, b: positive for a left turn at a. (0,0), (1,0), (0,1)
// gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return Vec2::Cross(a - o, b - o);
}

Vec2 Rotate(Vec2 v, float c, float s) {
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Drops repeated corners and corners on a straight line through their neighbours.
std::vector<Vec2> Clean(std::vector<Vec2> poly) {
    // Each removal gives the neighbours a new neighbour, so the scan starts over until a full pass
    // removes nothing.
    bool changed = true;
    while (changed && poly.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < poly.size() && poly.size() >= 3; ++i) {
            size_t n = poly.size();
            Vec2 prev = poly[(i + n - 1) % n], cur = poly[i], next = poly[(i + 1) % n];
            // The lower bound keeps the limit below above zero when prev and next coincide, so a
            // spike that runs out and back is removed as straight.
            float span = std::max((next - prev).Length(), kWeld);
            bool repeated = (cur - prev).Length() < kWeld;
            // Cross is an area, so the limit grows with the square of the span: for a span of 2 it
            // is 4e-6.
            bool straight = std::fabs(Cross(prev, cur, next)) < 1e-6f * span * span;
            if (repeated || straight) {
                poly.erase(poly.begin() + static_cast<long>(i));
                changed = true;
                break;
            }
        }
    }
    if (poly.size() < 3) poly.clear();
    return poly;
}

// Proper or touching crossing of the segments a-b and c-d.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    // Each sign tells on which side of one segment an end of the other lies. For collinear
    // segments all four are zero and the box tests decide: (0,0)-(1,0) and (2,0)-(3,0) do not
    // cross.
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0) != (d2 > 0) || d1 == 0 || d2 == 0) &&
           ((d3 > 0) != (d4 > 0) || d3 == 0 || d4 == 0) &&
           std::min(a.x, b.x) <= std::max(c.x, d.x) && std::min(c.x, d.x) <= std::max(a.x, b.x) &&
           std::min(a.y, b.y) <= std::max(c.y, d.y) && std::min(c.y, d.y) <= std::max(a.y, b.y);
}

bool IsSimple(const std::vector<Vec2>& poly) {
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue; // neighbours share a corner
            if (SegmentsCross(poly[i], poly[(i + 1) % n], poly[j], poly[(j + 1) % n])) return false;
        }
    return true;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Needs a, b, c counter-clockwise. Points on the border count as inside, so a corner touching
    // a candidate ear blocks it.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

bool IsConvex(const std::vector<Vec2>& poly) {
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross(poly[i], poly[(i + 1) % n], poly[(i + 2) % n]) < -1e-7f) return false;
    return true;
}

// Ear clipping of a counter-clockwise simple polygon; false when no ear can be found.
bool Triangulate(const std::vector<Vec2>& poly, std::vector<std::vector<Vec2>>& out) {
    // Needs at least three corners. Ears are cut from a list of indices, leaving poly intact; n
    // corners give n - 2 triangles. On failure, out keeps the ears cut so far and the caller must
    // clear it.
    std::vector<size_t> idx(poly.size());
    for (size_t i = 0; i < idx.size(); ++i)
        idx[i] = i;
    while (idx.size() > 3) {
        bool clipped = false;
        size_t n = idx.size();
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = poly[idx[(i + n - 1) % n]], b = poly[idx[i]], c = poly[idx[(i + 1) % n]];
            if (Cross(a, b, c) <= 0) continue; // reflex or flat corner
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k) {
                size_t v = idx[k];
                if (v == idx[(i + n - 1) % n] || v == idx[i] || v == idx[(i + 1) % n]) continue;
                if (InTriangle(poly[v], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) return false;
    }
    out.push_back({poly[idx[0]], poly[idx[1]], poly[idx[2]]});
    return true;
}

// Joins two convex pieces along a shared edge when the result stays convex and small enough.
bool TryMerge(const std::vector<Vec2>& p, const std::vector<Vec2>& q, int maxVertices,
              std::vector<Vec2>& merged) {
    size_t n = p.size(), m = q.size();
    // The two corners of the shared edge are counted once: two triangles give 3 + 3 - 2 = 4
    // corners.
    if (static_cast<int>(n + m - 2) > maxVertices) return false;
    for (size_t i = 0; i < n; ++i) {
        Vec2 u = p[i], v = p[(i + 1) % n];
        for (size_t j = 0; j < m; ++j) {
            // Both pieces run counter-clockwise, so a shared edge appears in opposite directions.
            // Plain equality is enough because the pieces hold copies of the same input corners.
            if (!(q[j] == v && q[(j + 1) % m] == u)) continue;
            // p up to u, then q from u's successor around to v's predecessor, then v onwards.
            merged.clear();
            for (size_t k = 0; k <= i; ++k)
                merged.push_back(p[k]);
            for (size_t k = 2; k < m; ++k)
                merged.push_back(q[(j + k) % m]);
            for (size_t k = i + 1; k < n; ++k)
                merged.push_back(p[k]);
            merged = Clean(merged);
            return merged.size() >= 3 && IsConvex(merged);
        }
    }
    return false;
}

} // namespace

Affine2D WorldAffine(const Transform& t) {
    // Transforming the origin and two unit points yields the translation and both axes, with
    // whatever rotation and scale the transform applies.
    Vec2 o = t.TransformPoint({0, 0, 0}).xy();
    Vec2 x = t.TransformPoint({1, 0, 0}).xy();
    Vec2 y = t.TransformPoint({0, 1, 0}).xy();
    return {x - o, y - o, o};
}

float PlanarAngle(const Transform& t) {
    Quat q = t.Rotation();
    Vec3 right = q * Vec3{1, 0, 0};
    if (right.xy().SqrLength() > 1e-12f) return std::atan2(right.y, right.x);
    Vec3 up = q * Vec3{0, 1, 0};
    // Local y is a quarter turn ahead of x, so this undoes that turn: up at (-1, 0) gives 90
    // degrees.
    return std::atan2(-up.x, up.y);
}

Affine2D IntoFrame(const Affine2D& world, Vec2 origin, float angle) {
    // The negated sine makes Rotate turn backwards, into the frame. The axes are directions, so
    // only the translation subtracts the origin. With origin (1,0), a 90 degree angle and t (1,2),
    // the result is (2,0).
    float c = std::cos(angle), s = -std::sin(angle);
    return {Rotate(world.ex, c, s), Rotate(world.ey, c, s), Rotate(world.t - origin, c, s)};
}

float SignedArea2(const std::vector<Vec2>& poly) {
    float sum = 0;
    for (size_t i = 0; i < poly.size(); ++i)
        sum += Vec2::Cross(poly[i], poly[(i + 1) % poly.size()]);
    return sum;
}

std::vector<Vec2> ConvexHull(std::vector<Vec2> pts) {
    // Sorting by x, then y, lets one sweep build the lower chain and a second, going back, the
    // upper one. Popping on <= 0 also drops collinear points.
    std::sort(pts.begin(), pts.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3) return {};
    std::vector<Vec2> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0)
            --k;
        hull[k++] = pts[i];
    }
    // The loop body starts at the second to last point, as the last is already on the hull. The
    // bound `lower` stops the upper chain from popping the lower one.
    for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0)
            --k;
        hull[k++] = pts[i];
    }
    // The sweep ends on its starting point, so the final entry is a duplicate. Collinear input
    // leaves two points and returns empty.
    hull.resize(k - 1);
    return hull.size() >= 3 ? hull : std::vector<Vec2>{};
}

std::vector<std::vector<Vec2>> ConvexPieces(std::vector<Vec2> poly, int maxVertices) {
    maxVertices = std::max(maxVertices, 3);
    poly = Clean(std::move(poly));
    if (poly.empty()) return {};
    if (SignedArea2(poly) < 0) std::reverse(poly.begin(), poly.end());
    std::vector<std::vector<Vec2>> pieces;
    if (static_cast<int>(poly.size()) <= maxVertices && IsConvex(poly)) return {poly};
    if (!IsSimple(poly) || !Triangulate(poly, pieces)) {
        // Not a simple polygon: the hull is the closest sound shape.
        pieces.clear();
        auto hull = ConvexHull(poly);
        if (hull.empty()) return {};
        if (static_cast<int>(hull.size()) <= maxVertices) return {hull};
        // A hull with too many corners goes through again to be cut into pieces within the limit.
        return ConvexPieces(hull, maxVertices);
    }
    std::vector<Vec2> merged;
    // A merged piece may fit with one already passed over, so the search restarts after every
    // merge. Since j > i, erasing j leaves piece i in place.
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < pieces.size() && !again; ++i)
            for (size_t j = i + 1; j < pieces.size() && !again; ++j)
                if (TryMerge(pieces[i], pieces[j], maxVertices, merged)) {
                    pieces[i] = merged;
                    pieces.erase(pieces.begin() + static_cast<long>(j));
                    again = true;
                }
    }
    return pieces;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 e = b - a;
    float len2 = e.SqrLength();
    // A segment of zero length is treated as the point a.
    float t = len2 > 0 ? std::clamp(Vec2::Dot(p - a, e) / len2, 0.f, 1.f) : 0.f;
    return (p - (a + e * t)).Length();
}

std::optional<RayHit2D> RayCapsule(Vec2 p1, Vec2 p2, Vec2 a, Vec2 b, float radius) {
    if (SegmentDistance(p1, a, b) <= radius) return std::nullopt;
    Vec2 d = p2 - p1;
    std::optional<RayHit2D> best;
    auto offer = [&](float t, Vec2 normal) {
        if (t >= 0 && t <= 1 && (!best || t < best->fraction)) best = RayHit2D{t, normal};
    };
    // End caps.
    float dd = d.SqrLength();
    if (dd <= 0) return std::nullopt;
    for (Vec2 c : {a, b}) {
        Vec2 m = p1 - c;
        float bq = Vec2::Dot(m, d);
        // Solves for where the ray meets the cap's circle; the smaller root is the entry. From
        // (-3,0) to (1,0) with radius 1 around the origin, disc is 16 and t is (12 - 4) / 16 =
        // 0.5. An entry through the half of the circle inside the band comes later than the true
        // one, so offer discards it.
        float disc = bq * bq - dd * (m.SqrLength() - radius * radius);
        if (disc < 0) continue;
        float t = (-bq - std::sqrt(disc)) / dd;
        offer(t, ((p1 + d * t) - c).Normalized());
    }
    // Flat sides.
    Vec2 e = b - a;
    float len = e.Length();
    if (len > 0) {
        Vec2 u = e / len;
        for (float side : {1.f, -1.f}) {
            Vec2 n = Vec2{-u.y, u.x} * side;
            float approach = Vec2::Dot(n, d);
            // A ray parallel to this side or leaving it cannot enter here; skipping it also avoids
            // dividing by zero.
            if (approach >= 0) continue;
            // Starting 3 above the line with radius 1 and moving 4 down, t is (1 - 3) / -4 = 0.5.
            float t = (radius - Vec2::Dot(n, p1 - a)) / approach;
            float along = Vec2::Dot((p1 + d * t) - a, u);
            // Crossings past either end belong to the caps.
            if (along >= 0 && along <= len) offer(t, n);
        }
    }
    return best;
}

} // namespace engine
