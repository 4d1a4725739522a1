// Headless frame cost of the rope basket during play: the ball swinging on its rope, the bot's
// forecast every frame, the cut with the blade's sweep, and the flight into the basket with its
// pull and trail. Without drawing, and with drawing to the 720 x 1280 offscreen surface.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "GameFrameBench.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "games/action/BasketFall/BasketFallBot.h"
#include "games/action/BasketFall/BasketFallScene.h"
#include "games/action/BasketFall/GameManager.h"

namespace {

struct Play {
    explicit Play(bool draw) {
        engine = gamebench::MakeGameEngine(draw);
        RegisterGame_BasketFall();
        engine::PlayerPrefs::SetInt(std::string(BasketFall::kSceneName) + "_tutorial", 1);
        Restart();
    }
    // A fresh hanging ball with the bot waiting for its moment.
    void Restart() {
        engine->GetScenes().LoadNow(BasketFall::kSceneName);
        engine::SceneObject::Create("Bot").AddComponent<BasketFall::BasketFallBot>();
        engine->RunFrames(2);
    }
    bool Ended() const {
        auto* manager = BasketFall::GameManager::Instance();
        return !manager || manager->Won() || manager->Restarting();
    }
    std::unique_ptr<engine::Engine> engine;
};

} // namespace

// Play again once the ball is in (or down), so every measured frame is one of swing or flight.
[[maybe_unused]] const int kRegistered = gamebench::RegisterFrameBenchmarks<Play>(
    "BasketFall", [](const Play& play, int) { return play.Ended(); });

BENCHMARK_MAIN();
