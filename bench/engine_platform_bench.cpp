// Preference store costs: a frame that writes 10,000 values and commits them at its end
// (goal: at most 20 ms), and a read served from the cache (goal: at most 100 ns).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PrefStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A store file in a fresh directory, removed afterwards.
struct StoreDir {
    StoreDir() {
        std::string pattern = (fs::temp_directory_path() / "mg-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~StoreDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string File() const { return (path / "prefs.sqlite3").string(); }
    fs::path path;
};

std::vector<std::string> Keys(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i)
        keys.push_back("level_" + std::to_string(i));
    return keys;
}

void BM_FrameOf10000WritesCommitted(benchmark::State& state) {
    StoreDir dir;
    Engine engine;
    PrefStore& store = engine.AddSystem(PrefStore::Open(dir.File()));
    if (!store.IsPersistent()) {
        state.SkipWithError("no file store");
        return;
    }
    const auto keys = Keys(10000);
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (size_t i = 0; i < keys.size(); ++i)
            store.SetInt(keys[i], round * 7 + static_cast<int>(i));
        engine.Step(); // the end of the frame commits all of them in one transaction
    }
    if (store.HasPendingChanges()) state.SkipWithError("the frame did not commit");
}
BENCHMARK(BM_FrameOf10000WritesCommitted)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_CachedRead(benchmark::State& state) {
    auto store = PrefStore::InMemory();
    const auto keys = Keys(1000);
    for (size_t i = 0; i < keys.size(); ++i)
        store->SetInt(keys[i], static_cast<int>(i));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt(keys[i]));
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_CachedRead);

void BM_CachedReadThroughPlayerPrefs(benchmark::State& state) {
    StoreDir dir;
    auto store = PrefStore::Open(dir.File());
    const auto keys = Keys(1000);
    for (size_t i = 0; i < keys.size(); ++i)
        store->SetInt(keys[i], static_cast<int>(i));
    store->Save();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayerPrefs::GetInt(keys[i], -1));
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_CachedReadThroughPlayerPrefs);

} // namespace

BENCHMARK_MAIN();
