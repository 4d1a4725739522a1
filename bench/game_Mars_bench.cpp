// Headless frame cost of the hopper during play: the bot flying the lander with its rockets,
// flames and smoke. Without drawing, and with drawing to the 720 x 1280 offscreen surface.
#include <benchmark/benchmark.h>

#include <memory>

#include "GameFrameBench.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/platform/PlayerPrefs.h"
#include "games/action/Mars/GameManager.h"
#include "games/action/Mars/MarsBot.h"
#include "games/action/Mars/MarsScene.h"

namespace {

struct Play {
    explicit Play(bool draw) {
        engine = gamebench::MakeGameEngine(draw);
        RegisterGame_Mars();
        Restart();
    }
    // A fresh flight of a level with the pads far apart in height; the launch is skipped.
    void Restart() {
        engine::PlayerPrefs::SetInt("Mars_level", 14);
        engine::PlayerPrefs::SetInt("Mars_tutorial", 1);
        engine->GetScenes().LoadNow(Mars::kSceneName);
        auto& bot = engine::SceneObject::Create("Bot").AddComponent<Mars::MarsBot>();
        bot.launchDelay = 0;
        engine->RunFrames(40);
    }
    bool Ended() const {
        auto* manager = Mars::GameManager::Instance();
        return !manager || manager->LevelEnded();
    }
    std::unique_ptr<engine::Engine> engine;
};

} // namespace

// Fly again before the landing, so every measured frame is one of flight.
[[maybe_unused]] const int kRegistered = gamebench::RegisterFrameBenchmarks<Play>(
    "Mars", [](const Play& play, int) { return play.Ended(); });

BENCHMARK_MAIN();
