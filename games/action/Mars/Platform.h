#pragma once
// A pad: the start pad the lander leaves from, or the landing pad that wins the level when the
// lander rests on it.
#include <cstdint>

#include "engine/core/Component.h"

namespace Mars {

enum class PlatformType : int32_t { Start = 0, End = 1 };

class Platform : public engine::Behaviour {
  public:
    // Below this squared speed (about 0.316 units per second) the lander counts as resting.
    static constexpr float kRestSqrSpeed = 0.1f;

    PlatformType type = PlatformType::Start; // set when a level is built

    void OnCollisionStay2D(const engine::Collision2D& collision) override;
};

} // namespace Mars
