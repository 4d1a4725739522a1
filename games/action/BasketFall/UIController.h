#pragma once
// The first-visit hint and the fail overlay's call.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"

namespace BasketFall {

class UIController : public engine::Behaviour {
  public:
    static constexpr float kFailSeconds = 1;

    engine::ObjectRef<engine::SceneObject> tutorialHolder;

    void Start() override;

    void CloseTutorial();
    void FailState();
};

} // namespace BasketFall
