// Cost of a headless 720 x 1280 frame: 300 sprites (a third rotated), 20 line strips, 2 meshes,
// a particle emitter and a canvas of 50 widgets with 20 texts; the same frame in a world that
// also holds 5,000 objects that draw nothing (game state, pools, triggers), which drawing, UI
// and cameras must not pay for; and the floor, a frame that only clears and presents.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Pictures.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// The engine, its systems and one camera, shared by all three benchmarks so their times can be
// compared. It has to exist before BuildWorld or BuildCanvas runs, since neither is handed an
// engine to create objects in.
struct Rig {
    Engine engine{EngineConfig{}};
    // Borrowed: the engine takes over the unique_ptr, so this is usable only as long as the engine
    // member lives.
    RenderSystem* render;
    Rig() {
        engine.AddSystem(std::make_unique<InputSystem>());
        engine.AddSystem(std::make_unique<ui::UISystem>());
        RenderConfig config;
        config.screenWidth = 720;
        config.screenHeight = 1280;
        render = &engine.AddSystem(std::make_unique<RenderSystem>(config));
        auto& cam = SceneObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.GetTransform().SetPosition({0, 0, -10});
        cam.AddComponent<Camera>().orthographicSize = 6.4f;
    }
};

// Sprites turn a little every frame, as game pieces do.
struct Spin : Behaviour {
    float speed = 0;
    void Update() override { GetTransform().Rotate({0, 0, speed * Time::DeltaTime()}); }
};

const Color kPalette[4] = {Color::RGBA8(255, 111, 97), Color::RGBA8(38, 198, 180),
                           Color::RGBA8(255, 200, 60), Color::RGBA8(90, 170, 255)};

// Fills the scene with fixed positions and no random choice in the setup, so every run and both
// scene benchmarks start from the same layout. Sorting orders are 0 to 3 for sprites, then 5 for
// lines, 6 for meshes and 7 for particles.
void BuildWorld() {
    const Sprite pics[3] = {Pictures::Circle(48), Pictures::RoundedRect(48, 48, 10),
                            Pictures::Star(5, 48)};
    for (int i = 0; i < 300; ++i) {
        auto& o = SceneObject::Create("sprite");
        // 15 columns by 20 rows: i = 299 is column 14, row 19, at about (3.28, 5.4).
        o.GetTransform().SetPosition({-3.3f + (i % 15) * 0.47f, -6 + (i / 15) * 0.6f, 0});
        auto& r = o.AddComponent<SpriteRenderer>(pics[i % 3], kPalette[i % 4]);
        r.sortingOrder = i % 4;
        // The test also matches pics[0], so the 100 turning sprites are exactly the circles; the
        // other two pictures stay unrotated.
        if (i % 3 == 0) {
            o.GetTransform().SetEulerAngles({0, 0, i * 7.f});
            o.AddComponent<Spin>().speed = 45;
        }
    }
    for (int l = 0; l < 20; ++l) {
        auto& line = SceneObject::Create("line").AddComponent<LineRenderer>();
        std::vector<Vec3> pts;
        // Ten points from x = -3.4 to 3.35, bent by a sine of height 0.2; each strip sits 0.55
        // above the last.
        for (int k = 0; k < 10; ++k)
            pts.push_back({-3.4f + k * 0.75f, -5.5f + l * 0.55f + 0.2f * std::sin(k * 1.3f), 0});
        line.SetPositions(pts);
        line.SetWidth(0.08f, 0.04f);
        line.SetColors(Color::RGBA8(255, 200, 60), Color::RGBA8(255, 111, 97));
        line.sortingOrder = 5;
    }
    auto material = std::make_shared<Material>();
    material->color = Color::RGBA8(150, 110, 240, 200);
    for (int m = 0; m < 2; ++m) {
        std::vector<Vec3> outline;
        for (int k = 0; k < 32; ++k) {
            // Steps of a 32nd of a turn: k = 8 gives a quarter turn, the point (0, 1.2). The loop
            // stops at k = 31, so the first point is not repeated at the end.
            float a = k * 2 * kPi / 32;
            outline.push_back({1.2f * std::cos(a), 1.2f * std::sin(a), 0});
        }
        auto& o = SceneObject::Create("mesh");
        o.GetTransform().SetPosition({m ? 1.5f : -1.5f, 0, 0});
        o.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Mesh::Polygon(outline)), material)
            .sortingOrder = 6;
    }
    auto& sparks = SceneObject::Create("sparks");
    auto& e = sparks.AddComponent<ParticleEmitter>();
    e.emissionRate = 60;
    // With a rate of 60, lifetimes of 1 to 1.5 keep roughly 60 to 90 particles alive once the
    // oldest start to expire.
    e.lifetime = {1, 1.5f};
    e.coneAngle = 180;
    e.sortingOrder = 7;
}

