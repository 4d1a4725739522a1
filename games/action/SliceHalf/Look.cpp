/*
 * Keeps a shape's shadow and edge line in step with its fill mesh, and places the hint's hand from
 * the clock alone, without stored progress.
 */
#include "games/action/SliceHalf/Look.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace SliceHalf {

void MeshOutline::Refresh() {
    auto* fill = Owner().GetComponent<engine::MeshRenderer>();
    // Compares mesh addresses, so a mesh edited in place is not copied again.
    if (!fill || fill->mesh.get() == _seen) return;
    _seen = fill->mesh.get();
    if (engine::MeshRenderer* s = shadow.Get()) s->mesh = fill->mesh;
    if (engine::LineRenderer* l = outline.Get())
        l->SetPositions(fill->mesh ? fill->mesh->vertices : std::vector<engine::Vec3>{});
}

void HintHand::Update() {
    const float cycle = travel + rest;
    if (cycle <= 0) return;
    const float t = std::fmod(engine::Time::RealTime(), cycle);
    // With travel 1.1 and rest 0.6, t = 1.4 is capped to 1 and the hand waits at the end.
    const float p = std::min(t / travel, 1.f);
    // Eased in and out, like a finger that starts and stops.
    const float eased = p * p * (3 - 2 * p);
    GetTransform().SetLocalPosition(engine::Vec3::LerpUnclamped(from, to, eased));
}

} // namespace SliceHalf
