/*
 * Computes what the canvas groups at and above an object add up to: one upward walk serves three
 * queries, each passing a callback that folds a group's setting into its answer. With no enabled
 * group the answers are 1 and true.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine::ui {
namespace {
// Walks the enabled groups from the object up, until one ignores its parents.
template <class F> void ForGroups(const SceneObject& obj, F&& f) {
    for (const SceneObject* o = &obj; o; o = o->Parent()) {
        auto* g = UIParts::Group(*o);
        if (!g || !g->Enabled()) continue;
        if (!f(*g) || g->ignoreParentGroups) return;
    }
}
} // namespace

float CanvasGroup::AlphaOf(const SceneObject& obj) {
    float a = 1;
    ForGroups(obj, [&](const CanvasGroup& g) {
        a *= std::clamp(g.alpha, 0.f, 1.f);
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableOf(const SceneObject& obj) {
    bool yes = true;
    // The assignment is also the callback's result, so the first group that says no ends the walk.
    ForGroups(obj, [&](const CanvasGroup& g) { return yes = g.interactable; });
    return yes;
}

bool CanvasGroup::BlocksRaycastsOf(const SceneObject& obj) {
    bool yes = true;
    ForGroups(obj, [&](const CanvasGroup& g) { return yes = g.blocksRaycasts; });
    return yes;
}

} // namespace engine::ui
