#pragma once
// Components of one kind (renderers, cameras, screen layers, canvases, masks), kept by the
// engine in creation order, so drawing, UI and cameras reach them each frame without scanning
// every component of the world. A member joins when it is made and leaves when it is freed;
// whether it counts is read at each query (active, enabled, not destroyed), so an object made
// during a frame draws in that frame, before its creation hooks have run, as it always has.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineState.h"

namespace engine {

template <class T> class ComponentRegistry {
    struct Entry {
        T* member;
        uint64_t order;
        const Component* component; // resolved on first query (the member is complete then)
        bool resolved;
    };
    struct Table {
        std::vector<Entry> entries; // by order; left members are null until compacted
        size_t holes = 0;
        uint64_t next = 0;
    };
    struct Holder {
        std::shared_ptr<Table> table = std::make_shared<Table>();
    };

  public:
    // Held by a member: joins the current engine's registry when made, leaves when freed.
    class Membership {
      public:
        explicit Membership(T* member) : _table(EngineState<Holder>().table) {
            _order = _table->next++;
            _table->entries.push_back({member, _order, nullptr, false});
        }
        ~Membership() {
            Table& t = *_table;
            auto it = std::lower_bound(t.entries.begin(), t.entries.end(), _order,
                                       [](const Entry& e, uint64_t o) { return e.order < o; });
            if (it == t.entries.end() || it->order != _order || !it->member) return;
            it->member = nullptr;
            ++t.holes;
        }
        Membership(const Membership&) = delete;
        Membership& operator=(const Membership&) = delete;

      private:
        std::shared_ptr<Table> _table; // outlives a member freed after its engine's state
        uint64_t _order = 0;
    };

    // The members that are active, enabled and not destroyed, in creation order.
    static std::vector<T*> Live() {
        Table& t = Compacted();
        std::vector<T*> out;
        out.reserve(t.entries.size());
        for (Entry& e : t.entries) {
            if (!e.resolved) {
                e.resolved = true;
                if constexpr (std::is_base_of_v<Component, T>)
                    e.component = e.member;
                else
                    e.component = dynamic_cast<const Component*>(e.member);
            }
            // Something that is not a component is never drawn on its own.
            if (e.component && !e.component->IsDestroyed() && e.component->IsActiveAndEnabled())
                out.push_back(e.member);
        }
        return out;
    }
    // Members made and not yet freed (disabled and destroyed ones included).
    static size_t Size() {
        const Table& t = *EngineState<Holder>().table;
        return t.entries.size() - t.holes;
    }

  private:
    static Table& Compacted() {
        Table& t = *EngineState<Holder>().table;
        if (t.holes > 0) {
            std::erase_if(t.entries, [](const Entry& e) { return e.member == nullptr; });
            t.holes = 0;
        }
        return t;
    }
};

} // namespace engine
