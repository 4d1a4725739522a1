// Headless frame cost of the memory game during play: the bot turning pairs, flips running.
// Without drawing, and with drawing to the 720 x 1280 offscreen surface.
#include <benchmark/benchmark.h>

#include <memory>

#include "GameFrameBench.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "games/puzzle/MatchMemory/MatchMemoryBot.h"
#include "games/puzzle/MatchMemory/MatchMemoryScene.h"

namespace {

// The bot turns its last pair about 70 frames in: deal again before the level ends.
constexpr int kPlayFrames = 60;

struct Play {
    explicit Play(bool draw) {
        engine = gamebench::MakeGameEngine(draw);
        RegisterGame_MatchMemory();
        Restart();
    }
    // A fresh deal with the bot playing; the first second (the deal, the hint) is skipped.
    void Restart() {
        engine->GetScenes().LoadNow(MatchMemory::kSceneName);
        auto& bot = engine::SceneObject::Create("Bot").AddComponent<MatchMemory::MatchMemoryBot>();
        // Fast taps keep several flips running in every measured frame.
        bot.startPause = 0.2f;
        bot.tapPause = 0.1f;
        engine->RunFrames(20);
    }
    std::unique_ptr<engine::Engine> engine;
};

// Entering the game: build the scene and run its first frame (the deal), pictures cached.
void BM_MatchMemorySceneLoad(benchmark::State& state) {
    engine::EngineLog::SetLevel(engine::LogLevel::Off);
    Play play(false);
    for (auto _ : state) {
        play.engine->GetScenes().LoadNow(MatchMemory::kSceneName);
        play.engine->Step();
    }
}

} // namespace

BENCHMARK(BM_MatchMemorySceneLoad)->Unit(benchmark::kMillisecond);
[[maybe_unused]] const int kRegistered =
    gamebench::RegisterFrameBenchmarks<Play>("MatchMemory", kPlayFrames);

BENCHMARK_MAIN();
