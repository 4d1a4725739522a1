#pragma once
// A thrown ball: it fails the attempt when it falls out of the world or comes to rest (within
// one unit of one place for 60 physics steps), also when it lies in a cup of drawn lines.
#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace LineHoop {

class Ball : public engine::Behaviour {
  public:
    static constexpr float kRestDistance = 1;
    static constexpr size_t kRestSteps = 60;
    static constexpr float kLostHeight = -45;

    // Set by the template.
    engine::ObjectRef<engine::SceneObject> BallObject;
    engine::ObjectRef<engine::Rigidbody2D> BallBody;

    // Recent positions while the ball has not moved far.
    std::deque<engine::Vec2> positionStack;

    // Straight up at `speed` units per second.
    void Throw(float speed);

    void Start() override;
    void FixedUpdate() override;

  private:
    engine::Vec2 Position() const;
};

} // namespace LineHoop
