// 2D physics: 200 dynamic bodies kept tumbling in a box by a turning paddle, so contacts begin,
// last and end every step, with a behaviour on every body receiving the reports.
//   FixedStep   one fixed step (0.02 s) as the frame loop runs it: sync, Box2D step, poses
//               back, contact reports; `median_us` is the median step
//   ReportCost  the step with reports, without them, and Box2D's bare b2World::Step, taken in
//               turn on one scene; `reports_pct` is what the reports add to the bare step
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsSystem2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/standard/StandardEngine.h"

namespace {

using namespace engine;

// A behaviour on every body, so every report reaches game code.
struct Counter : Behaviour {
    int enters = 0, stays = 0, exits = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++enters; }
    void OnCollisionStay2D(const Collision2D&) override { ++stays; }
    void OnCollisionExit2D(const Collision2D&) override { ++exits; }
};

struct Scene {
    StandardEngine built = MakeStandardEngine(UndrawnOptions());
    Engine& engine = *built.engine;
    PhysicsSystem2D& physics = *built.physics;

    Scene() {
        auto wall = [](Vec2 at, Vec2 size) {
            SceneObject& w = SceneObject::Create("Wall");
            w.GetTransform().SetPosition(Vec3(at));
            w.AddComponent<BoxCollider2D>().SetSize(size);
        };
        wall({0, -0.5f}, {12, 1});
        wall({-6.5f, 6}, {1, 14});
        wall({6.5f, 6}, {1, 14});
        wall({0, 12.5f}, {14, 1});
        SceneObject& paddle = SceneObject::Create("Paddle");
        paddle.GetTransform().SetPosition({0, 3, 0});
        auto& prb = paddle.AddComponent<Rigidbody2D>();
        prb.SetBodyType(RigidbodyType2D::Kinematic);
        prb.SetAngularVelocity(120);
        paddle.AddComponent<BoxCollider2D>().SetSize({8, 0.4f});
        for (int i = 0; i < 200; ++i) {
            SceneObject& b = SceneObject::Create("Body");
            b.GetTransform().SetPosition({-5.f + (i % 20) * 0.5f, 5.f + (i / 20) * 0.6f, 0});
            b.AddComponent<Rigidbody2D>();
            if (i % 2)
                b.AddComponent<CircleCollider2D>().SetRadius(0.2f);
            else
                b.AddComponent<BoxCollider2D>().SetSize({0.4f, 0.4f});
            b.AddComponent<Counter>();
        }
        engine.GetWorld().AwakePending();
        for (int i = 0; i < 150; ++i) // settle into a churning pile
            physics.Simulate(0.02f);
    }
};

double Seconds(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// One fixed step as the frame loop runs it.
void FixedStep(benchmark::State& state) {
    Scene scene;
    std::vector<double> times;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        scene.physics.Simulate(0.02f);
        double s = Seconds(t0);
        state.SetIterationTime(s);
        times.push_back(s);
    }
    state.counters["median_us"] = Median(times) * 1e6;
    state.counters["touching_pairs"] = static_cast<double>(scene.physics.World2D().PairCount());
}

// The three steps taken in turn on the same scene (ten of each per iteration), so a busy
// machine slows them alike. reports_pct = (with reports - without) / bare Box2D step.
void ReportCost(benchmark::State& state) {
    Scene scene;
    b2World& world = scene.physics.World2D().World();
    std::vector<double> full, quiet, bare;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            scene.physics.Simulate(0.02f);
            full.push_back(Seconds(t0));
        }
        scene.physics.SetContactReports(false);
        for (int i = 0; i < 10; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            scene.physics.Simulate(0.02f);
            quiet.push_back(Seconds(t0));
        }
        for (int i = 0; i < 10; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            world.Step(0.02f, 8, 3);
            bare.push_back(Seconds(t0));
        }
        scene.physics.SetContactReports(true);
    }
    double f = Median(full), q = Median(quiet), b = Median(bare);
    state.counters["step_us"] = f * 1e6;
    state.counters["no_reports_us"] = q * 1e6;
    state.counters["bare_box2d_us"] = b * 1e6;
    state.counters["reports_pct"] = b > 0 ? (f - q) / b * 100 : 0;
    state.counters["sync_pct"] = b > 0 ? (q - b) / b * 100 : 0;
}

BENCHMARK(FixedStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(ReportCost)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace

BENCHMARK_MAIN();
