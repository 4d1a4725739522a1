#pragma once
// Sine and cosine by table lookup (10000 slices of a turn), for code that needs many rough
// values per frame, and polar vectors built on them.
#include <cstdint>

#include "engine/core/Math.h"

namespace CheapMath {

constexpr int32_t slices = 10000;
constexpr float step = 6.2831855f / slices; // one slice in radians

// Builds the tables; lookups build them on first use if this was not called.
void Init();
// Angle in radians. Angles of a turn and more wrap; negative angles wrap too (-step reads
// the last slice), and a non-finite angle reads slice 0.
float Sin(float angle);
float Cos(float angle);
// Rotation in the horizontal plane with exact sine and cosine; the result has y = 0.
engine::Vec3 Rotate(engine::Vec3 v, float angle);

} // namespace CheapMath

namespace VectorExtentions {

// A polar point with the angle (radians) running clockwise from the x axis.
engine::Vec2 CreateVector2(float range, float angle);
engine::Vec3 CreateVector3(float range, float angle);

} // namespace VectorExtentions
