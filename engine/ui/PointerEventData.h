#pragma once
// What a UI pointer event tells its receiver. Positions are screen pixels with the origin at
// the bottom-left (the same space as Input and the cameras' screen points).
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"

namespace engine {

class SceneObject;

struct PointerEventData {
    Vec2 position;      // the pointer now
    Vec2 delta;         // movement since the previous frame
    int pointerId = 0;  // the finger id (the mouse is a finger too)
    Vec2 pressPosition; // where this press began
    // The object that received the down of this press, and the one under the pointer now
    // (each the receiving object, after walking up from the element that was hit).
    ObjectRef<SceneObject> pointerPress;
    ObjectRef<SceneObject> pointerEnter;
    // The pointer has moved since it went down.
    bool dragging = false;
};

} // namespace engine
