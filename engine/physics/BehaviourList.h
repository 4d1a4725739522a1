#pragma once
// The behaviours of one object, looked up again only when its list of components changes:
// contact reports reach the same objects step after step, and finding behaviours among the
// components by dynamic_cast each time costs more than the reports themselves.
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {

class BehaviourList {
  public:
    const std::vector<Behaviour*>& Of(const SceneObject& o) {
        const auto& cs = o.Components();
        bool same = cs.size() == _seen.size();
        for (size_t i = 0; same && i < cs.size(); ++i)
            same = _seen[i].first == cs[i].get() && _seen[i].second == &typeid(*cs[i]);
        if (!same) {
            // The same address with the same type casts the same way, so (address, type)
            // pairs say exactly when the answer can change.
            _seen.clear();
            _behaviours.clear();
            for (const auto& c : cs) {
                _seen.emplace_back(c.get(), &typeid(*c));
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) _behaviours.push_back(b);
            }
        }
        return _behaviours;
    }

  private:
    std::vector<std::pair<const Component*, const std::type_info*>> _seen;
    std::vector<Behaviour*> _behaviours;
};

} // namespace engine
