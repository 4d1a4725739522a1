// Headless frame cost of the archery duel during play: the bot pulling and shooting, arrows in
// flight, the opponent swaying and tumbling. Without drawing, and with drawing to the
// 720 x 1280 offscreen surface.
#include <benchmark/benchmark.h>

#include <memory>

#include "GameFrameBench.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "games/action/ArrowDuel/ArrowDuelBot.h"
#include "games/action/ArrowDuel/ArrowDuelScene.h"

namespace {

// A level takes about 80 frames with the short pauses below: play it, then deal a new one.
constexpr int kPlayFrames = 80;

struct Play {
    explicit Play(bool draw) {
        engine = gamebench::MakeGameEngine(draw);
        RegisterGame_ArrowDuel();
        engine::PlayerPrefs::SetInt("ArrowDuel_tutorial", 1);
        Restart();
    }
    void Restart() {
        engine::PlayerPrefs::SetInt("ArrowDuel_level", (_level++) % 13);
        engine->GetScenes().LoadNow(ArrowDuel::kSceneName);
        auto& bot = engine::SceneObject::Create("Bot").AddComponent<ArrowDuel::ArrowDuelBot>();
        bot.startPause = 0.1f;
        bot.dragSeconds = 0.25f;
        bot.holdSeconds = 0.05f;
        engine->RunFrames(2);
    }
    std::unique_ptr<engine::Engine> engine;
    int _level = 0;
};

} // namespace

[[maybe_unused]] const int kRegistered =
    gamebench::RegisterFrameBenchmarks<Play>("ArrowDuel", kPlayFrames);

BENCHMARK_MAIN();