// 50 widgets: 10 buttons with labels (20), 10 texts, 20 icons and panels.
void BuildCanvas() {
    auto& canvas = ui::CreateCanvas("canvas");
    SceneObject* root = &canvas.Owner();
    for (int i = 0; i < 10; ++i) {
        auto& b = ui::CreateButton("button", root, "Go " + std::to_string(i), {200, 64});
        // Three to a row: i = 4 is column 1, row 1, so its offset is {360, 190}. Texts and icons
        // below use the same modulo and division layout with five and two columns.
        b.Owner().GetComponent<ui::RectTransform>()->Place(
            {0, 0}, {120.f + (i % 3) * 240, 100.f + (i / 3) * 90}, {200, 64});
    }
    for (int i = 0; i < 10; ++i) {
        auto& t = ui::CreateText("text", root, "Level " + std::to_string(i * 7), 28);
        t.Owner().GetComponent<ui::RectTransform>()->Place(
            {0, 1}, {100.f + (i % 5) * 130, -60.f - (i / 5) * 50}, {120, 40});
    }
    for (int i = 0; i < 20; ++i) {
        auto& img = ui::CreateImage("icon", root, Color::RGBA8(255, 255, 255, 220));
        img.sprite = Pictures::RoundedRect(64, 64, 16);
        // Offsets run negative in x because the first pair puts the icons at the far side: i = 19
        // gives {-110, 320}.
        img.Owner().GetComponent<ui::RectTransform>()->Place(
            {1, 0.5f}, {-40.f - (i % 2) * 70, -400.f + (i / 2) * 80}, {56, 56});
    }
}

// Baseline for BM_SceneFrameInLargeWorld. Keep the rig, the build calls and the 90 untimed frames
// the same in both, or the difference no longer shows the cost of the extra objects alone.
void BM_SceneFrame(benchmark::State& state) {
    Rig rig;
    BuildWorld();
    BuildCanvas();
    rig.engine.RunFrames(90); // particles reach their steady count, text is cached
    for (auto _ : state)
        rig.engine.Step();
    state.counters["renderers"] = static_cast<double>(rig.render->RenderersDrawn());
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A component that is neither drawn nor a behaviour, as game state often is.
struct Marker : Component {};

void BM_SceneFrameInLargeWorld(benchmark::State& state) {
    Rig rig;
    BuildWorld();
    BuildCanvas();
    // Each round makes a bare holder and four Marker children, so 1000 rounds add 5,000 objects,
    // 4,000 of them with a component.
    for (int i = 0; i < 1000; ++i) {
        auto& holder = SceneObject::Create("state");
        for (int k = 0; k < 4; ++k)
            SceneObject::Create("item", &holder).AddComponent<Marker>();
    }
    rig.engine.RunFrames(90);
    for (auto _ : state)
        rig.engine.Step();
    // Should equal the counter of BM_SceneFrame; a higher value would mean that the added objects
    // reach the renderer.
    state.counters["renderers"] = static_cast<double>(rig.render->RenderersDrawn());
}
BENCHMARK(BM_SceneFrameInLargeWorld)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Uses the same rig without BuildWorld or BuildCanvas, so input, UI and the camera are still part
// of the measured step.
void BM_ClearAndPresent(benchmark::State& state) {
    Rig rig;
    rig.engine.RunFrames(2);
    for (auto _ : state)
        rig.engine.Step();
}
BENCHMARK(BM_ClearAndPresent)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
