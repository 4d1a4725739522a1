#pragma once
// The one instance of a manager (`T::Instance()`), kept per engine: the first copy registers
// itself, a second copy destroys its own object at creation, and a new engine starts with
// none. Hosts whose newest copy serves (each scene brings its own) replace the instance
// instead. Every class with an `Instance` uses this helper.
#include "engine/core/EngineState.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"

namespace engine {

template <class T> class Singleton {
  public:
    // Null until the first copy claimed it, and again once that copy is destroyed.
    static T* Instance() { return Slot().Get(); }

  protected:
    // Call from Awake. False (and the object is destroyed) when another copy is alive.
    bool ClaimInstance(T& self, bool persistent = true) {
        ObjectRef<T>& slot = Slot();
        T* current = slot.Get();
        if (current && current != &self) {
            self.Owner().Destroy();
            return false;
        }
        slot = ObjectRef<T>(&self);
        if (persistent) {
            SceneObject* root = &self.Owner();
            while (root->Parent())
                root = root->Parent();
            root->SetPersistent(true);
        }
        return true;
    }
    // Call from Awake of a host whose newest copy serves: it becomes the instance, and the
    // copy before it lives on without being one.
    void ReplaceInstance(T& self) { Slot() = ObjectRef<T>(&self); }

  private:
    struct InstanceSlot {
        ObjectRef<T> ref;
    };
    static ObjectRef<T>& Slot() { return EngineState<InstanceSlot>().ref; }
};

} // namespace engine
