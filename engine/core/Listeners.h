#pragma once
// Listener lists whose listeners never outlive what they serve. A listener joins in one of
// three forms:
//   - Subscribe(fn) returns a Subscription: dropping it (or Reset) removes the listener;
//   - Add(owner, fn) binds it to an engine object: once the object (scene object or
//     component) is destroyed the listener is never called again and is dropped;
//   - Add(fn) keeps it as long as the list, for a list held by the object it serves (a
//     button's own click listeners).
// Listeners added while the list is being called wait for the next call; one removed meanwhile
// (or whose owner went) is not called any more. A Subscription that outlives its list does
// nothing.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ObjectRef.h"

namespace engine {

namespace detail {
struct ListenerStore {
    virtual ~ListenerStore() = default;
    virtual void Remove(int id) = 0;
};
} // namespace detail

class Subscription {
  public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept
        : _list(std::move(other._list)), _id(std::exchange(other._id, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _list = std::move(other._list);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Removes the listener now; nothing when it is already gone.
    void Reset() {
        const int id = std::exchange(_id, 0);
        if (auto list = _list.lock(); list && id) list->Remove(id);
        _list.reset();
    }
    // Set, and its list still exists.
    bool Active() const { return _id != 0 && !_list.expired(); }

  private:
    template <class...> friend class ListenerList;
    Subscription(std::weak_ptr<detail::ListenerStore> list, int id)
        : _list(std::move(list)), _id(id) {}

    std::weak_ptr<detail::ListenerStore> _list;
    int _id = 0;
};

template <class... Args> class ListenerList {
  public:
    using Listener = std::function<void(Args...)>;

    ListenerList() : _store(std::make_shared<Store>()) {}
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    // Kept as long as the list; returns an id for Remove.
    int Add(Listener fn) { return _store->Insert(std::move(fn), {}); }
    // Kept while `owner` exists.
    int Add(const Object& owner, Listener fn) {
        return _store->Insert(std::move(fn), ObjectRef<Object>(const_cast<Object*>(&owner)));
    }
    // Kept while the returned subscription is.
    [[nodiscard]] Subscription Subscribe(Listener fn) {
        return Subscription(_store, _store->Insert(std::move(fn), {}));
    }
    void Remove(int id) { _store->Remove(id); }
    void Clear() {
        for (auto& e : _store->entries)
            e->removed = true;
        _store->entries.clear();
    }
    // Listeners that can still be called.
    size_t Count() const {
        _store->Prune();
        return _store->entries.size();
    }

    // Calls `call(listener)` for each listener in the order added.
    template <class Call> void ForEach(Call&& call) const {
        _store->Prune();
        const auto snapshot = _store->entries;
        for (const auto& e : snapshot)
            if (!e->removed && e->OwnerAlive()) call(e->fn);
    }

  private:
    struct Entry {
        int id = 0;
        Listener fn;
        ObjectRef<Object> owner; // unset: no owner
        bool removed = false;
        bool OwnerAlive() const { return !owner.IsSet() || owner.Get() != nullptr; }
    };
    struct Store final : detail::ListenerStore {
        std::vector<std::shared_ptr<Entry>> entries;
        int nextId = 0;

        int Insert(Listener fn, ObjectRef<Object> owner) {
            Prune();
            auto e = std::make_shared<Entry>();
            e->id = ++nextId;
            e->fn = std::move(fn);
            e->owner = owner;
            entries.push_back(std::move(e));
            return nextId;
        }
        void Remove(int id) override {
            std::erase_if(entries, [id](const std::shared_ptr<Entry>& e) {
                if (e->id != id) return false;
                e->removed = true;
                return true;
            });
        }
        // Listeners of destroyed owners go, with what they hold.
        void Prune() {
            std::erase_if(entries, [](const std::shared_ptr<Entry>& e) {
                if (e->OwnerAlive()) return false;
                e->removed = true;
                return true;
            });
        }
    };
    std::shared_ptr<Store> _store;
};

} // namespace engine
