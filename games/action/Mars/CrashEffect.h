#pragma once
// The burst when the lander is lost: sparks and dust thrown from where it was, and the lander
// itself hidden (its body stays, so contacts keep their meaning).
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEmitter.h"

namespace Mars {

class CrashEffect : public engine::Behaviour {
  public:
    engine::ObjectRef<engine::SceneObject> lander; // where the burst starts
    engine::ObjectRef<engine::SceneObject> look;   // hidden by the burst
    engine::ObjectRef<engine::ParticleEmitter> sparks, dust;
    int sparkCount = 40;
    int dustCount = 22;

    void Play();
    bool Played() const { return _played; }

  private:
    bool _played = false;
};

} // namespace Mars
