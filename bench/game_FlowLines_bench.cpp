// Headless frame cost of the flow puzzle during play: the bot dragging lines across a 7 x 7
// grid, segments made and the dots pulsing. Without drawing, and with drawing to the
// 720 x 1280 offscreen surface. Also the solver on the largest layouts.
#include <benchmark/benchmark.h>

#include <memory>

#include "GameFrameBench.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/platform/PlayerPrefs.h"
#include "games/puzzle/FlowLines/FlowLinesBot.h"
#include "games/puzzle/FlowLines/FlowLinesScene.h"
#include "games/puzzle/FlowLines/Layouts.h"
#include "games/puzzle/FlowLines/Solver.h"

namespace {

// The bot joins a 7 x 7 grid's five pairs in about five seconds: deal again before it ends.
constexpr int kPlayFrames = 240;

struct Play {
    explicit Play(bool draw) {
        engine = gamebench::MakeGameEngine(draw);
        RegisterGame_FlowLines();
        Restart();
    }
    // The seventh layout (7 x 7) with the bot playing; its start pause is skipped.
    void Restart() {
        engine::PlayerPrefs::SetInt(std::string(FlowLines::kSceneName) + "_level", 7);
        engine->GetScenes().LoadNow(FlowLines::kSceneName);
        auto& bot = engine::SceneObject::Create("Bot").AddComponent<FlowLines::FlowLinesBot>();
        bot.startPause = 0.1f;
        bot.linePause = 0.1f;
        engine->RunFrames(10);
    }
    std::unique_ptr<engine::Engine> engine;
};

// Entering the game: build the scene and run its first frame (the area is made).
void BM_FlowLinesSceneLoad(benchmark::State& state) {
    engine::EngineLog::SetLevel(engine::LogLevel::Off);
    Play play(false);
    for (auto _ : state) {
        play.engine->GetScenes().LoadNow(FlowLines::kSceneName);
        play.engine->Step();
    }
}

// Proving a 7 x 7 layout has one covering solution (what the bot and the hint solve).
void BM_FlowLinesSolve(benchmark::State& state) {
    const auto puzzle = FlowLines::LayoutPuzzle(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(FlowLines::Solve(*puzzle, 2).count);
}

} // namespace

BENCHMARK(BM_FlowLinesSceneLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlowLinesSolve)->DenseRange(7, 9)->Unit(benchmark::kMillisecond);
[[maybe_unused]] const int kRegistered =
    gamebench::RegisterFrameBenchmarks<Play>("FlowLines", kPlayFrames);

BENCHMARK_MAIN();
