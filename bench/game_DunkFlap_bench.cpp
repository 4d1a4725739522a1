// Headless frame cost of the dunk shot during play: the bot's forecasts each frame, the ball's
// flight with its bounces, wraps and the net's triggers. Without drawing, and with drawing to
// the 720 x 1280 offscreen surface (the arena, the hoop and the ball).
#include <benchmark/benchmark.h>

#include <memory>

#include "GameFrameBench.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "games/action/DunkFlap/DunkFlapBot.h"
#include "games/action/DunkFlap/DunkFlapScene.h"

namespace {

// Four seconds of flapping: about as long as the bot takes to score; the level is dealt
// again before the win hands the screen to the shell.
constexpr int kPlayFrames = 240;

struct Play {
    explicit Play(bool draw) {
        engine = gamebench::MakeGameEngine(draw);
        RegisterGame_DunkFlap();
        engine::PlayerPrefs::SetInt(std::string(DunkFlap::kSceneName) + "_tutorial", 1);
        Restart();
    }
    void Restart() {
        engine->GetScenes().LoadNow(DunkFlap::kSceneName);
        auto& bot = engine::SceneObject::Create("Bot").AddComponent<DunkFlap::DunkFlapBot>();
        bot.startDelay = 0;
        engine->RunFrames(2);
    }
    std::unique_ptr<engine::Engine> engine;
};

} // namespace

[[maybe_unused]] const int kRegistered =
    gamebench::RegisterFrameBenchmarks<Play>("DunkFlap", kPlayFrames);

BENCHMARK_MAIN();
