// Cost per frame of 1,000 concurrent moves on 1,000 objects (position and scale, with a
// curve), against the same scene with the objects standing still and one idle routine.
// Allocations are counted through a replaced global operator new and reported per frame: the
// scheduler's own per-step bookkeeping shows in both, the moves add nothing to it.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "toolkit/Move.h"
#include "toolkit/Moves.h"

namespace {
std::atomic<long> g_allocations{0};
} // namespace

// Both sides go through malloc and free; the compiler cannot see that they pair up.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

constexpr int kObjects = 1000;

engine::Routine Idle() {
    co_await engine::WaitSeconds{1e9f};
}

struct Scene {
    engine::Engine engine{engine::EngineConfig{}};
    std::vector<engine::SceneObject*> objects;
    std::vector<std::shared_ptr<Move>> moves;

    explicit Scene(bool moving) {
        auto& host = engine::SceneObject::Create("Moves");
        host.AddComponent<Moves>();
        auto& root = engine::SceneObject::Create("root");
        for (int i = 0; i < kObjects; ++i)
            objects.push_back(&engine::SceneObject::Create(std::to_string(i), &root));
        engine.GetWorld().AwakePending();
        engine.Step();
        if (!moving) {
            host.StartRoutine(Idle());
            return;
        }
        for (int i = 0; i < kObjects; ++i) {
            auto m = Move::Create(*objects[static_cast<size_t>(i)]);
            m->moveType = MoveType::WORLD;
            m->obj.endPosition = {static_cast<float>(i % 40), static_cast<float>(i / 40), 0};
            m->obj.endScale = {2, 2, 1};
            m->curve = engine::Curve::EaseInOut();
            m->animTime = 100000.f; // outlasts any run of the benchmark
            m->callback.push_back([] {});
            m->run();
            moves.push_back(std::move(m));
        }
        engine.Step();
    }
};

void Run(benchmark::State& state, bool moving) {
    Scene scene(moving);
    long allocations = 0;
    for (auto _ : state) {
        long before = g_allocations.load(std::memory_order_relaxed);
        scene.engine.Step();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(scene.objects.back()->GetTransform().Position());
}

void BM_FrameWith1000Moves(benchmark::State& state) {
    Run(state, true);
}
void BM_FrameWith1000StillObjects(benchmark::State& state) {
    Run(state, false);
}

BENCHMARK(BM_FrameWith1000Moves)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameWith1000StillObjects)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
