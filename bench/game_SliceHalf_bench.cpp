// Headless frame cost of the shape slicer during play: the bot dragging its stroke (the line
// follows the finger), the cut (ray tests, two new meshes, labels) and the pieces drifting
// apart. Without drawing, and with drawing to the 720 x 1280 offscreen surface.
#include <benchmark/benchmark.h>

#include <memory>

#include "GameFrameBench.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "games/action/SliceHalf/SliceHalfBot.h"
#include "games/action/SliceHalf/SliceHalfScene.h"

namespace {

// Stroke (16 frames) and drift (30 frames) fit; the level restarts before the pieces rest.
constexpr int kPlayFrames = 46;

struct Play {
    explicit Play(bool draw) {
        engine = gamebench::MakeGameEngine(draw);
        RegisterGame_SliceHalf();
        // The egg: the template with the most corners.
        engine::PlayerPrefs::SetInt(std::string(SliceHalf::kSceneName) + "_level", 5);
        engine::PlayerPrefs::SetInt(std::string(SliceHalf::kSceneName) + "_tutorial", 1);
        Restart();
    }
    void Restart() {
        engine->GetScenes().LoadNow(SliceHalf::kSceneName);
        auto& bot = engine::SceneObject::Create("Bot").AddComponent<SliceHalf::SliceHalfBot>();
        bot.startPause = 0;
        engine->RunFrames(2);
    }
    std::unique_ptr<engine::Engine> engine;
};

} // namespace

[[maybe_unused]] const int kRegistered =
    gamebench::RegisterFrameBenchmarks<Play>("SliceHalf", kPlayFrames);

BENCHMARK_MAIN();
