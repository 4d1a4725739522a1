// The shell's hot spots: rebuilding the orders after an unlock (eighteen games), one scene
// change in the level cycle (unload, build, first frame, headless), and the drawn frames of
// its big effects at 720 x 1280: the unlock panel with the scene change behind it, and the
// celebration sun.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PrefStore.h"
#include "engine/standard/StandardEngine.h"
#include "shell/GameConfig.h"
#include "shell/GameManager.h"
#include "shell/PrefsManager.h"
#include "shell/Shell.h"
#include "shell/ShellLook.h"
#include "shell/UIManager.h"
#include "shell/UnlockPanel.h"

using namespace engine;

namespace {

std::unique_ptr<Engine> ShellEngine(bool drawn = false) {
    EngineLog::SetLevel(LogLevel::Off);
    StandardEngineOptions eo;
    eo.render.drawEveryFrame = drawn;
    eo.screenWidth = 720;
    eo.screenHeight = 1280;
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

// One game card painted at the screen's scale of 720 x 1280, as an offer does for each choice.
void BM_PaintGameCard(benchmark::State& state) {
    auto e = ShellEngine();
    for (auto _ : state)
        benchmark::DoNotOptimize(ShellLook::GameCard("Lq", 1).texture.get());
}
BENCHMARK(BM_PaintGameCard)->Unit(benchmark::kMillisecond);

// Processor time of this thread: on a shared machine the wall clock also counts the time the
// thread waited for a core.
double ThreadMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double StepMs(Engine& e) {
    const double t0 = ThreadMs();
    e.Step();
    return ThreadMs() - t0;
}

// The worst frames of a drawn run 5 s into the first game: `show` opens the effect, then frames
// are stepped until `frames` have passed. In milliseconds: the worst frame of the first show
// (the cards painted, the pictures drawn for the first time) and of the shows after it, the worst
// scene change (the frame that loads and the new scene's first frame) and the median frame.
template <class Show> void WorstFrames(benchmark::State& state, Show show, int frames) {
    auto e = ShellEngine(true);
    e->GetScenes().LoadNow(shell::kStartupScene);
    // The hand-over, then 5 s into the first game: no offer comes sooner than a level's end.
    e->RunFrames(301 + 300);
    double worst = 0, worstChange = 0, firstShow = -1;
    std::vector<double> all;
    for (auto _ : state) {
        double worstOfShow = 0;
        show();
        std::vector<double> ms;
        std::vector<int> loads;
        for (int i = 0; i < frames; ++i) {
            const int before = e->GetScenes().LoadCount();
            ms.push_back(StepMs(*e));
            loads.push_back(e->GetScenes().LoadCount() - before);
        }
        for (size_t i = 0; i < ms.size(); ++i) {
            if (loads[i] && i + 1 < ms.size())
                worstChange = std::max(worstChange, ms[i] + ms[i + 1]);
            else if (!loads[i] && !(i > 0 && loads[i - 1]))
                worstOfShow = std::max(worstOfShow, ms[i]);
        }
        if (firstShow < 0)
            firstShow = worstOfShow;
        else
            worst = std::max(worst, worstOfShow);
        all.insert(all.end(), ms.begin(), ms.end());
    }
    std::nth_element(all.begin(), all.begin() + all.size() / 2, all.end());
    state.counters["first_show_worst_ms"] = firstShow;
    state.counters["worst_frame_ms"] = worst;
    state.counters["scene_change_ms"] = worstChange;
    state.counters["median_frame_ms"] = all[all.size() / 2];
}

// A single offer: shown 2.5 s, then the panel fades out while the chosen game loads behind it.
void BM_UnlockPanelFrames(benchmark::State& state) {
    WorstFrames(
        state,
        [] {
            UIManager::OpenUnlock({"Lq", ""});
        },
        static_cast<int>(UnlockPanel::kSingleOfferSeconds * 60) + 40);
}
BENCHMARK(BM_UnlockPanelFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

// A won level away from a checkpoint: the sun at the win point for 2 s, then the next level.
void BM_CelebrationFrames(benchmark::State& state) {
    WorstFrames(
        state,
        [] {
            PrefsManager::SetCheckpointProgress(0);
            GameManager::PassLevel({0.5f, 0.4f});
        },
        2 * 60 + 40);
}
BENCHMARK(BM_CelebrationFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
