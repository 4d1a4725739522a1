#pragma once
// The cup game's motion as plain functions: the resting places, the half-circle swap, the cup
// scale that fakes depth, and the lift. Positions are anchored positions in canvas units.
#include <array>
#include <cstdint>

#include "engine/core/Math.h"

namespace CupMorte {

inline constexpr engine::Vec2 kLeftPlace{-280, 0};
inline constexpr engine::Vec2 kMiddlePlace{0, -100};
inline constexpr engine::Vec2 kRightPlace{280, 0};
inline constexpr std::array<engine::Vec2, 3> kRestingPlaces{kLeftPlace, kMiddlePlace, kRightPlace};

inline constexpr int kSwapCount = 12;
inline constexpr int kLiftFrames = 45;
inline constexpr engine::Vec2 kLiftOffset{40, 280};
inline constexpr float kLiftTiltDegrees = -20;
// The ball sits a little below the cup's centre, inside its mouth.
inline constexpr engine::Vec2 kBallUnderCup{0, -40};
// Far off the canvas: where the ball waits while no cup is lifted over it.
inline constexpr engine::Vec2 kBallAway{5000, 5000};
inline constexpr float kShowPause = 0.25f;  // seconds before and after the show
inline constexpr float kLiftedPause = 0.5f; // seconds a cup stays up before it lowers
inline constexpr float kAfterLowerPause = 0.25f;

// 0.6 at the middle, 0.5 at either side: the middle cup stands nearer.
float CupScale(float x);

// The resting place a cup stands on after a shuffle, whatever the frames left it at.
engine::Vec2 RestingPlace(engine::Vec2 position);

// Cups that stand out at the sides are drawn in front during a swap.
bool DrawnInFront(engine::Vec2 position);

// One swap: two cups turn half a circle around their midpoint at `speed` radians per second.
struct Swap {
    int32_t a = 0, b = 0;
    float speed = 0;
    engine::Vec2 centre;
    float radius = 0;
    float theta = 0; // angle of cup a seen from the centre
    float phi = 0;   // turned so far
    bool finished = false;

    static Swap Begin(int32_t a, int32_t b, float speed, engine::Vec2 fromA, engine::Vec2 fromB);
    // Turns by one frame; the turn stops at exactly half a circle.
    void Advance(float deltaTime);
    engine::Vec2 PositionA() const;
    engine::Vec2 PositionB() const;
};

// The swap speed for a coin draw of 0 or 1: -15 or +15 radians per second.
float SwapSpeed(int32_t coin);

struct LiftPose {
    engine::Vec2 position;
    float angle = 0; // degrees about the screen axis
};
// The cup at `fraction` of its lift from its resting position (clamped to 0..1).
LiftPose LiftAt(engine::Vec2 from, float fraction);
// Fraction of the lift at step `step` (0..44) going up and at step (0..44) coming down.
float RaiseFraction(int step);
float LowerFraction(int step);

} // namespace CupMorte
