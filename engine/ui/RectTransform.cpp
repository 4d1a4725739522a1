/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and keeps the
 * Transform's local x and y in step with it. Size, GetRect and AnchorReference only calculate,
 * recursing through the parents' rectangles with nothing cached. Sync reads back a Transform that
 * was moved directly and then calls Write. The setters follow one order: sync, change the fields,
 * write.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/SceneObject.h"

namespace engine::ui {

RectTransform& RectTransform::Of(SceneObject& obj) {
    if (auto* rt = UIParts::Rect(obj)) return *rt;
    return obj.AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRectTransform() const {
    SceneObject* p = Owner().Parent();
    return p ? UIParts::Rect(*p) : nullptr;
}

Rect RectTransform::ParentRect() const {
    if (auto* p = ParentRectTransform()) return p->GetRect();
    return {};
}

// With equal anchors the size is just the size delta. Anchors 0 to 1 in a 720 wide parent with a
// size delta of -32 give 688.
Vec2 RectTransform::Size() const {
    Rect pr = ParentRect();
    return {pr.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
            pr.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
}

Rect RectTransform::GetRect() const {
    Vec2 s = Size();
    return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
}

// The parent's rectangle starts at minus its pivot share, so the result is relative to the
// parent's pivot: a 200 wide parent with pivot 0.5 starts at -100, and an anchor of 0.5 lands on
// 0.
Vec2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    Vec2 a{_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x,
           _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y};
    return {pr.x + a.x * pr.width, pr.y + a.y * pr.height};
}

void RectTransform::Write() const {
    Transform& t = GetTransform();
    Vec3 local = t.LocalPosition();
    Vec2 xy = AnchorReference() + _anchoredPosition;
    t.SetLocalPosition({xy.x, xy.y, local.z});
    _written = xy;
    _hasWritten = true;
}

// A local position that differs from the last written one was set from outside and becomes the new
// anchored position. Before the first write there is nothing to compare with, so the anchored
// position wins. Setters must call this before changing anchors or pivot, or such a move would be
// measured from the new reference point.
void RectTransform::Sync() const {
    Vec2 local = GetTransform().LocalPosition().xy();
    if (_hasWritten && !(local == _written)) _anchoredPosition = local - AnchorReference();
    Write();
}

// The chain ends at the first ancestor without a RectTransform; anything above that gap is not
// synced.
void RectTransform::SyncChain() const {
    std::vector<const RectTransform*> chain;
    for (const RectTransform* r = this; r; r = r->ParentRectTransform())
        chain.push_back(r);
    for (size_t i = chain.size(); i-- > 0;)
        chain[i]->Sync();
}

Vec2 RectTransform::AnchoredPosition() const {
    Sync();
    return _anchoredPosition;
}

Vec2 RectTransform::OffsetMin() const {
    Vec2 ap = AnchoredPosition();
    return {ap.x - _sizeDelta.x * _pivot.x, ap.y - _sizeDelta.y * _pivot.y};
}

Vec2 RectTransform::OffsetMax() const {
    Vec2 ap = AnchoredPosition();
    return {ap.x + _sizeDelta.x * (1 - _pivot.x), ap.y + _sizeDelta.y * (1 - _pivot.y)};
}

void RectTransform::SetAnchorMin(Vec2 v) {
    Sync();
    _anchorMin = v;
    Write();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    Sync();
    _anchorMax = v;
    Write();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Sync();
    _anchorMin = min;
    _anchorMax = max;
    Write();
}

void RectTransform::SetPivot(Vec2 v) {
    Sync();
    _pivot = v;
    Write();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    Sync();
    _anchoredPosition = v;
    Write();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    Sync();
    _sizeDelta = v;
    Write();
}

// Moves the lower-left corner and keeps the upper-right one. With pivot 0.5, size delta 100 and
// anchored position 0, changing the offset from -50 to -30 gives size delta 80 and position 10, so
// the upper offset stays 50. OffsetMin has already synced.
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 offset = v - OffsetMin();
    _sizeDelta -= offset;
    _anchoredPosition += Vec2{offset.x * (1 - _pivot.x), offset.y * (1 - _pivot.y)};
    Write();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 offset = v - OffsetMax();
    _sizeDelta += offset;
    _anchoredPosition += Vec2{offset.x * _pivot.x, offset.y * _pivot.y};
    Write();
}

// Solves the formula in Size for the size delta: 600 wide between anchors 0 and 1 of a 720 wide
// parent stores -120.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Sync();
    Rect pr = ParentRect();
    if (axis == Axis::Horizontal)
        _sizeDelta.x = size - pr.width * (_anchorMax.x - _anchorMin.x);
    else
        _sizeDelta.y = size - pr.height * (_anchorMax.y - _anchorMin.y);
    Write();
}

void RectTransform::Place(Vec2 anchor, Vec2 anchoredPosition, Vec2 size) {
    Sync();
    _anchorMin = _anchorMax = anchor;
    _anchoredPosition = anchoredPosition;
    _sizeDelta = size;
    Write();
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    Sync();
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _sizeDelta = {-(left + right), -(bottom + top)};
    // Places the pivot so the insets hold for any pivot: left 16 and right 8 with pivot 0.5 give
    // size delta -24 and position 4.
    _anchoredPosition = {left + _sizeDelta.x * _pivot.x, bottom + _sizeDelta.y * _pivot.y};
    Write();
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    SyncChain();
    Rect r = GetRect();
    const Transform& t = GetTransform();
    return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.y + r.height, 0}),
            t.TransformPoint({r.x + r.width, r.y + r.height, 0}),
            t.TransformPoint({r.x + r.width, r.y, 0})};
}

} // namespace engine::ui
