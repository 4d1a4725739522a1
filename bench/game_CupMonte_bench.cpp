// Headless frame cost of the cup game while it plays: the bot starts the round, the ball's cup
// lifts and the swaps run. Without drawing, and with drawing to the 720 x 1280 offscreen
// surface.
#include <benchmark/benchmark.h>

#include <memory>

#include "GameFrameBench.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "games/puzzle/CupMonte/CupMonteBot.h"
#include "games/puzzle/CupMonte/CupMonteScene.h"

namespace {

// The show and the twelve swaps take about 250 frames after the start tap; deal again before
// the pick ends the level.
constexpr int kPlayFrames = 240;

struct Play {
    explicit Play(bool draw) {
        engine = gamebench::MakeGameEngine(draw);
        RegisterGame_CupMonte();
        Restart();
    }
    void Restart() {
        engine->GetScenes().LoadNow(CupMorte::kSceneName);
        auto& bot = engine::SceneObject::Create("Bot").AddComponent<CupMorte::CupMonteBot>();
        bot.startPause = 0.05f;
        engine->RunFrames(10);
    }
    std::unique_ptr<engine::Engine> engine;
};

// Entering the game: build the scene and run its first frame, pictures cached.
void BM_CupMonteSceneLoad(benchmark::State& state) {
    engine::EngineLog::SetLevel(engine::LogLevel::Off);
    Play play(false);
    for (auto _ : state) {
        play.engine->GetScenes().LoadNow(CupMorte::kSceneName);
        play.engine->Step();
    }
}

} // namespace

BENCHMARK(BM_CupMonteSceneLoad)->Unit(benchmark::kMillisecond);
[[maybe_unused]] const int kRegistered =
    gamebench::RegisterFrameBenchmarks<Play>("CupMonte", kPlayFrames);

BENCHMARK_MAIN();
