// Headless frame cost of the ring shooter while it plays: the bot firing, the disc carrying
// its balls, the queue stepping up. Without drawing, and with drawing to the 720 x 1280
// offscreen surface.
#include <benchmark/benchmark.h>

#include <memory>

#include "GameFrameBench.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/platform/PlayerPrefs.h"
#include "games/action/AA/AABot.h"
#include "games/action/AA/AAScene.h"

namespace {

// The sixteen-ball level takes about 150 frames to fill; deal again before the win.
constexpr int kPlayFrames = 120;

struct Play {
    explicit Play(bool draw) {
        engine = gamebench::MakeGameEngine(draw);
        RegisterGame_AA();
        engine::PlayerPrefs::SetInt(std::string(AA::kSceneName) + "_level", 10);
        Restart();
    }
    void Restart() {
        engine->GetScenes().LoadNow(AA::kSceneName);
        engine::SceneObject::Create("Bot").AddComponent<AA::AABot>();
        engine->RunFrames(20);
    }
    std::unique_ptr<engine::Engine> engine;
};

// Entering the game: build the scene and run its first frame.
void BM_AASceneLoad(benchmark::State& state) {
    engine::EngineLog::SetLevel(engine::LogLevel::Off);
    Play play(false);
    for (auto _ : state) {
        play.engine->GetScenes().LoadNow(AA::kSceneName);
        play.engine->Step();
    }
}

} // namespace

BENCHMARK(BM_AASceneLoad)->Unit(benchmark::kMillisecond);
[[maybe_unused]] const int kRegistered =
    gamebench::RegisterFrameBenchmarks<Play>("AA", kPlayFrames);

BENCHMARK_MAIN();
