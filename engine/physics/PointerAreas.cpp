/*
 * Turns pointer input into down, up, enter and exit hooks on objects with 2D shapes. Update maps
 * the pointer to the z = 0 plane, takes the objects under a press as both hovered and pressed,
 * samples the path while the pointer is held, and ends with Release. Hover is tracked during a
 * press, not for a pointer that merely passes over.
 */
#include "engine/physics/PointerAreas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

constexpr float kSamplePixels = 2;           // spacing of the samples along a drag
constexpr int kMaxSamples = 20000;           // a drag across a huge screen still ends
constexpr uint32_t kAreaLayers = ~(1u << 2); // "Ignore Raycast" takes no pointer events

// The screen point on the world's z = 0 plane, as the main camera sees it.
Vec2 ScreenToPlane(const Camera& cam, Vec2 screen) {
    const Transform& t = cam.GetTransform();
    Vec3 forward = t.Forward();
    // Distance along the view direction to z = 0: a camera at z = -10 with forward.z = 1 gives 10.
    // A view parallel to the plane never meets it, so the depth falls back to 0.
    float depth = std::fabs(forward.z) > 1e-6f ? -t.Position().z / forward.z : 0.f;
    return cam.ScreenToWorldPoint(Vec3(screen, depth)).xy();
}

bool Contains(const std::vector<ObjectRef<SceneObject>>& list, const ObjectRef<SceneObject>& o) {
    return std::find(list.begin(), list.end(), o) != list.end();
}

} // namespace

void PointerAreas::ObjectsAt(Vec2 world, Objects& out) {
    out.clear();
    _world.ShapesAt(world, kAreaLayers, _scratch);
    for (Collider2D* c : _scratch) {
        ObjectRef<SceneObject> o(c->Owner());
        // An object with several shapes under the point is listed once and gets one event.
        if (!Contains(out, o)) out.push_back(o);
    }
}

void PointerAreas::Send(const Objects& objects, void (Behaviour::*hook)()) {
    for (const auto& ref : objects) {
        SceneObject* o = ref.Get();
        // Checked just before each delivery, since an earlier hook may have destroyed or disabled
        // an object further on.
        if (!o || o->IsDestroyed() || !o->ActiveInHierarchy()) continue;
        World::ForEachBehaviour(*o, [hook](Behaviour& b) { (b.*hook)(); });
    }
}

void PointerAreas::Walk(Vec2 from, Vec2 to, float step) {
    float dist = (to - from).Length();
    // A path of 0.95 with step 0.1 takes 10 samples. At least one is taken, so a shape moving
    // under a resting pointer still enters or exits.
    int n = std::clamp(static_cast<int>(std::ceil(dist / step)), 1, kMaxSamples);
    Objects now, left, entered;
    for (int i = 1; i <= n; ++i) {
        Vec2 q = Vec2::LerpUnclamped(from, to, static_cast<float>(i) / n);
        ObjectsAt(q, now);
        left.clear();
        entered.clear();
        for (const auto& o : _hovered)
            if (!Contains(now, o)) left.push_back(o);
        for (const auto& o : now)
            if (!Contains(_hovered, o)) entered.push_back(o);
        _hovered = now;
        Send(left, &Behaviour::OnAreaPointerExit);
        Send(entered, &Behaviour::OnAreaPointerEnter);
    }
}

void PointerAreas::Release() {
    // The state is moved out and reset before hooks run, so they see no press in progress.
    Objects pressed = std::move(_pressed), hovered = std::move(_hovered);
    _pressed.clear();
    _hovered.clear();
    _tracking = false;
    Send(pressed, &Behaviour::OnAreaPointerUp);
    Send(hovered, &Behaviour::OnAreaPointerExit);
}

void PointerAreas::Update() {
    InputSystem* input = InputSystem::Current();
    if (!input) return;
    if (!_warned && input->LastFrameRead() != Time::FrameCount() + 1) {
        _warned = true;
        EngineLog::Warning(
            "PhysicsSystem2D runs before the input system: pointer areas lag a frame");
    }
    const InputState& s = input->State();
    Camera* cam = Camera::Main();
    if (!cam) {
        // Without a camera no position can be found, but a press must still end once the pointer
        // is let go.
        if (_tracking && !s.pointerHeld) Release();
        return;
    }
    _world.Sync(); // shapes moved since the last step are where they are drawn
    Vec2 p = ScreenToPlane(*cam, s.pointerPosition);
    float step = kSamplePixels / std::max(cam->PixelsPerUnit(), 1e-6f);
    if (s.pointerDown) {
        if (_tracking) Release(); // a release this source never saw
        _tracking = true;
        _last = p;
        ObjectsAt(p, _hovered);
        _pressed = _hovered;
        Send(_pressed, &Behaviour::OnAreaPointerDown);
    } else if (s.pointerHeld && _tracking) {
        Walk(_last, p, step);
        _last = p;
    }
    if (s.pointerUp && _tracking) {
        // Pressed and released within one frame: the press has just sampled this point, so there
        // is no path to walk.
        if (!s.pointerDown) Walk(_last, p, step);
        Release();
    }
}

} // namespace engine
