#pragma once
// The cut of a flat shape by a straight chord, as plain functions: the angle sweep around the
// chord's midpoint that sorts the outline into two pieces, the pieces' areas and shares, and
// the rule that judges them. No engine objects, so the rules are tested without frames.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace SliceHalf {

// A corner of a piece with its angle seen from the chord's midpoint.
struct AngledPoint {
    engine::Vec3 point;
    float angle = 0; // radians, [0, 2π)
};

// The angle of v by the two-argument arc tangent, raised by 2π when negative.
float SweepAngle(engine::Vec2 v);

// Sorts by descending angle, in place; returns the same list.
std::vector<AngledPoint>& SortByDescendingAngle(std::vector<AngledPoint>& list);

// The two pieces' corner lists before ordering: both start with the chord's low end, the
// outline's corners are shared out by angle, and both end with the high end.
struct PieceLists {
    std::vector<AngledPoint> first, second;
};

// Splits an outline (local corners in order, the shape standing at `shapePosition`) along the
// chord from `first` to `second`, the points where the extended line enters the shape.
PieceLists SplitAlongChord(const std::vector<engine::Vec3>& outline, engine::Vec2 shapePosition,
                           engine::Vec2 first, engine::Vec2 second);

// The corners of a piece in ascending angle, which is the piece's order around the midpoint.
std::vector<engine::Vec3> PieceOutline(std::vector<AngledPoint> list);
// A triangle fan from corner 0 over n corners: 3n - 6 indices, none below three corners.
std::vector<int> FanTriangles(int corners);

// Shoelace area of a closed outline (absolute, corners in list order).
float OutlineArea(const std::vector<engine::Vec3>& corners);
// Average of the corners (not the area centroid); the origin for an empty list.
engine::Vec3 CornerAverage(const std::vector<engine::Vec3>& corners);

// Each piece's share of the total area, in percent.
struct Shares {
    float first = 0, second = 0;
};
Shares AreaShares(float firstArea, float secondArea);

// The largest allowed difference between the two percentages.
inline constexpr float kWinLimit = 10;
// Won when the shares differ by at most the limit (exactly the limit wins).
bool IsEvenCut(float a, float b, float limit = kWinLimit);

// A share as its label: rounded to a whole number, then "%" ("48%").
std::string PercentLabel(float percent);

} // namespace SliceHalf
