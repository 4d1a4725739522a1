/*
 * Searches for a straight cut that halves a convex outline. FindHalvingCut moves the outline to
 * its world position and, for each direction, bisects the line's offset by the area AreaLeftOf
 * reports. ChordOf turns the settled line into two end points, and ScoreChord rates them with the
 * split from Cut.h. One best candidate is carried through the loop and replaced only by a better
 * one.
 */
#include "games/action/SliceHalf/CutSearch.h"

#include <cmath>

#include "games/action/SliceHalf/Cut.h"

namespace SliceHalf {

using engine::Vec2;
using engine::Vec3;

namespace {

// Distance between two directions of a line (a half turn apart is the same line).
float LineAngleDistance(float a, float b) {
    // Folds the difference into 0 to a quarter turn: 0.1 and 3.0 are 2.9 apart as numbers but only
    // about 0.24 as lines.
    float d = std::fmod(std::fabs(a - b), engine::kPi);
    return std::min(d, engine::kPi - d);
}

std::vector<Vec2> Moved(const std::vector<Vec2>& outline, Vec2 by) {
    std::vector<Vec2> out;
    out.reserve(outline.size());
    for (Vec2 v : outline)
        out.push_back(v + by);
    return out;
}

} // namespace

std::optional<Chord> ChordOf(const std::vector<Vec2>& outline, Vec2 point, Vec2 direction) {
    const Vec2 d = direction.Normalized();
    if (d.SqrLength() == 0 || outline.size() < 3) return std::nullopt;
    float lo = INFINITY, hi = -INFINITY;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], e = outline[(i + 1) % outline.size()] - a;
        const float denom = Vec2::Cross(d, e);
        if (std::fabs(denom) < 1e-9f) continue; // parallel to this side
        // Solves point + d * t = a + e * s. Crossing both sides with d leaves s, the place along
        // this side (0 to 1), and crossing with e leaves t, the distance along the line, since d
        // has unit length.
        const float s = Vec2::Cross(a - point, d) / denom;
        if (s < 0 || s > 1) continue;
        const float t = Vec2::Cross(a - point, e) / denom;
        lo = std::min(lo, t);
        hi = std::max(hi, t);
    }
    // With no crossing, lo and hi keep their infinities and the difference is negative infinity,
    // so a miss fails here just as a corner touch of no length does.
    if (!(hi - lo > 1e-4f)) return std::nullopt;
    return Chord{point + d * lo, point + d * hi};
}

float AreaLeftOf(const std::vector<Vec2>& outline, Vec2 point, Vec2 direction) {
    const size_t n = outline.size();
    auto side = [&](Vec2 v) { return Vec2::Cross(direction, v - point); };
    std::vector<Vec2> kept;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % n];
        const float sa = side(a), sb = side(b);
        if (sa >= 0) kept.push_back(a);
        // The side changes between a and b, so sa - sb cannot be zero. With sa = 3 and sb = -1 the
        // crossing lies 0.75 of the way to b.
        if ((sa >= 0) != (sb >= 0)) kept.push_back(a + (b - a) * (sa / (sa - sb)));
    }
    double sum = 0;
    for (size_t i = 0; i < kept.size(); ++i) {
        const Vec2 a = kept[i], b = kept[(i + 1) % kept.size()];
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x;
    }
    return static_cast<float>(std::fabs(sum) * 0.5);
}

float ScoreChord(const std::vector<Vec2>& outline, Vec2 shapePosition, const Chord& chord) {
    std::vector<Vec3> corners;
    corners.reserve(outline.size());
    for (Vec2 v : outline)
        corners.emplace_back(v, 0);
    PieceLists lists = SplitAlongChord(corners, shapePosition, chord.first, chord.second);
    const Shares shares = AreaShares(OutlineArea(PieceOutline(std::move(lists.first))),
                                     OutlineArea(PieceOutline(std::move(lists.second))));
    const float difference = std::fabs(shares.first - shares.second);
    // Shares that are not a number count as 100, the widest gap two shares can have, so such a
    // chord ranks last.
    return std::isfinite(difference) ? difference : 100;
}

std::optional<PlannedCut> FindHalvingCut(const std::vector<Vec2>& outline, Vec2 shapePosition,
                                         const CutSearchOptions& options) {
    const std::vector<Vec2> world = Moved(outline, shapePosition);
    // A line far below the outline, pointing along x, has the whole shape on its left, so this is
    // the full area.
    const float total = AreaLeftOf(world, {0, -1e6f}, {1, 0});
    if (!(total > 0) || options.directions <= 0) return std::nullopt;

    std::optional<PlannedCut> best;
    auto better = [&](const PlannedCut& c) {
        if (!best) return true;
        const bool even = c.difference <= options.goodEnough;
        const bool bestEven = best->difference <= options.goodEnough;
        // An even cut beats an uneven one. Two uneven cuts compare by difference, two even ones by
        // slant alone: with a limit of 1, a difference of 0.9 near the preferred angle beats 0.1
        // further away.
        if (even != bestEven) return even;
        if (!even) return c.difference < best->difference;
        return LineAngleDistance(c.angle, options.preferredAngle) <
               LineAngleDistance(best->angle, options.preferredAngle);
    };
    for (int k = 0; k < options.directions; ++k) {
        const float angle = engine::kPi * static_cast<float>(k) / options.directions;
        const Vec2 d{std::cos(angle), std::sin(angle)};
        const Vec2 normal{-d.y, d.x}; // the left side is where normal . x >= offset
        float lo = INFINITY, hi = -INFINITY;
        for (Vec2 v : world) {
            lo = std::min(lo, Vec2::Dot(normal, v));
            hi = std::max(hi, Vec2::Dot(normal, v));
        }
        // The area on the left falls as the line moves along the normal.
        for (int i = 0; i < 40; ++i) {
            // More than half on the left means the line must move further along the normal, so lo
            // rises to mid; otherwise hi drops to it.
            const float mid = (lo + hi) * 0.5f;
            (AreaLeftOf(world, normal * mid, d) > total * 0.5f ? lo : hi) = mid;
        }
        const std::optional<Chord> chord = ChordOf(world, normal * ((lo + hi) * 0.5f), d);
        if (!chord) continue;
        PlannedCut cut{*chord, ScoreChord(outline, shapePosition, *chord), angle};
        if (better(cut)) best = cut;
    }
    return best;
}

} // namespace SliceHalf
