/*
 * Keeps the enabled flag here and forwards everything else to the owner object or its world.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::GetTransform() const {
    return _owner->GetTransform();
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _owner->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    // The flag is already new, so IsActiveAndEnabled answers with it during this call; without an
    // owner only the flag changes.
    if (_owner) _owner->_world.OnComponentEnabledChanged(*this);
}

void Component::Destroy() {
    if (_owner) _owner->_world.MarkDestroyed(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // `this` tags the routine with its starter, the same key StopAllRoutines passes.
    return Owner().StartRoutine(std::move(routine), this);
}
void Behaviour::StopRoutine(RoutineHandle handle) {
    Owner().StopRoutine(handle);
}
void Behaviour::StopAllRoutines() {
    Owner().StopRoutinesOwnedBy(*this);
}

} // namespace engine
