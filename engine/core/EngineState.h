#pragma once
// State that static entry points keep (a reload flag, a cached order, a registry)
// lives with the engine, so a new engine starts as a fresh process would and nothing has to
// be reset by hand. `EngineState<T>()` is the current engine's instance of T, made on first
// use (T must be default-constructible). Without an engine a process-wide instance serves,
// dropped when the next engine starts.
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

namespace detail {
// One small number per type, handed out on first use; indexes the engine's tables.
std::size_t NextTypeSlot();
template <class T> std::size_t TypeSlot() {
    static const std::size_t slot = NextTypeSlot();
    return slot;
}

struct StateBase {
    virtual ~StateBase() = default;
};
template <class T> struct StateBox final : StateBase { T value{}; };

// Instances by type slot, destroyed in reverse order of creation.
class StateTable {
  public:
    StateTable() = default;
    StateTable(const StateTable&) = delete;
    StateTable& operator=(const StateTable&) = delete;
    ~StateTable() { Clear(); }

    template <class T> T& Get() {
        const std::size_t slot = TypeSlot<T>();
        if (slot < _slots.size() && _slots[slot])
            return static_cast<StateBox<T>*>(_slots[slot])->value;
        auto box = std::make_unique<StateBox<T>>();
        T& ref = box->value;
        if (slot >= _slots.size()) _slots.resize(slot + 1, nullptr);
        _slots[slot] = box.get();
        _owned.push_back(std::move(box));
        return ref;
    }
    void Clear();

  private:
    std::vector<StateBase*> _slots;
    std::vector<std::unique_ptr<StateBase>> _owned; // creation order
};

StateTable& CurrentStateTable();
} // namespace detail

template <class T> T& EngineState() {
    return detail::CurrentStateTable().Get<T>();
}

} // namespace engine
