// Start-up of the program's engine and shell, and the splash frames that follow, headless at
// 720 x 1280 with every frame drawn.
//
// StartupToFirstFrame: engine, shell, games' scenes, the start-up scene and its first drawn frame,
// as the program does it. The process-wide picture, glyph and text caches are emptied before each
// iteration (untimed), so every start paints its pictures again; fonts stay open.
// SplashFrame: the drawn frames of the 5 s splash after the first, on average, with the worst.
// FirstUnlockOffer: the frame the first unlock offer opens in, three seconds into the first game.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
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
#include "shell/UIManager.h"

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

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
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
    // The worst frame in this thread's CPU time: on a shared machine wall time mostly measures
    // the other programs.
    double worst = 0;
    for (auto _ : state) {
        const double t0 = ThreadCpuMs();
        e->Step();
        worst = std::max(worst, ThreadCpuMs() - t0);
    }
    state.counters["worst_cpu_ms"] = worst;
}
// One repetition is the whole splash after the first frame, on a fresh start.
BENCHMARK(BM_SplashFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kSplashFrames - 2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// What the lazy building moved: the first unlock offer, a few seconds into the first game. The
// unlock panel is built ahead in a quiet frame of the game; the offer paints its two cards in the
// frame it opens in. Timed: that frame. Counters, in this thread's CPU time: the worst frame of
// the three seconds of play before the offer (the one that builds the panel ahead) and of the
// offer's first half second.
void BM_FirstUnlockOffer(benchmark::State& state) {
    EngineLog::SetLevel(LogLevel::Off);
    constexpr int kPlayFrames = 180;
    double worstPlay = 0, worstOffer = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Engine> e = StartProgram();
        e->RunFrames(kSplashFrames + 1); // handed over to the first game
        for (int i = 0; i < kPlayFrames; ++i) {
            const double t0 = ThreadCpuMs();
            e->Step();
            worstPlay = std::max(worstPlay, ThreadCpuMs() - t0);
        }
        state.ResumeTiming();
        const double t0 = ThreadCpuMs();
        UIManager::OpenUnlock({"Lq", "Lo"});
        e->Step();
        worstOffer = std::max(worstOffer, ThreadCpuMs() - t0);
        state.PauseTiming();
        for (int i = 0; i < 30; ++i) {
            const double t1 = ThreadCpuMs();
            e->Step();
            worstOffer = std::max(worstOffer, ThreadCpuMs() - t1);
        }
        e.reset();
        state.ResumeTiming();
    }
    state.counters["worst_play_frame_ms"] = worstPlay;
    state.counters["worst_offer_frame_ms"] = worstOffer;
}
BENCHMARK(BM_FirstUnlockOffer)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
