#pragma once
// The rope drawn from the plank to the ball; once cut, its loose end springs back to the plank.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"

namespace BasketFall {

class Rope : public engine::Behaviour {
  public:
    engine::ObjectRef<engine::LineRenderer> rope;
    engine::ObjectRef<engine::SceneObject> plank; // the rope's upper end
    engine::ObjectRef<engine::SceneObject> ball;
    bool isRopeCut = false;
    engine::Vec3 ballPos; // the rope's lower end

    void Start() override;
    void Update() override;

    void ResetRope();
    void DynamicRopeMovement();
};

} // namespace BasketFall
