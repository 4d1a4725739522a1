/*
 * Plays a single cut through scripted touch input. Start launches Play, which waits, looks up the
 * slicer, the shape, the touch controller and the input, and asks FindHalvingCut for a chord. It
 * then sends a press, one move per frame and a release, with ScreenPointOf turning world points
 * into pixels. If something needed is absent or no cut is found, it logs an error and ends without
 * a stroke.
 */
#include "games/action/SliceHalf/SliceHalfBot.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "games/action/SliceHalf/CutSearch.h"
#include "games/action/SliceHalf/Slicer.h"
#include "games/action/SliceHalf/TouchController.h"

namespace SliceHalf {

using engine::Vec2;
using engine::Vec3;

Vec2 ScreenPointOf(Vec3 world) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return {};
    Vec3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

void SliceHalfBot::Start() {
    StartRoutine(Play());
}

engine::Routine SliceHalfBot::Play() {
    co_await engine::WaitSeconds{startPause};
    Slicer* slicer = Slicer::Instance();
    engine::MeshRenderer* shape = slicer ? slicer->original.Get() : nullptr;
    TouchController* touch = TouchController::Instance();
    engine::InputSystem* input = engine::InputSystem::Current();
    if (!shape || !shape->mesh || !touch || !touch->Owner().ActiveInHierarchy() || !input) {
        engine::EngineLog::Error("SliceHalf bot: no shape to cut or no input to cut it with");
        co_return;
    }
    std::vector<Vec2> outline;
    // The search takes the vertices as outline corners in order. They stay local, and only the
    // shape's position is passed along, not its rotation or scale.
    for (const Vec3& v : shape->mesh->vertices)
        outline.push_back(v.xy());
    CutSearchOptions options;
    // A different slant each visit, so the cuts look played rather than replayed.
    options.preferredAngle = engine::Random::Range(0.2f, 2.9f);
    const auto cut = FindHalvingCut(outline, shape->GetTransform().Position().xy(), options);
    if (!cut) {
        engine::EngineLog::Error("SliceHalf bot: the shape has no area to halve");
        co_return;
    }
    const Vec2 along = cut->chord.second - cut->chord.first;
    // A chord 4 units long with an overshoot of 0.12 starts 0.48 units before the shape and ends
    // as far beyond it.
    const Vec2 from = cut->chord.first - along * overshoot;
    const Vec2 to = cut->chord.second + along * overshoot;
    // At least one step, because the count divides i below.
    const int frames = strokeFrames < 1 ? 1 : strokeFrames;
    input->Press(0, ScreenPointOf(Vec3(from, 0)));
    co_await engine::NextFrame{};
    // Starts at 1 because the press already stands at t = 0; the last step lands exactly on t = 1,
    // and its wait gives that move a frame before the release.
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / frames;
        input->Move(0, ScreenPointOf(Vec3(Vec2::LerpUnclamped(from, to, t), 0)));
        co_await engine::NextFrame{};
    }
    input->Release(0);
    ++_strokes;
}

} // namespace SliceHalf
