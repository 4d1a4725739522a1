/*
 * Turns world points into screen presses and steps the engine between them, so a test cuts the way
 * a finger does, and reads the outline and labels back. The readers find the slicer anew on each
 * call and return something empty when it is not there.
 */
#include "SliceFixture.h"

#include "engine/render/Camera.h"

namespace SliceHalf::testing {

engine::Vec2 ToScreen(engine::Vec2 world) {
    return gametest::ScreenOf({world.x, world.y, 0});
}

void SliceScene::Stroke(engine::Vec2 from, engine::Vec2 to, int frames) {
    input->Press(0, ToScreen(from));
    engine->Step();
    for (int i = 1; i <= frames; ++i) {
        // Since i ends at `frames`, the last move lands exactly on `to`; the whole stroke takes
        // frames + 2 steps.
        input->Move(0, ToScreen(engine::Vec2::LerpUnclamped(from, to, float(i) / frames)));
        engine->Step();
    }
    input->Release(0);
    engine->Step();
}

void SliceScene::Tap(engine::Vec2 at) {
    GameScene::Tap(ToScreen(at));
}

std::vector<engine::Vec2> SliceScene::ShapeOutline() const {
    std::vector<engine::Vec2> out;
    Slicer* slicer = Slicer::Instance();
    engine::MeshRenderer* shape = slicer ? slicer->original.Get() : nullptr;
    if (!shape || !shape->mesh) return out;
    // Mesh corners are relative to the shape, so its position is added to get world points.
    const engine::Vec2 at = shape->GetTransform().Position().xy();
    for (const engine::Vec3& v : shape->mesh->vertices)
        out.push_back(v.xy() + at);
    return out;
}

std::string SliceScene::Label1() const {
    Slicer* slicer = Slicer::Instance();
    return slicer && slicer->text1 ? slicer->text1->GetText() : "";
}

std::string SliceScene::Label2() const {
    Slicer* slicer = Slicer::Instance();
    return slicer && slicer->text2 ? slicer->text2->GetText() : "";
}

} // namespace SliceHalf::testing
