#pragma once
// Holds the first-visit hint: built shown, hidden at once unless this is the scene's first
// visit, and closed by the first tap.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"

namespace DunkFlap {

class UIController : public engine::Behaviour {
  public:
    engine::ObjectRef<engine::SceneObject> Tutorial;

    void Awake() override;
    void CloseTutorial();
};

} // namespace DunkFlap
