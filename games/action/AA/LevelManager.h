#pragma once
// The ring shooter's level table and the geometry that makes a level winnable: balls pinned at
// the pinning distance need a clear arc between them, and the disc must leave a frame in which
// the next ball's arrival point is clear.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

namespace AA {

enum class GameState : int32_t { OVER = 0, ON_PLAY = 1 };

struct LevelInfo {
    int32_t levelIndex = 0;  // informational
    int32_t totalCount = 0;  // balls handed out, and balls the disc must carry to win
    float rotationRoute = 0; // degrees per second; positive turns counter-clockwise
};

class LevelManager : public engine::Behaviour, public engine::Singleton<LevelManager> {
  public:
    std::vector<LevelInfo> levels;

    void Awake() override;
    // The record of the stored level; the records repeat in order, and a negative stored level
    // (a damaged store) still picks a real record.
    LevelInfo GiveMeCurrentLevelIndex() const;
};

// The angle (degrees) two balls of `ballRadius` pinned at `pinRadius` from the centre must
// keep between their centres so their areas never overlap.
float TouchAngleDegrees(float ballRadius, float pinRadius);
// The arc (degrees) each ball has to spare when `count` balls share the ring evenly.
float SpareArcDegrees(int32_t count, float ballRadius, float pinRadius);
// Degrees the disc turns in one frame at this speed.
float TurnPerFrameDegrees(float speed, float frameTime);
// The angle a shot's arrival point must keep from every pinned ball for a safe shot: the touch
// angle at the closest pinning distance (a ball overshoots `r` by up to one frame of flight),
// two frames of turning for the timing of the shot, and a degree to spare.
float ShotClearanceDegrees(float speed, float ballRadius, float pinRadius, float moveSpeed,
                           float frameTime);
// Whether `count` balls fit when each is shot as soon as the arrival point is clear and the
// game takes the next press (`shotInterval` seconds at the quickest): each ball lands at most
// one frame's turn past that spacing from the one before, and the last still needs the
// clearance from the first.
bool RingHasRoom(int32_t count, float speed, float ballRadius, float pinRadius, float moveSpeed,
                 float frameTime, float shotInterval);

} // namespace AA
