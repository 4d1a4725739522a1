// Headless frame cost of the snake bend during play: the bot holding while the snake grows,
// then the fall laying it along the terrain joint by joint. Drawing includes the masked earth
// (composed on the CPU once) and the terrain line. Without drawing, and with drawing to the
// 720 x 1280 offscreen surface.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "GameFrameBench.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "games/action/Bend/BendBot.h"
#include "games/action/Bend/BendScene.h"
#include "games/action/Bend/Snake.h"

namespace {

struct Play {
    explicit Play(bool draw) {
        engine = gamebench::MakeGameEngine(draw);
        RegisterGame_Bend();
        // A later level: the terrains with the most corners.
        engine::PlayerPrefs::SetInt(std::string(Bend::kSceneName) + "_level", 8);
        engine::PlayerPrefs::SetInt(std::string(Bend::kSceneName) + "_tutorial", 1);
        Restart();
    }
    // A fresh terrain, with the bot pressing at once.
    void Restart() {
        engine->GetScenes().LoadNow(Bend::kSceneName);
        auto& bot = engine::SceneObject::Create("Bot").AddComponent<Bend::BendBot>();
        bot.startPause = 0;
        engine->RunFrames(2);
    }
    bool Ended() const {
        auto* snake = Bend::Snake::Instance();
        return !snake || snake->Won() || snake->Fails() > 0;
    }
    std::unique_ptr<engine::Engine> engine;
};

} // namespace

// Play again once the snake is down, so every measured frame is one of growing or falling.
[[maybe_unused]] const int kRegistered = gamebench::RegisterFrameBenchmarks<Play>(
    "Bend", [](const Play& play, int) { return play.Ended(); });

BENCHMARK_MAIN();
