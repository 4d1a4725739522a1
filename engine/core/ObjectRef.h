#pragma once
// Weak, generation-checked handles. Every engine object (scene object or component) takes a
// slot in one table; a handle stores the slot and its generation, so a destroyed object reads
// as "no longer exists" and can never be touched through a stale handle.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

class ObjectTable {
  public:
    struct Slot {
        Object* ptr = nullptr;
        uint32_t generation = 1;
    };
    static uint32_t Acquire(Object* obj); // returns slot index
    static void Release(uint32_t index);
    static Object* Lookup(uint32_t index, uint32_t generation) {
        auto& s = Slots();
        if (index >= s.size()) return nullptr;
        const Slot& slot = s[index];
        return slot.generation == generation ? slot.ptr : nullptr;
    }
    static uint32_t Generation(uint32_t index) { return Slots()[index].generation; }

  private:
    static std::vector<Slot>& Slots();
};

// Base of everything a handle can point at.
class Object {
  public:
    Object() : _slot(ObjectTable::Acquire(this)), _generation(ObjectTable::Generation(_slot)) {}
    virtual ~Object() { ObjectTable::Release(_slot); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t Slot() const { return _slot; }
    uint32_t Generation() const { return _generation; }

  private:
    uint32_t _slot;
    uint32_t _generation;
};

template <class T> class ObjectRef {
  public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(T* obj) {
        if (obj) {
            const Object* o = obj;
            _slot = o->Slot();
            _generation = o->Generation();
        }
    }
    ObjectRef(T& obj) : ObjectRef(&obj) {}
    template <class U>
    ObjectRef(const ObjectRef<U>& other) requires std::is_convertible_v<U*, T*>
        : _slot(other.RawSlot()), _generation(other.RawGeneration()) {}

    // Null when the object was destroyed (or never set).
    T* Get() const {
        if (_generation == 0) return nullptr;
        return static_cast<T*>(ObjectTable::Lookup(_slot, _generation));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsSet() const { return _generation != 0; }
    void Reset() { _slot = 0, _generation = 0; }
    bool operator==(const ObjectRef& o) const {
        return _slot == o._slot && _generation == o._generation;
    }
    bool operator==(const T* p) const { return Get() == p; }

    uint32_t RawSlot() const { return _slot; }
    uint32_t RawGeneration() const { return _generation; }

  private:
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

} // namespace engine
