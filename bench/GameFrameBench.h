// The frame loop shared by the game benchmarks: a "play" object (constructed with whether to draw,
// with Step through its `engine` and a Restart that deals a new level) is stepped once per
// iteration, and the level is dealt again, untimed, before it would end. Every play runs on the
// program's engine (the standard factory), so the frames measured are the shipped frames.
#pragma once

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/standard/StandardEngine.h"

namespace gamebench {

// The program's engine, headless on the virtual clock with an in-memory store, on the
// 720 x 1280 reference screen; `draw` draws every frame offscreen, as the drawn variants
// measure.
inline std::unique_ptr<engine::Engine> MakeGameEngine(bool draw) {
    engine::StandardEngineOptions options;
    options.render.screenWidth = 720;
    options.render.screenHeight = 1280;
    options.render.drawEveryFrame = draw;
    return engine::MakeStandardEngine(options).engine;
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
