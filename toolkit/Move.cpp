/*
 * Holds the start and end values of a tween and writes the values between them. Creation sets both
 * ends to the target's present state, and the caller then edits the end values. run() flags the
 * properties whose ends differ, re-reads the start values if asked and hands the move to Moves,
 * whose frame routine calls Apply with the progress. Apply writes only flagged properties, so
 * anything the caller left alone stays free for other code to change.
 */
#include "toolkit/Move.h"

#include "engine/core/Log.h"
#include "toolkit/Moves.h"

namespace {

// Two vectors differ when their squared distance is not below this (1e-10 as a float).
constexpr float kDifferent = 9.99999944e-11f;

bool Differ(engine::Vec3 a, engine::Vec3 b) {
    // The limit is on the squared length, so it means a distance of about 0.00001: a shift of
    // 0.001 gives 1e-6 and counts, one of 0.000001 gives 1e-12 and does not.
    return (a - b).SqrLength() >= kDifferent;
}
bool Differ(engine::Vec2 a, engine::Vec2 b) {
    return (a - b).SqrLength() >= kDifferent;
}

float Axis(const toolkit::Curve& c, float p) {
    return c ? c(p) : p;
}

} // namespace

std::shared_ptr<Move> Move::Create(engine::SceneObject& o) {
    // Key is private to Move, so outside code has to come through here. That guarantees a
    // shared_ptr owner, which shared_from_this in run() relies on.
    return std::make_shared<Move>(Key{}, o);
}

Move::Move(Key, engine::SceneObject& o) {
    const engine::Transform& t = o.GetTransform();
    obj.obj = engine::ObjectRef<engine::SceneObject>(o);
    obj.startPosition = obj.endPosition = t.Position();
    obj.startLocalPosition = obj.endLocalPosition = t.LocalPosition();
    obj.startScale = obj.endScale = t.LocalScale();
    obj.startRotation = obj.endRotation = t.Rotation();
    // Without a layout rectangle rect.rect stays unset, and Apply then skips the layout values.
    if (auto* r = o.GetComponent<engine::ui::RectTransform>()) {
        rect.rect = engine::ObjectRef<engine::ui::RectTransform>(r);
        rect.startSize = rect.endSize = r->SizeDelta();
        rect.startAnchMin = rect.endAnchMin = r->AnchorMin();
        rect.startAnchMax = rect.endAnchMax = r->AnchorMax();
        rect.startPivot = rect.endPivot = r->Pivot();
        rect.startPosition = rect.endPosition = r->AnchoredPosition();
    }
}

engine::RoutineHandle Move::run() {
    // Must come before the start values are re-read: a target that already stands at its end value
    // would otherwise lose its flag.
    worldPos = Differ(obj.startPosition, obj.endPosition);
    localPos = Differ(obj.startLocalPosition, obj.endLocalPosition);
    scale = Differ(obj.startScale, obj.endScale);
    anchPos = Differ(rect.startPosition, rect.endPosition);
    anchMax = Differ(rect.startAnchMax, rect.endAnchMax);
    anchMin = Differ(rect.startAnchMin, rect.endAnchMin);
    size = Differ(rect.startSize, rect.endSize);
    pivot = Differ(rect.startPivot, rect.endPivot);
    // The flags stay as computed: a property animates when its start and end differed, and
    // then runs from the object's current value.
    if (resetStartValues) {
        engine::ui::RectTransform* r = rect.rect.Get();
        // Layout start values are re-read only for an anchored move; with other types they stay as
        // captured or set by the caller.
        if (moveType == MoveType::ANCHORED && r) {
            rect.startPosition = r->AnchoredPosition();
            rect.startAnchMax = r->AnchorMax();
            rect.startAnchMin = r->AnchorMin();
            rect.startPivot = r->Pivot();
            rect.startSize = r->SizeDelta();
        }
        if (engine::SceneObject* target = obj.obj.Get()) {
            const engine::Transform& t = target->GetTransform();
            obj.startPosition = t.Position();
            obj.startLocalPosition = t.LocalPosition();
            // If scale was captured as 1 with an end of 2 and the object is now at 1.5, the move
            // runs from 1.5 to 2.
            obj.startScale = t.LocalScale();
        }
    }
    return Moves::startMove(shared_from_this());
}

void Move::stop() {
    if (!action.IsValid()) return;
    // Goes to the host that startMove recorded, since Moves::Host() may return a different one
    // after a scene load.
    if (Moves* host = _host.Get()) host->Owner().StopRoutine(action);
}

void Move::Apply(float p) {
    engine::SceneObject* target = obj.obj.Get();
    if (!target) return;
    engine::Transform& t = target->GetTransform();
    auto curved = [&](engine::Vec3 a, engine::Vec3 b) {
        return engine::Vec3{a.x + (b.x - a.x) * Axis(curveX, p),
                            a.y + (b.y - a.y) * Axis(curveY, p),
                            a.z + (b.z - a.z) * Axis(curveZ, p)};
    };
    if (moveType == MoveType::WORLD && worldPos)
        t.SetPosition(curved(obj.startPosition, obj.endPosition));
    if (moveType == MoveType::LOCAL && localPos)
        t.SetLocalPosition(curved(obj.startLocalPosition, obj.endLocalPosition));
    // Scale does not depend on moveType, so a move of type NONE can still animate it.
    if (scale) t.SetLocalScale(curved(obj.startScale, obj.endScale));
    if (engine::ui::RectTransform* r = rect.rect.Get()) {
        // Layout values follow p directly; the axis curves shape only the 3D values.
        auto lerp = [p](engine::Vec2 a, engine::Vec2 b) { return a + (b - a) * p; };
        if (moveType == MoveType::ANCHORED && anchPos)
            r->SetAnchoredPosition(lerp(rect.startPosition, rect.endPosition));
        if (anchMin) r->SetAnchorMin(lerp(rect.startAnchMin, rect.endAnchMin));
        if (anchMax) r->SetAnchorMax(lerp(rect.startAnchMax, rect.endAnchMax));
        if (pivot) r->SetPivot(lerp(rect.startPivot, rect.endPivot));
        if (size) r->SetSizeDelta(lerp(rect.startSize, rect.endSize));
    }
}

// Each move gets its own routine, and the next one starts without waiting for the one before to
// end.
void MoveAnimation::startAnimation() {
    for (auto& m : moves)
        m->start();
}

// A move that was never run has no valid handle and is passed over.
void MoveAnimation::stopAnimation() {
    for (auto& m : moves)
        m->stop();
}
