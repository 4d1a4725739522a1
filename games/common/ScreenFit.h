#pragma once
// Framing a game on any phone shape. The shell's menu bar keeps the top of the safe area and
// the banner a strip at the bottom, so what the player needs must show whole between them; a
// taller or a wider screen than 9:16 shows more around it, never less. Header only: every game
// links it without a target of its own.
#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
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

// Share of the screen height, from its bottom edge up to the top of the strip the banner keeps.
inline float BandShare(engine::Vec2 screen, float reservedBottom) {
    if (!(screen.y > 0)) return 0;
    return std::clamp(reservedBottom / screen.y, 0.f, 0.5f);
}
inline float BandShare() {
    return BandShare(engine::Camera::ScreenSize(), engine::ui::ReservedBottom());
}

struct View {
    engine::Vec2 centre;
    float orthographicSize = 0; // half the view height
};

// The smallest view that shows `content` (world units) whole in the part of the screen between
// the menu bar and the banner's strip, centred in that part. `aspect` is the screen's width over
// its height.
inline View FitBelowBar(engine::Rect content, float aspect, float barShare, float bandShare = 0) {
    const float free = std::max(1.f - barShare - bandShare, 0.05f);
    const float half =
        std::max(content.height / (2.f * free), content.width / (2.f * std::max(aspect, 0.01f)));
    // The free part's middle lies (barShare - bandShare) * half below the view's middle.
    const engine::Vec2 mid = content.Center();
    return {{mid.x, mid.y + half * (barShare - bandShare)}, half};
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
        const View view = FitBelowBar(content, cam->Aspect(), MenuBarShare(), BandShare());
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

// A game canvas laid out on the reference that keeps all of it on screen above the banner's
// strip: it matches the tighter axis of that part of the screen, so a wider screen adds room at
// the sides and a taller one above and below. Its rectangle is sized at once, for the scene's
// objects that place things on it, and follows the strip as the banner comes and goes.
inline void FitCanvas(engine::ui::Canvas& canvas) {
    auto* scaler = canvas.Owner().GetComponent<engine::ui::CanvasScaler>();
    if (!scaler) return;
    scaler->matchTighterAxis = true;
    canvas.avoidReservedBottom = true;
    canvas.UpdateRoot();
}

// A viewport point (0..1 of the screen) in units of `canvas` around its centre, wherever the
// canvas lays itself out on the screen.
inline engine::Vec2 ViewportToCanvas(engine::Vec3 v, const engine::ui::Canvas& canvas) {
    const engine::Vec2 size = engine::ui::RectTransform::Of(canvas.Owner()).Size();
    const engine::Vec2 screen = engine::ui::Canvas::ScreenSize();
    const engine::Rect area = canvas.ScreenArea();
    const engine::Vec2 flat{v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f};
    if (area.y == 0 && area.height == screen.y) return flat;
    return {flat.x, (v.y * screen.y - (area.y + area.height * 0.5f)) / canvas.ScaleFactor()};
}

// The height of the whole screen in units of `canvas` (more than its own when it keeps out of
// the banner's strip).
inline float ScreenHeightIn(const engine::ui::Canvas& canvas) {
    const engine::Rect area = canvas.ScreenArea();
    const float screen = engine::ui::Canvas::ScreenSize().y;
    const float own = engine::ui::RectTransform::Of(canvas.Owner()).Size().y;
    return area.height == screen ? own : screen / canvas.ScaleFactor();
}

} // namespace ScreenFit
