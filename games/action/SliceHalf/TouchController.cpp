/*
 * Turns one pointer press, drag and release into a stroke in world space and passes its crossing
 * with the shape to Slicer. Update keeps both ends in points, which ShowLine copies to the line
 * renderer and checkSlice reads on release. A stroke that misses leaves the controller active for
 * another try.
 */
#include "games/action/SliceHalf/TouchController.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "games/action/SliceHalf/Slicer.h"
#include "games/common/GamePointer.h"

namespace SliceHalf {

using engine::Vec2;
using engine::Vec3;

namespace {

Vec3 PointerWorld() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return {};
    const Vec2 screen = games::GamePointer::Position();
    Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    world.z = 0;
    return world;
}

} // namespace

void TouchController::Awake() {
    engine::Input::SetMultiTouchEnabled(false);
    if (!ClaimInstance(*this, false)) return;
    line = engine::ObjectRef<engine::LineRenderer>(Owner().GetComponent<engine::LineRenderer>());
    if (engine::LineRenderer* l = line.Get()) l->SetPositionCount(2);
    ShowLine();
}

void TouchController::Update() {
    if (games::GamePointer::Down()) {
        points[0] = PointerWorld();
        _pressed = true;
        ShowLine();
    }
    if (games::GamePointer::Held() && _pressed) {
        points[1] = PointerWorld();
        ShowLine();
    }
    if (games::GamePointer::Up() && _pressed) {
        _pressed = false;
        // Must run before the points are parked, as it reads them. Even when it switches this
        // object off, the lines below still run and move the line away.
        checkSlice();
        points = {kHidden, kHidden};
        ShowLine();
    }
}

void TouchController::checkSlice() {
    const Vec2 d = points[1].xy() - points[0].xy();
    engine::Camera* camera = engine::Camera::Main();
    const float pixels = camera ? d.Length() * camera->PixelsPerUnit() : 0;
    // A tap gives the rays no direction: it counts as a line that misses.
    if (!(pixels >= minStrokePixels)) return;
    // Each ray starts 1000 stroke lengths outside and looks back towards the stroke: from (-1, 0)
    // to (1, 0), d is (2, 0) and the origins lie at x = -2001 and 2001.
    const auto hit1 = engine::Physics2D::Raycast(points[0].xy() - d * 1000, d * 1000);
    const auto hit2 = engine::Physics2D::Raycast(points[1].xy() + d * 1000, d * -1000);
    if (!hit1 || !hit2) return;
    Slicer* slicer = Slicer::Instance();
    if (!slicer) return;
    slicer->generateMeshes(hit1->point, hit2->point);
    Owner().SetActive(false);
}

void TouchController::ShowLine() {
    if (engine::LineRenderer* l = line.Get()) {
        l->SetPosition(0, points[0]);
        l->SetPosition(1, points[1]);
    }
}

} // namespace SliceHalf
