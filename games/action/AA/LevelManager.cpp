/*
 * Picks the current level's record and works out, in degrees around the ring, whether its balls
 * fit. The angle functions build on one another up to RingHasRoom and use only their arguments.
 */
#include "games/action/AA/LevelManager.h"

#include <cmath>
#include <numbers>

#include "games/common/LevelIndex.h"
#include "shell/PrefsManager.h"

namespace AA {

void LevelManager::Awake() {
    ClaimInstance(*this, false);
}

LevelInfo LevelManager::GiveMeCurrentLevelIndex() const {
    // An empty table gives a record with zero balls and no turning.
    if (levels.empty()) return {};
    const int32_t i =
        games::LevelIndex(PrefsManager::GetLevel(), static_cast<int32_t>(levels.size()));
    return levels[static_cast<size_t>(i)];
}

float TouchAngleDegrees(float ballRadius, float pinRadius) {
    // Balls as large as the ring never fit beside each other.
    if (!(pinRadius > 0) || ballRadius >= pinRadius) return 360;
    // Two touching centres are 2 * ballRadius apart, a chord of the ring. Radius 0.2 at distance 2
    // gives about 11.5 degrees.
    return 2 * std::asin(ballRadius / pinRadius) * 180 / std::numbers::pi_v<float>;
}

float SpareArcDegrees(int32_t count, float ballRadius, float pinRadius) {
    if (count <= 0) return 360;
    return 360.f / static_cast<float>(count) - TouchAngleDegrees(ballRadius, pinRadius);
}

float TurnPerFrameDegrees(float speed, float frameTime) {
    return std::fabs(speed) * frameTime;
}

float ShotClearanceDegrees(float speed, float ballRadius, float pinRadius, float moveSpeed,
                           float frameTime) {
    const float closest = pinRadius - moveSpeed * frameTime;
    return TouchAngleDegrees(ballRadius, closest) + 2 * TurnPerFrameDegrees(speed, frameTime) + 1;
}

bool RingHasRoom(int32_t count, float speed, float ballRadius, float pinRadius, float moveSpeed,
                 float frameTime, float shotInterval) {
    if (count <= 1) return true;
    const float c = ShotClearanceDegrees(speed, ballRadius, pinRadius, moveSpeed, frameTime);
    // At speed 160, 60 frames a second and 0.1 seconds between shots, c is about 18.4 and
    // outweighs the 16 degrees turned. Sixteen balls then take 15 * 21.1, about 316 degrees, and
    // the 44 left exceed c.
    const float spacing = std::fmax(c, std::fabs(speed) * shotInterval);
    const float packed =
        static_cast<float>(count - 1) * (spacing + TurnPerFrameDegrees(speed, frameTime));
    return 360 - packed >= c;
}

} // namespace AA
