#pragma once
// Process-wide instances for persistent managers: the first copy registers itself, a second
// copy destroys its own object at creation.
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"

namespace engine {

template <class T> class Singleton {
  public:
    // Null until the first copy claimed it, and again once that copy is destroyed.
    static T* Instance() { return _instance.Get(); }

  protected:
    // Call from Awake. False (and the object is destroyed) when another copy is alive.
    bool ClaimInstance(T& self, bool persistent = true) {
        T* current = _instance.Get();
        if (current && current != &self) {
            self.Owner().Destroy();
            return false;
        }
        _instance = ObjectRef<T>(&self);
        if (persistent) {
            SceneObject* root = &self.Owner();
            while (root->Parent())
                root = root->Parent();
            root->SetPersistent(true);
        }
        return true;
    }

  private:
    static inline ObjectRef<T> _instance;
};

} // namespace engine
