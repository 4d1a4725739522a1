#pragma once
// A hazard: any body touching it ends the level as lost.
#include "engine/core/Component.h"

namespace Mars {

class Killer : public engine::Behaviour {
  public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

} // namespace Mars
