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

// A second and a half of flapping: the bot scores in about 1.7 s, so the level is dealt again
// while the ball is still in play.
constexpr int kPlayFrames = 90;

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
