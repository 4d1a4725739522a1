#pragma once
// Components and behaviours. The hook order within a frame is written down in Engine.cpp.
//
// Lifecycle of a behaviour:
//   Awake      once, when its object's creation is complete (after a scene builder or a
//              template returns; at once when added to a live object)
//   OnEnable   right after Awake when active and enabled, and at every later activation
//   Start      once, before its first Update (the frame after it became active)
//   FixedUpdate / Update / LateUpdate   per fixed step / per frame, while active and enabled
//   OnDisable  when it stops being active and enabled (also before OnDestroy)
//   OnDestroy  once, at the end of the frame in which it (or its object) was destroyed
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider2D;
struct Collision2D;
class Collider3D;
struct PointerEventData;

class Component : public Object {
  public:
    SceneObject& Owner() const { return *_owner; }
    Transform& GetTransform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsAwake() const { return _awake; }

    // Destroys just this component at the end of the frame.
    void Destroy();
    bool IsDestroyed() const { return _destroyed; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  protected:
    Component() = default;

  private:
    friend class SceneObject;
    friend class World;
    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _awake = false;
    bool _enabledCalled = false; // OnEnable ran and OnDisable has not yet
    bool _destroyed = false;
    bool _destroyHookRan = false;
};

class Behaviour : public Component {
  public:
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}

    // 2D contacts, delivered after the physics step.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    // 3D box trigger areas.
    virtual void OnTriggerEnter(Collider3D&) {}
    virtual void OnTriggerStay(Collider3D&) {}
    virtual void OnTriggerExit(Collider3D&) {}

    // Pointer events on UI elements (topmost first).
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}

    // Pointer on a 2D shape of this object: down on it, entered while held, left, and
    // released after a press that started on it.
    virtual void OnAreaPointerDown() {}
    virtual void OnAreaPointerEnter() {}
    virtual void OnAreaPointerExit() {}
    virtual void OnAreaPointerUp() {}

    // The application went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}

    bool Started() const { return _started; }

    // Starts a routine hosted by this behaviour's object and owned by this behaviour: it stops
    // with the object or with the behaviour, whichever goes first.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    // Stops the routines this behaviour started, not those of the object's other behaviours.
    void StopAllRoutines();

  private:
    friend class World;
    friend class Engine;
    bool _started = false;
};

} // namespace engine
