// Frame overhead of the core loop: behaviours with an update each and running routines.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/standard/StandardEngine.h"

using namespace engine;

namespace {

struct Spinner : Behaviour {
    float angle = 0;
    void Update() override { angle += Time::DeltaTime() * 90.f; }
};

Routine Ticker(int* counter) {
    for (;;) {
        ++*counter;
        co_await NextFrame{};
    }
}

// Waits before it counts, where Ticker counts first, so a frame in which no wait ends leaves its
// count alone. The pointer must stay valid while frames can still resume the routine.
Routine Waiter(int* counter) {
    for (;;) {
        co_await WaitSeconds{0.1f};
        ++*counter;
    }
}

void BM_HeadlessFrame(benchmark::State& state) {
    StandardEngine built = MakeStandardEngine(UndrawnOptions());
    Engine& engine = *built.engine;
    int counter = 0;
    auto& root = SceneObject::Create("root");
    for (int i = 0; i < 1000; ++i) {
        auto& o = SceneObject::Create(std::string("b").append(std::to_string(i)), &root);
        o.AddComponent<Spinner>();
    }
    // Odd i starts a Ticker and even i a Waiter, 100 of each, so a frame mixes routines that
    // resume every time with ones still waiting out their 0.1 s.
    for (int i = 0; i < 200; ++i)
        root.StartRoutine(i % 2 ? Ticker(&counter) : Waiter(&counter));
    // Keeps the first frames after setup out of the timed loop.
    engine.RunFrames(2);
    for (auto _ : state)
        engine.Step();
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_HeadlessFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
