// Start-up of the program's engine and shell, and the splash frames that follow, headless at
// 720 x 1280 with every frame drawn.
//
// StartupToFirstFrame: engine, shell, games' scenes, the start-up scene and its first drawn frame,
// as the program does it. The process-wide picture, glyph and text caches are emptied before each
// iteration (untimed), so every start paints its pictures again; fonts stay open.
// SplashFrame: the drawn frames of the 5 s splash after the first, on average, with the worst.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "app/Program.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Glyphs.h"
#include "engine/render/Pictures.h"
#include "engine/render/Text.h"
#include "engine/standard/StandardEngine.h"
#include "sdk/bootstrap/VexServices.h"
#include "shell/Shell.h"

using namespace engine;

namespace {

constexpr int kSplashFrames = 300; // the hand-over comes after 5 s at 60 frames per second

std::unique_ptr<Engine> StartProgram() {
    StandardEngineOptions eo;
    eo.screenWidth = 720;
    eo.screenHeight = 1280;
    std::unique_ptr<Engine> e = MakeStandardEngine(eo).engine;
    const shell::InstallResult installed = shell::InstallShell(*e, {});
    VexServices::Load().Apply();
    app::RegisterAllGames();
    e->GetScenes().LoadNow(installed.firstScene);
    e->Step();
    return e;
}

void ColdCaches() {
    Pictures::ClearCache();
    Glyphs::ClearCache();
    TextRenderer::ClearCache();
}

void BM_StartupToFirstFrame(benchmark::State& state) {
    EngineLog::SetLevel(LogLevel::Off);
    for (auto _ : state) {
        state.PauseTiming();
        ColdCaches();
        state.ResumeTiming();
        std::unique_ptr<Engine> e = StartProgram();
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_SplashFrame(benchmark::State& state) {
    EngineLog::SetLevel(LogLevel::Off);
    std::unique_ptr<Engine> e = StartProgram();
    double worst = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        e->Step();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - t0;
        worst = std::max(worst, took.count());
    }
    state.counters["worst_ms"] = worst;
}
// One repetition is the whole splash after the first frame, on a fresh start.
BENCHMARK(BM_SplashFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kSplashFrames - 2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
