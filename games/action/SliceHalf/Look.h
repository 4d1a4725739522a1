#pragma once
// The slicer's finishing touches, kept apart from the rules: a mesh's drop shadow and white
// outline that follow the mesh (the pieces only get theirs at the cut), and the hint's hand
// that keeps showing the swipe.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"

namespace SliceHalf {

// On an object with a MeshRenderer: copies its mesh into the shadow renderer and its outline
// into the line, whenever the mesh is replaced.
class MeshOutline : public engine::Behaviour {
  public:
    engine::ObjectRef<engine::MeshRenderer> shadow;
    engine::ObjectRef<engine::LineRenderer> outline;

    void Start() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

  private:
    void Refresh();
    const engine::Mesh* _seen = nullptr;
};

// Slides its object from `from` to `to` (local), rests, and starts again, on real time.
class HintHand : public engine::Behaviour {
  public:
    engine::Vec3 from, to;
    float travel = 1.1f; // seconds along the way
    float rest = 0.6f;   // seconds at the end before the next run

    void Update() override;
};

} // namespace SliceHalf
