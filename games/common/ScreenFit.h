#pragma once
// Framing a game on any phone shape. The shell's menu bar keeps the top of the safe area, so
// what the player needs must show whole below it; a taller or a wider screen than 9:16 shows
// more around it, never less. Header only: every game links it without a target of its own.
#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SafeArea.h"

namespace ScreenFit {

// Reference units (of the 720 x 1280 canvas) the shell's menu bar covers at the top of the
// safe area, with a little air under its buttons.
inline constexpr float kMenuBarHeight = 160;
inline constexpr engine::Vec2 kReference{720, 1280};

// Screen pixels per reference unit as the shell's canvas fits the safe area: the reference
// layout fills it along its tighter axis.
inline float CanvasScale(engine::Rect safe) {
    return std::min(safe.width / kReference.x, safe.height / kReference.y);
}

// Share of the screen height, from its top edge down to the lower edge of the menu bar.
inline float MenuBarShare(engine::Vec2 screen, engine::Rect safe) {
    if (!(screen.y > 0)) return 0;
    const float inset = screen.y - (safe.y + safe.height); // a notch above the safe area
    return std::clamp((inset + kMenuBarHeight * CanvasScale(safe)) / screen.y, 0.f, 0.9f);
}
inline float MenuBarShare() {
    return MenuBarShare(engine::Camera::ScreenSize(), engine::ui::ScreenSafeArea());
}

struct View {
    engine::Vec2 centre;
    float orthographicSize = 0; // half the view height
};

// The smallest view that shows `content` (world units) whole in the part of the screen under
// the menu bar, centred in that part. `aspect` is the screen's width over its height.
inline View FitBelowBar(engine::Rect content, float aspect, float barShare) {
    const float free = 1.f - barShare;
    const float half =
        std::max(content.height / (2.f * free), content.width / (2.f * std::max(aspect, 0.01f)));
    // The free part's middle lies barShare * half below the view's middle.
    const engine::Vec2 mid = content.Center();
    return {{mid.x, mid.y + half * barShare}, half};
}

// The view's world rectangle for a camera at `centre` with this half height.
inline engine::Rect ViewRect(engine::Vec2 centre, float half, float aspect) {
    return {centre.x - half * aspect, centre.y - half, 2 * half * aspect, 2 * half};
}

// Keeps the scene's camera on `content`, and the backdrops (pictures of `backdropSize` world
// units centred on the camera) covering the whole view. It frames at creation, so the scene's
// own objects see the right camera from their first hook, and after every update: the shell
// refits a newly loaded scene's camera to the reference width once, which a screen of another
// shape must not keep.
class FitCamera : public engine::Behaviour {
  public:
    engine::ObjectRef<engine::Camera> camera;
    engine::Rect content;
    struct Backdrop {
        engine::ObjectRef<engine::SceneObject> object;
        engine::Vec2 size; // world units at scale 1
    };
    std::vector<Backdrop> backdrops;

    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }

    void Apply() {
        engine::Camera* cam = camera.Get();
        if (!cam) return;
        const View view = FitBelowBar(content, cam->Aspect(), MenuBarShare());
        engine::Transform& t = cam->GetTransform();
        const float z = t.Position().z;
        t.SetPosition({view.centre.x, view.centre.y, z});
        cam->orthographicSize = view.orthographicSize;
        const engine::Vec2 seen{2 * view.orthographicSize * cam->Aspect(),
                                2 * view.orthographicSize};
        for (const Backdrop& b : backdrops) {
            engine::SceneObject* obj = b.object.Get();
            if (!obj || !(b.size.x > 0) || !(b.size.y > 0)) continue;
            const float k = std::max({1.f, seen.x / b.size.x, seen.y / b.size.y});
            engine::Transform& bt = obj->GetTransform();
            bt.SetPosition({view.centre.x, view.centre.y, bt.Position().z});
            bt.SetLocalScale({k, k, 1});
        }
    }
};

// A game canvas laid out on the reference that keeps all of it on screen: it matches the
// screen's tighter axis, so a wider screen adds room at the sides and a taller one above and
// below. Its rectangle is sized at once, for the scene's objects that place things on it.
inline void FitCanvas(engine::ui::Canvas& canvas) {
    auto* scaler = canvas.Owner().GetComponent<engine::ui::CanvasScaler>();
    if (!scaler) return;
    const engine::Vec2 screen = engine::Camera::ScreenSize();
    const float aspect = screen.y > 0 ? screen.x / screen.y : 0;
    scaler->matchWidthOrHeight = aspect > kReference.x / kReference.y ? 1.f : 0.f;
    canvas.UpdateRoot();
}

} // namespace ScreenFit
