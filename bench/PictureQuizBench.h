// Headless frame cost of a picture quiz during play: the rows sliding in, the bot answering,
// the answered row marked. Shared by the three picture quizzes' benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "GameFrameBench.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "games/quiz/common/QuizBot.h"

namespace quizbench {

// A level lasts this many measured frames: the slide-in, the bot's quick answer and a few
// frames of the marked row.
constexpr int kPlayFrames = 45;

template <class V, void (*Register)()> struct Play {
    explicit Play(bool draw) {
        engine = gamebench::MakeGameEngine(draw);
        Register();
        Restart();
    }
    void Restart() {
        engine->GetScenes().LoadNow(V::kScene);
        auto& bot = engine::SceneObject::Create("Bot").AddComponent<quiz::QuizBotT<V>>();
        bot.thinkPause = 0.1f;
        engine->Step();
    }
    std::unique_ptr<engine::Engine> engine;
};

// Entering the quiz: build the scene (pictures cached) and run its first frame.
template <class V, void (*Register)()> void SceneLoad(benchmark::State& state) {
    engine::EngineLog::SetLevel(engine::LogLevel::Off);
    Play<V, Register> play(false);
    for (auto _ : state) {
        play.engine->GetScenes().LoadNow(V::kScene);
        play.engine->Step();
    }
}

template <class V, void (*Register)()> int RegisterAll(const std::string& game) {
    benchmark::RegisterBenchmark(("BM_" + game + "SceneLoad").c_str(), SceneLoad<V, Register>)
        ->Unit(benchmark::kMillisecond);
    return gamebench::RegisterFrameBenchmarks<Play<V, Register>>(game, kPlayFrames);
}

} // namespace quizbench
