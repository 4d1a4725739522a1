// Headless frame cost of the sorting quiz during play: the bot dragging the three cards onto
// their slots. Without drawing, and with drawing to the 720 x 1280 offscreen surface.
#include <benchmark/benchmark.h>

#include <memory>

#include "GameFrameBench.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "games/quiz/MovieQuiz/MovieQuiz.h"
#include "games/quiz/MovieQuiz/MovieQuizScene.h"

namespace {

// The bot drops its last card about 50 frames in: deal again before the level ends.
constexpr int kPlayFrames = 40;

struct Play {
    explicit Play(bool draw) {
        engine = gamebench::MakeGameEngine(draw);
        Register();
        Restart();
    }
    static void Register() { RegisterGame_MovieQuiz(); }
    // A fresh deal with the bot dragging at once.
    void Restart() {
        engine->GetScenes().LoadNow(MovieQuiz::kSceneName);
        auto& bot = engine::SceneObject::Create("Bot").AddComponent<MovieQuiz::MovieQuizBot>();
        bot.startPause = 0.05f;
        bot.dropPause = 0.05f;
        bot.moveFrames = 8;
        engine->RunFrames(2);
    }
    std::unique_ptr<engine::Engine> engine;
};

// Entering the game: build the scene, read the data file and deal (pictures cached).
void BM_MovieQuizSceneLoad(benchmark::State& state) {
    engine::EngineLog::SetLevel(engine::LogLevel::Off);
    Play play(false);
    for (auto _ : state) {
        play.engine->GetScenes().LoadNow(MovieQuiz::kSceneName);
        play.engine->Step();
    }
}

} // namespace

BENCHMARK(BM_MovieQuizSceneLoad)->Unit(benchmark::kMillisecond);
[[maybe_unused]] const int kRegistered =
    gamebench::RegisterFrameBenchmarks<Play>("MovieQuiz", kPlayFrames);

BENCHMARK_MAIN();
