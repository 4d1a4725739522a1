#pragma once
// The bot's search for a cut that halves a shape: for a fan of directions, the line offset that
// splits the true area in two halves (bisection on a half-plane clip), then each candidate is
// scored by the game's own split so the chosen cut wins as the game judges it.
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace SliceHalf {

// Where the endless line through `point` along `direction` crosses a convex outline: the entry
// (first along the direction) and the exit. None when it misses or only touches a corner.
struct Chord {
    engine::Vec2 first, second;
};
std::optional<Chord> ChordOf(const std::vector<engine::Vec2>& outline, engine::Vec2 point,
                             engine::Vec2 direction);

// Area of the part of a polygon on the left of the line through `point` along `direction`.
float AreaLeftOf(const std::vector<engine::Vec2>& outline, engine::Vec2 point,
                 engine::Vec2 direction);

struct PlannedCut {
    Chord chord;            // world points, the shape standing at its position
    float difference = 100; // |p1 - p2| as the game scores the cut, percentage points
    float angle = 0;        // direction of the chord, radians in [0, π)
};

struct CutSearchOptions {
    int directions = 90;         // over half a turn
    float preferredAngle = 0.8f; // radians; among even cuts the nearest direction wins
    float goodEnough = 1;        // percentage points a cut may differ by to count as even
};

// Best cut of the outline (local corners in order) of a shape standing at `shapePosition`;
// none for an outline without area.
std::optional<PlannedCut> FindHalvingCut(const std::vector<engine::Vec2>& outline,
                                         engine::Vec2 shapePosition,
                                         const CutSearchOptions& options = {});

// How the game scores a chord on this outline: |p1 - p2| in percentage points.
float ScoreChord(const std::vector<engine::Vec2>& outline, engine::Vec2 shapePosition,
                 const Chord& chord);

} // namespace SliceHalf
