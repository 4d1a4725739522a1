#pragma once
// A basket's scoring area: a ball entering it from any side is dunked and leaves play; the
// level is passed when every ball of the attempt is in.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"

namespace LineHoop {

class Hoop;

class NetTrigger : public engine::Behaviour {
  public:
    // Balls dunked in this attempt, over every basket.
    static int32_t& DunkedBallCount();

    // Set by the template.
    engine::ObjectRef<engine::SceneObject> netImageHandle;
    engine::ObjectRef<LineHoop::Hoop> Hoop;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

} // namespace LineHoop
