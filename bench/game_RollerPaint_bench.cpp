// Headless frame cost of the roller grid during play: the largest layout (10 x 10), the bot
// swiping, the ball rolling over the tile triggers and painting. Without drawing, and with
// drawing to the 720 x 1280 offscreen surface.
#include <benchmark/benchmark.h>

#include <memory>

#include "GameFrameBench.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "games/puzzle/RollerPaint/RollerPaintBot.h"
#include "games/puzzle/RollerPaint/RollerPaintScene.h"

namespace {

// The bot needs a little more than this to paint layout 8; the level restarts before it ends.
constexpr int kPlayFrames = 240;

struct Play {
    explicit Play(bool draw) {
        engine = gamebench::MakeGameEngine(draw);
        RegisterGame_RollerPaint();
        engine::PlayerPrefs::SetInt("RollerPaint_level", 8);
        engine::PlayerPrefs::SetInt("RollerPaint_tutorial", 1);
        Restart();
    }
    void Restart() {
        engine->GetScenes().LoadNow(RollerPaint::kSceneName);
        // No pause between rolls: the ball is moving in almost every measured frame.
        engine::SceneObject::Create("Bot").AddComponent<RollerPaint::RollerPaintBot>().pauseFrames =
            0;
        engine->RunFrames(3);
    }
    std::unique_ptr<engine::Engine> engine;
};

} // namespace

[[maybe_unused]] const int kRegistered =
    gamebench::RegisterFrameBenchmarks<Play>("RollerPaint", kPlayFrames);

BENCHMARK_MAIN();
