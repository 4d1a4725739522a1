/*
 * Works out a cup's place, scale, draw order and tilt from plain numbers, keeping no state outside
 * Swap. Begin makes a Swap, Advance turns it once a frame, and PositionA and PositionB read it
 * until finished is set.
 */
#include "games/puzzle/CupMonte/CupRules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace CupMorte {

float CupScale(float x) {
    return (280.f - std::fabs(x)) / 2800.f + 0.5f;
}

engine::Vec2 RestingPlace(engine::Vec2 position) {
    // The comparison is strict, so an x of exactly 100 or -100 still goes to the middle.
    if (std::fabs(position.x) > 100) return {position.x > 0 ? 280.f : -280.f, 0};
    return kMiddlePlace;
}

bool DrawnInFront(engine::Vec2 position) {
    return std::fabs(position.x) > 100;
}

Swap Swap::Begin(int32_t a, int32_t b, float speed, engine::Vec2 fromA, engine::Vec2 fromB) {
    Swap s;
    s.a = a;
    s.b = b;
    s.speed = speed;
    s.centre = (fromA + fromB) * 0.5f;
    s.radius = (fromA - fromB).Length() * 0.5f;
    s.theta = std::atan2(fromA.y - s.centre.y, fromA.x - s.centre.x);
    return s;
}

void Swap::Advance(float deltaTime) {
    phi += deltaTime * speed;
    // At speed 15 and 1/60 s a frame, each step is 0.25 radians, so the 13th reaches 3.25 and is
    // cut back to pi; copysign keeps the direction.
    if (std::fabs(phi) > std::numbers::pi_v<float>) {
        phi = std::copysign(std::numbers::pi_v<float>, phi);
        finished = true;
    }
}

engine::Vec2 Swap::PositionA() const {
    return centre + engine::Vec2{std::cos(theta + phi), std::sin(theta + phi)} * radius;
}

engine::Vec2 Swap::PositionB() const {
    const float turned = theta + std::numbers::pi_v<float> + phi;
    return centre + engine::Vec2{std::cos(turned), std::sin(turned)} * radius;
}

float SwapSpeed(int32_t coin) {
    return static_cast<float>(coin * 30 - 15);
}

LiftPose LiftAt(engine::Vec2 from, float fraction) {
    const float f = std::clamp(fraction, 0.f, 1.f);
    return {from + kLiftOffset * f, kLiftTiltDegrees * f};
}

float RaiseFraction(int step) {
    return static_cast<float>(step) / static_cast<float>(kLiftFrames - 1);
}

float LowerFraction(int step) {
    // Step 0 gives 44/45, already just below the top, and step 44 gives exactly 0.
    return static_cast<float>(kLiftFrames - 1 - step) / static_cast<float>(kLiftFrames);
}

} // namespace CupMorte
