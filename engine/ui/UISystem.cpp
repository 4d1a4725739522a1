/*
 * Turns the frame's touches into pointer events on scene objects. OnInput lays out the canvases
 * first, because the hit tests that follow read the resulting rectangles, then passes each touch
 * to ProcessTouch. That raycasts, finds the handler above the hit and compares it with the
 * finger's stored PointerState to decide which hooks to call. The state lives from the Began touch
 * until the finger ends, is canceled or disappears from the input, and its press and enter objects
 * are held by reference so they can be checked again on later frames.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIParts.h"

namespace engine::ui {
namespace {

// Gathers raycast targets depth first, a parent before its children and siblings in order, so the
// list runs from bottom to top. An inactive or destroyed object cuts off its whole subtree.
void Collect(SceneObject& obj, bool isCanvasRoot, bool blocks, std::vector<Graphic*>& out) {
    if (!obj.ActiveSelf() || obj.IsDestroyed()) return;
    const UIParts::Parts* parts = UIParts::Of(obj);
    if (!isCanvasRoot) {
        // A nested canvas with its own layer is visited separately by RaycastAll; collecting it
        // here too would report its graphics twice.
        if (auto* c = UIParts::First<Canvas>(parts); c && c->Enabled() && c->DrawsOwnLayer())
            return;
    }
    // Under a parent that does not block, a group with ignoreParentGroups and blocksRaycasts both
    // on gives (true || false) && true, so its graphics can be hit again.
    if (auto* g = UIParts::First<CanvasGroup>(parts); g && g->Enabled())
        blocks = (g->ignoreParentGroups || blocks) && g->blocksRaycasts;
    // Only this object's graphics are skipped when blocks is false; the children are still walked,
    // since a group below may turn blocking back on.
    if (blocks && parts) {
        for (const UIParts::Part& p : *parts) {
            if (p.kind != UIParts::Kind::Graphic) continue;
            auto* gr = static_cast<Graphic*>(p.piece);
            if (gr->Enabled() && !gr->IsDestroyed() && gr->raycastTarget) out.push_back(gr);
        }
    }
    for (Transform* child : obj.GetTransform().Children())
        Collect(child->Owner(), false, blocks, out);
}

void SyncTree(SceneObject& obj) {
    if (!obj.ActiveSelf()) return;
    // The parent is synced before its children, whose layout can depend on its rectangle.
    if (auto* rt = UIParts::Rect(obj)) rt->Sync();
    for (Transform* child : obj.GetTransform().Children())
        SyncTree(child->Owner());
}

using Hook = void (Behaviour::*)(const PointerEventData&);
void Deliver(SceneObject* obj, Hook hook, const PointerEventData& data) {
    if (!obj || obj->IsDestroyed()) return;
    World::ForEachBehaviour(*obj, [&](Behaviour& b) { (b.*hook)(data); });
}
} // namespace

UISystem::UISystem() = default;

UISystem::~UISystem() = default;

UISystem* UISystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<UISystem>() : nullptr;
}

std::vector<Canvas*> UISystem::CanvasesInOrder() {
    std::vector<Canvas*> out;
    if (!Engine::HasCurrent()) return out;
    for (Canvas* c : ComponentRegistry<Canvas>::Live())
        if (c->DrawsOwnLayer()) out.push_back(c);
    // Stable, so canvases with equal sorting order keep their registry order and the topmost one
    // does not change between calls.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        return a->EffectiveSortingOrder() < b->EffectiveSortingOrder();
    });
    return out;
}

std::vector<UIHit> UISystem::RaycastAll(Vec2 screen) {
    std::vector<UIHit> hits;
    auto canvases = CanvasesInOrder();
    // Both loops run backwards because both lists are bottom first: with a panel and a button
    // inside it, the button is tested before the panel.
    for (size_t i = canvases.size(); i-- > 0;) {
        Canvas* c = canvases[i];
        c->UpdateRoot();
        SceneObject* parent = c->Owner().Parent();
        std::vector<Graphic*> list;
        // Collect starts at the canvas itself, so the blocking state of groups above it has to be
        // passed in.
        Collect(c->Owner(), true, parent ? CanvasGroup::BlocksRaycastsOf(*parent) : true, list);
        for (size_t j = list.size(); j-- > 0;)
            if (list[j]->Raycast(screen, *c)) hits.push_back({list[j], c});
    }
    return hits;
}

UIHit UISystem::Raycast(Vec2 screen) {
    auto hits = RaycastAll(screen);
    return hits.empty() ? UIHit{} : hits.front();
}

// Behaviours derived from UIBehaviour do not count, and neither do disabled or destroyed ones, so
// a click on a label can reach the object that owns it.
SceneObject* UISystem::HandlerFor(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->Parent()) {
        for (auto& comp : o->Components()) {
            auto* b = dynamic_cast<Behaviour*>(comp.get());
            if (b && !dynamic_cast<UIBehaviour*>(b) && !b->IsDestroyed() && b->IsActiveAndEnabled())
                return o;
        }
        // The root canvas object is itself checked before the walk stops; objects above it never
        // receive its events.
        if (auto* c = UIParts::CanvasOn(*o); c && c->IsRootCanvas()) break;
    }
    return nullptr;
}

bool UISystem::IsPointerOverUI(int pointerId) const {
    auto it = _overUI.find(pointerId);
    return it != _overUI.end() && it->second;
}

void UISystem::SetSelected(SceneObject* obj) {
    SceneObject* old = _selected.Get();
    if (old == obj) return;
    // Stored before the callbacks run, so a listener that asks for the selection already sees the
    // new object.
    _selected = obj;
    if (old) {
        std::vector<Selectable*> list;
        old->GetComponents(list);
        for (Selectable* s : list)
            s->OnDeselect();
    }
    if (obj) {
        std::vector<Selectable*> list;
        obj->GetComponents(list);
        for (Selectable* s : list)
            s->OnSelect();
    }
}

void UISystem::UpdateLayout() {
    for (Canvas* c : CanvasesInOrder()) {
        c->UpdateRoot();
        SyncTree(c->Owner());
    }
}

void UISystem::SetEnter(PointerState& ps, SceneObject* handler, PointerEventData& data) {
    SceneObject* old = ps.enter.Get();
    if (old == handler) return;
    // Updated before either hook is called, so the exit hook also sees the newly entered object in
    // the event data.
    ps.enter = handler;
    data.pointerEnter = handler;
    Deliver(old, &Behaviour::OnPointerExit, data);
    Deliver(handler, &Behaviour::OnPointerEnter, data);
}

void UISystem::ProcessTouch(int id, int phase, Vec2 position, Vec2 delta) {
    UIHit hit = Raycast(position);
    SceneObject* handler = HandlerFor(hit.graphic ? &hit.graphic->Owner() : nullptr);
    // Records the graphic and not the handler: a plain backdrop with no behaviour still counts as
    // UI.
    _overUI[id] = hit.graphic != nullptr;
    PointerEventData data;
    data.position = position;
    data.delta = delta;
    data.pointerId = id;
    auto p = static_cast<TouchPhase>(phase);
    if (p == TouchPhase::Began) {
        // The whole press is the UI's: games skip it (Input::PointerDownForGame and friends).
        if (hit.graphic)
            if (InputSystem* input = InputSystem::Current()) input->MarkBeganOverUI(id);
        PointerState& ps = _pointers[id];
        ps = PointerState{};
        ps.pressPosition = data.pressPosition = position;
        auto* sel = handler ? handler->GetComponent<Selectable>() : nullptr;
        // Pressing empty space or something that cannot be interacted with clears the selection.
        SetSelected(sel && sel->IsInteractable() ? handler : nullptr);
        SetEnter(ps, handler, data);
        ps.press = handler;
        data.pointerPress = handler;
        Deliver(handler, &Behaviour::OnPointerDown, data);
        return;
    }
    auto it = _pointers.find(id);
    if (it == _pointers.end()) return; // began before the UI system ran
    PointerState& ps = it->second;
    data.pressPosition = ps.pressPosition;
    data.pointerPress = ps.press;
    data.pointerEnter = ps.enter;
    // Enter and exit are only checked when the finger moves, so an element sliding under a resting
    // finger gets neither. The drag goes to the pressed object even when the finger is now over
    // another.
    if (!(delta == Vec2{})) {
        ps.dragging = true;
        data.dragging = true;
        SetEnter(ps, handler, data);
        Deliver(ps.press.Get(), &Behaviour::OnDrag, data);
    }
    data.dragging = ps.dragging;
    if (p == TouchPhase::Ended || p == TouchPhase::Canceled) {
        SceneObject* press = ps.press.Get();
        Deliver(press, &Behaviour::OnPointerUp, data);
        // A canceled touch gets up but no click. Dragging does not rule a click out: a finger that
        // leaves the button and returns before rising still clicks it.
        if (p == TouchPhase::Ended && press && press == handler &&
            CanvasGroup::InteractableOf(*press))
            Deliver(press, &Behaviour::OnPointerClick, data);
        SetEnter(ps, nullptr, data);
        _pointers.erase(id);
    }
}

void UISystem::OnInput() {
    UpdateLayout();
    _overUI.clear();
    InputSystem* input = InputSystem::Current();
    if (!input) return;
    // During this phase the input's stamp should be one ahead of the clock: with frameCount 9, it
    // must have read frame 10. The warning is logged once.
    if (Engine::HasCurrent() && !_warnedOrder &&
        input->LastFrameRead() != Engine::Current().GetClock().frameCount + 1) {
        _warnedOrder = true;
        EngineLog::Warning("the UI system runs before the input system: add the input first");
    }
    // A copy, so the loop stays valid if a handler changes the input's touches.
    std::vector<Touch> touches = input->State().touches;
    std::set<int> seen;
    for (const Touch& t : touches) {
        seen.insert(t.fingerId);
        ProcessTouch(t.fingerId, static_cast<int>(t.phase), t.position, t.deltaPosition);
    }
    // A finger that vanished without rising (the input system was replaced) ends here.
    for (auto it = _pointers.begin(); it != _pointers.end();) {
        // Only fingers absent from this frame's touches are closed; they get up and exit, never a
        // click.
        if (seen.count(it->first)) {
            ++it;
            continue;
        }
        PointerEventData data;
        data.pointerId = it->first;
        data.pressPosition = it->second.pressPosition;
        data.pointerPress = it->second.press;
        Deliver(it->second.press.Get(), &Behaviour::OnPointerUp, data);
        Deliver(it->second.enter.Get(), &Behaviour::OnPointerExit, data);
        it = _pointers.erase(it);
    }
}

} // namespace engine::ui
