// The frame loop shared by the game benchmarks: a "play" object (constructed with whether to draw,
// with Step through its `engine` and a Restart that deals a new level) is stepped once per
// iteration, and the level is dealt again, untimed, before it would end.
#pragma once

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace gamebench {

// Draws to the 720 x 1280 reference screen offscreen, as the drawn variants measure.
inline void AddPortraitRender(engine::Engine& e) {
    engine::RenderConfig rc;
    rc.screenWidth = 720;
    rc.screenHeight = 1280;
    e.AddSystem(std::make_unique<engine::RenderSystem>(rc));
}

// `due(play, framesSinceRestart)` says when the level must be dealt again.
template <class Play, class Due> void TimePlay(benchmark::State& state, bool draw, Due due) {
    engine::EngineLog::SetLevel(engine::LogLevel::Off);
    Play play(draw);
    int frames = 0;
    for (auto _ : state) {
        play.engine->Step();
        if (due(play, ++frames)) {
            frames = 0;
            state.PauseTiming();
            play.Restart();
            state.ResumeTiming();
        }
    }
}

// Registers "BM_<game>Frame" and "BM_<game>FrameDrawn" (milliseconds, five repetitions, only
// the aggregates reported). Returns a value so it can run from a namespace-scope initialiser.
template <class Play, class Due> int RegisterFrameBenchmarks(const std::string& game, Due due) {
    for (bool draw : {false, true}) {
        benchmark::RegisterBenchmark(
            ("BM_" + game + (draw ? "FrameDrawn" : "Frame")).c_str(),
            [draw, due](benchmark::State& state) { TimePlay<Play>(state, draw, due); })
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
    return 0;
}

// The common case: a new level every `framesPerLevel` measured frames.
template <class Play> int RegisterFrameBenchmarks(const std::string& game, int framesPerLevel) {
    return RegisterFrameBenchmarks<Play>(
        game, [framesPerLevel](const Play&, int frames) { return frames == framesPerLevel; });
}

} // namespace gamebench
