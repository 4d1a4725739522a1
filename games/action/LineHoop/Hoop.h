#pragma once
// A basket's hoop: the net's swish and a burst of sparks at every dunk.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/render/AnimationPlayer.h"

namespace LineHoop {

class Hoop : public engine::Behaviour {
  public:
    // Set by the template.
    engine::ObjectRef<engine::AnimationPlayer> netAnim;
    engine::ObjectRef<engine::SceneObject> basketParticle0, basketParticle1;

    void PlayNetAnim();
};

} // namespace LineHoop
