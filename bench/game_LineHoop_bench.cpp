// Headless frame cost of the line dunk during play: balls thrown, the bot planning and drawing
// its lines, dunks with their sparks and swishes. Without drawing, and with drawing to the
// 720 x 1280 offscreen surface.
#include <benchmark/benchmark.h>

#include <memory>

#include "GameFrameBench.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "games/action/LineHoop/LineHoopBot.h"
#include "games/action/LineHoop/LineHoopScene.h"

namespace {

// An attempt takes about two seconds from the first serve to the last dunk.
constexpr int kPlayFrames = 140;

struct Play {
    explicit Play(bool draw) {
        engine = gamebench::MakeGameEngine(draw);
        RegisterGame_LineHoop();
        engine::PlayerPrefs::SetInt("LineHoop_tutorial", 1);
        Restart();
    }
    void Restart() {
        engine::PlayerPrefs::SetInt("LineHoop_level", (_level++) % 13);
        engine->GetScenes().LoadNow(LineHoop::kSceneName);
        engine::SceneObject::Create("Bot").AddComponent<LineHoop::LineHoopBot>();
        engine->RunFrames(2);
    }
    std::unique_ptr<engine::Engine> engine;
    int _level = 0;
};

} // namespace

[[maybe_unused]] const int kRegistered =
    gamebench::RegisterFrameBenchmarks<Play>("LineHoop", kPlayFrames);

BENCHMARK_MAIN();
