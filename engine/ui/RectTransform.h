#pragma once
// The layout rectangle of a UI element, on top of its object's Transform. Units are canvas
// units (reference pixels). The parent's rectangle (or a zero-size one at the parent's origin)
// holds the anchor box between anchorMin and anchorMax (0..1 of the parent); the element's
// pivot sits at the anchor reference point (the anchor box lerped by the pivot) plus
// anchoredPosition; its size is the anchor box's size plus sizeDelta.
//
// The Transform's local x and y are written from the anchored position whenever the layout
// is read or changed, so a parent that changes size moves its anchored children. Code that
// moves the Transform directly (a drag, a position tween) is honoured: the anchored position
// is read back from the new local position at the next access. z is left alone.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIParts.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Component {
  public:
    // The object's RectTransform, added when missing.
    static RectTransform& Of(SceneObject& obj);

    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 AnchoredPosition() const;
    Vec2 SizeDelta() const { return _sizeDelta; }
    // Lower-left corner relative to the lower-left anchor, upper-right to the upper-right one.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors at one point with this size and anchored position (a fixed-size element).
    void Place(Vec2 anchor, Vec2 anchoredPosition, Vec2 size);
    // Anchors stretched over the parent with the given insets (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle in local space (x, y is the lower-left corner; the pivot is the origin).
    Rect GetRect() const;
    Vec2 Size() const;
    // The four corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec3, 4> GetWorldCorners() const;
    // The rectangle of the parent in the parent's local space (zero-size without one).
    Rect ParentRect() const;
    RectTransform* ParentRectTransform() const;

    // Writes the Transform's local position from the layout, after reading back a position
    // that was changed directly (ancestors first, so world queries are current).
    void Sync() const;
    void SyncChain() const;

  private:
    Vec2 AnchorReference() const;
    void Write() const;

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _sizeDelta{100, 100};
    mutable Vec2 _anchoredPosition{0, 0};
    mutable Vec2 _written{0, 0};
    mutable bool _hasWritten = false;
    UIParts::Membership _part{this, UIParts::Kind::Rect};
};

} // namespace engine::ui
