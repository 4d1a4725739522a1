// Preference store costs: a frame that writes 10,000 values and commits them at its end
// (goal: at most 20 ms), and a read served from the cache (goal: at most 100 ns). Screenshot
// costs at 720 x 1280 (goal: at most 5 ms on the main thread): the PNG encoder itself, the same
// frame through SDL_image's writer for comparison, and what a due screenshot adds to a frame.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Pictures.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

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

// A frame like the games': a gradient sky, cards with soft edges and round pieces.
Image GameLikeFrame() {
    Image frame =
        Pictures::Gradient(720, 1280, Color::RGBA8(40, 90, 180), Color::RGBA8(250, 170, 120))
            .texture->Pixels();
    const Image card = Pictures::RoundedRect(300, 200, 28).texture->Pixels();
    const Image piece = Pictures::Circle(90).texture->Pixels();
    for (int i = 0; i < 6; ++i)
        frame.BlendFrom(card, 40 + (i % 2) * 340, 120 + (i / 2) * 300, Color::RGBA8(250, 250, 245));
    for (int i = 0; i < 24; ++i)
        frame.BlendFrom(piece, (i * 97) % 630, 1000 + (i * 53) % 200,
                        Color::RGBA8(static_cast<uint8_t>(i * 40), 200, 90));
    return frame;
}

void BM_EncodePng720x1280(benchmark::State& state) {
    const Image frame = GameLikeFrame();
    size_t bytes = 0;
    for (auto _ : state) {
        std::vector<uint8_t> png = frame.EncodePNG();
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["file_kib"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(BM_EncodePng720x1280)->Unit(benchmark::kMillisecond);

void BM_SdlImageSavePng720x1280(benchmark::State& state) {
    Image frame = GameLikeFrame();
    StoreDir dir;
    const std::string path = (dir.path / "frame.png").string();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        frame.MutablePixels().data(), 720, 1280, 32, 720 * 4, SDL_PIXELFORMAT_RGBA32);
    for (auto _ : state)
        benchmark::DoNotOptimize(IMG_SavePNG(surface, path.c_str()));
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_SdlImageSavePng720x1280)->Unit(benchmark::kMillisecond);

// A drawn 720 x 1280 frame with a screenshot due in every one (arg 1) or in none (arg 0); the
// writer is drained outside the timing, so this is the main thread's share alone.
void BM_FrameWithScreenshot720x1280(benchmark::State& state) {
    StoreDir dir;
    Engine engine{EngineConfig{}};
    RenderConfig config;
    config.screenWidth = 720, config.screenHeight = 1280;
    config.screenshotEvery = state.range(0) ? 1 : 0;
    config.outDir = dir.path.string();
    auto& render = engine.AddSystem(std::make_unique<RenderSystem>(config));
    auto& cam = SceneObject::Create("cam");
    cam.GetTransform().SetPosition({0, 0, -10});
    cam.AddComponent<Camera>().orthographicSize = 6.4f;
    SceneObject::Create("sky").AddComponent<SpriteRenderer>().sprite =
        Sprite::FromTexture(Texture::Create(GameLikeFrame()), 100);
    engine.Step();
    for (auto _ : state) {
        engine.Step();
        state.PauseTiming();
        render.FlushScreenshots();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FrameWithScreenshot720x1280)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
