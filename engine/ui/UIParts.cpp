/*
 * Keeps a per-engine table from object to its UI pieces, filled lazily. A Membership puts itself
 * on the pending list when constructed; the next Of() moves the whole list into the map, and the
 * typed lookups then scan the list found there. The destructor removes the entry from whichever of
 * the two places holds it.
 */
#include "engine/ui/UIParts.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/EngineState.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

struct UIPartsTable {
    std::unordered_map<const SceneObject*, UIParts::Parts> byObject;
    // Made since the last lookup: their objects are read then (a piece is attached to its
    // object right after it is made, before anything can look it up).
    std::vector<UIParts::Membership*> pending;
    // Only grows, so an order number is never reused within a table; the count also falls as
    // pieces go.
    uint64_t next = 0;
    size_t count = 0;

    void Resolve() {
        // Pending runs in creation order, so each object's list stays sorted and First() finds the
        // oldest piece of a kind.
        for (UIParts::Membership* m : pending) {
            m->_owner = &m->_piece->Owner();
            byObject[m->_owner].push_back({m->_piece, m->_kind, m->_order});
        }
        pending.clear();
    }
};

namespace {
struct Holder {
    std::shared_ptr<UIPartsTable> table = std::make_shared<UIPartsTable>();
};

UIPartsTable& CurrentTable() {
    return *EngineState<Holder>().table;
}

} // namespace

UIParts::Membership::Membership(Component* piece, Kind kind)
    : _table(EngineState<Holder>().table), _piece(piece), _kind(kind) {
    _order = _table->next++;
    _table->pending.push_back(this);
    ++_table->count;
}

UIParts::Membership::~Membership() {
    // The table joined at construction, since a different engine may be current by now.
    UIPartsTable& t = *_table;
    --t.count;
    // No owner yet means no lookup has run since construction, so the piece is still pending.
    if (!_owner) {
        std::erase(t.pending, this);
        return;
    }
    auto it = t.byObject.find(_owner);
    if (it == t.byObject.end()) return;
    std::erase_if(it->second, [&](const Part& p) { return p.order == _order; });
    // Dropping the empty list makes Of() return null and leaves no key for an object that may be
    // freed.
    if (it->second.empty()) t.byObject.erase(it);
}

const UIParts::Parts* UIParts::Of(const SceneObject& obj) {
    UIPartsTable& t = CurrentTable();
    if (!t.pending.empty()) t.Resolve();
    auto it = t.byObject.find(&obj);
    return it == t.byObject.end() ? nullptr : &it->second;
}

RectTransform* UIParts::Rect(const SceneObject& obj) {
    return First<RectTransform>(Of(obj));
}

Canvas* UIParts::CanvasOn(const SceneObject& obj) {
    return First<Canvas>(Of(obj));
}

CanvasGroup* UIParts::Group(const SceneObject& obj) {
    return First<CanvasGroup>(Of(obj));
}

CanvasScaler* UIParts::Scaler(const SceneObject& obj) {
    return First<CanvasScaler>(Of(obj));
}

Outline* UIParts::OutlineOn(const SceneObject& obj) {
    return First<Outline>(Of(obj));
}

Shadow* UIParts::ShadowOn(const SceneObject& obj) {
    return First<Shadow>(Of(obj));
}

size_t UIParts::Count() {
    return CurrentTable().count;
}

} // namespace engine::ui
