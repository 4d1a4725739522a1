// The shell's two hot spots: rebuilding the orders after an unlock (eighteen games), and one
// scene change in the level cycle (unload, build, first frame), headless.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PrefStore.h"
#include "engine/standard/StandardEngine.h"
#include "shell/GameConfig.h"
#include "shell/GameManager.h"
#include "shell/PrefsManager.h"
#include "shell/Shell.h"

using namespace engine;

namespace {

std::unique_ptr<Engine> ShellEngine() {
    EngineLog::SetLevel(LogLevel::Off);
    StandardEngineOptions eo;
    eo.render.drawEveryFrame = false;
    auto e = MakeStandardEngine(eo).engine;
    shell::InstallShell(*e, {});
    return e;
}

void BM_SetUserGames(benchmark::State& state) {
    auto e = ShellEngine();
    GameConfig::InitialGameCount() = 5;
    // Mid-game: six games owned, one offer already made.
    PrefsManager::SetUnlockedGames("Me,Rs,Mm,50,Bm,Lq");
    PrefsManager::SetActiveGame("Mm");
    PrefsManager::SetLastlyAskedGame("Lo");
    for (auto _ : state) {
        GameManager::SetUserGames();
        benchmark::DoNotOptimize(GameManager::_UserOrder().size());
    }
}
BENCHMARK(BM_SetUserGames)->Unit(benchmark::kMicrosecond);

void BM_CycleSceneChange(benchmark::State& state) {
    auto e = ShellEngine();
    e->GetScenes().LoadNow(shell::kStartupScene);
    e->RunFrames(301); // the hand-over: the first game is loaded
    for (auto _ : state) {
        GameManager::SkipLevel(); // the shell's own scene change, without the 2 s sun
        e->Step();                // unload and build at the end of this frame
        e->Step();                // the new scene's first frame
    }
}
BENCHMARK(BM_CycleSceneChange)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
