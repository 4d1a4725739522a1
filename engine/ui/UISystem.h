#pragma once
// The UI event system. Each frame, right after the input system has read the frame's input
// (add it after the InputSystem), it lays the canvases out and turns every finger into pointer
// events on the topmost UI element under it (canvases by sorting order, later siblings on
// top). The element hit is walked up to the nearest object with a behaviour of its own (not
// just images and texts), which receives, per finger:
//   down  enter then down, on the object under the finger;
//   move  exit/enter as the finger crosses objects, drag to the object that took the down;
//   up    up to the object that took the down, click when the finger rises on that same
//         object (not inside a non-interactable canvas group), then exit.
// A graphic with raycastTarget on blocks everything under it, even when it handles nothing
// (a modal backdrop); graphics under a group that does not block raycasts are not hit.
// A press that begins on such a graphic is marked on the input's touch (Touch::beganOverUI),
// so the game under the UI leaves that press, its drag and its release alone.
#include <map>
#include <vector>

#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/core/System.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class Canvas;
class Graphic;

struct UIHit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

class UISystem : public EngineSystem {
  public:
    UISystem();
    ~UISystem() override;

    // The UI system of the current engine, or null.
    static UISystem* Current();

    // Canvases that draw as their own layer, bottom first.
    static std::vector<Canvas*> CanvasesInOrder();
    // Every raycast target under a screen point, topmost first.
    static std::vector<UIHit> RaycastAll(Vec2 screen);
    static UIHit Raycast(Vec2 screen);
    // The object that receives events for an element that was hit (see above), or null.
    static SceneObject* HandlerFor(SceneObject* hit);

    // The finger was over a UI element when it was last processed (this frame).
    bool IsPointerOverUI(int pointerId) const;
    // The selected object (the last press on a button, toggle or text field).
    SceneObject* Selected() const { return _selected.Get(); }
    void SetSelected(SceneObject* obj);

    // Lays out every canvas (also done each frame before events and drawing).
    static void UpdateLayout();

    SystemPhase Phase() const override { return SystemPhase::UI; }
    void OnInput() override;

  private:
    struct PointerState {
        ObjectRef<SceneObject> press;
        ObjectRef<SceneObject> enter;
        Vec2 pressPosition;
        bool dragging = false;
    };
    void SetEnter(PointerState& ps, SceneObject* handler, PointerEventData& data);
    void ProcessTouch(int id, int phase, Vec2 position, Vec2 delta);

    std::map<int, PointerState> _pointers;
    std::map<int, bool> _overUI;
    ObjectRef<SceneObject> _selected;
    bool _warnedOrder = false;
};

} // namespace engine::ui
