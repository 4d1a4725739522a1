// Headless frame cost of the age quiz during play: the bot typing the age on the keypad, the
// meter and the win. Without drawing, and with drawing to the 720 x 1280 offscreen surface.
#include <benchmark/benchmark.h>

#include <memory>

#include "GameFrameBench.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "games/quiz/AgeQuiz/AgeQuizBot.h"
#include "games/quiz/AgeQuiz/AgeQuizScene.h"

namespace {

// The bot types its second digit about 20 frames in; the win then plays on for a while.
constexpr int kPlayFrames = 60;

struct Play {
    explicit Play(bool draw) {
        engine = gamebench::MakeGameEngine(draw);
        RegisterGame_AgeQuiz();
        Restart();
    }
    // A new person with the bot typing at once.
    void Restart() {
        engine->GetScenes().LoadNow(AgeQuiz::kSceneName);
        auto& bot = engine::SceneObject::Create("Bot").AddComponent<AgeQuiz::AgeQuizBot>();
        bot.startPause = 0.05f;
        bot.tapPause = 0.1f;
        engine->RunFrames(2);
    }
    std::unique_ptr<engine::Engine> engine;
};

// Entering the game: build the scene and its keypad and draw a person (pictures cached).
void BM_AgeQuizSceneLoad(benchmark::State& state) {
    engine::EngineLog::SetLevel(engine::LogLevel::Off);
    Play play(false);
    for (auto _ : state) {
        play.engine->GetScenes().LoadNow(AgeQuiz::kSceneName);
        play.engine->Step();
    }
}

} // namespace

BENCHMARK(BM_AgeQuizSceneLoad)->Unit(benchmark::kMillisecond);
[[maybe_unused]] const int kRegistered =
    gamebench::RegisterFrameBenchmarks<Play>("AgeQuiz", kPlayFrames);

BENCHMARK_MAIN();
