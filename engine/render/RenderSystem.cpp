/*
 * Decides each frame whether to draw, draws it, and turns due frames into PNG files. OnDraw asks
 * ScreenshotDue, runs DrawFrame, and then WriteScreenshotIfDue copies the presented pixels and
 * hands them to the ScreenshotWriter. The writer's Run loop works on a second thread; its mutex
 * guards the queue, the flags and the stored failure, and the rest of the system stays on the
 * calling thread. A write failure travels back through ReportScreenshotFailure, which ends
 * screenshots for the run.
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/AppInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Text.h"

namespace engine {
namespace {

// One non-positive side replaces both, so a request for 0 x 1280 takes the whole device size
// instead of mixing two aspect ratios.
RenderConfig Resolve(RenderConfig c) {
    if (c.screenWidth <= 0 || c.screenHeight <= 0) {
        c.screenWidth = AppInfo::ScreenWidth();
        c.screenHeight = AppInfo::ScreenHeight();
    }
    if (c.title.empty()) c.title = AppInfo::ProductName();
    return c;
}

std::unique_ptr<RenderBackend> Open(const RenderConfig& c) {
    if (!c.headless) {
        WindowConfig wc;
        wc.title = c.title;
        wc.screenWidth = c.screenWidth;
        wc.screenHeight = c.screenHeight;
        wc.vsync = c.vsync;
        if (auto window = RenderBackend::CreateWindow(wc)) return window;
        EngineLog::Error("no window could be opened; drawing offscreen instead");
    }
    return RenderBackend::CreateOffscreen(c.screenWidth, c.screenHeight);
}

// The index is the renderer's place in the live list. It settles ties, because std::sort alone
// keeps no order between equal items.
struct SortItem {
    Renderer* renderer;
    float depth;
    size_t index;
};

} // namespace

// Encodes and writes screenshots on a thread of its own, so a due frame costs the main thread
// only the copy of its pixels. The queue is short: when the disk is slower than the frames,
// the frame loop waits rather than dropping a screenshot or piling up frames in memory. The
// worker never logs (the log is the main thread's); it keeps its first failure for the main
// thread to report, and writes nothing after it.
class RenderSystem::ScreenshotWriter {
  public:
    ~ScreenshotWriter() {
        {
            // The flag changes under the lock, so the worker cannot test its condition, miss the
            // change and then sleep through the wake-up. Run returns only on an empty queue, so
            // queued frames are still written before join returns.
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        if (_thread.joinable()) _thread.join();
    }

    void Submit(Image frame, std::string path) {
        std::unique_lock lock(_mutex);
        // The thread starts with the first frame. It blocks on the mutex until this call waits or
        // returns.
        if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
        // Two frames may wait while a third is being written; a further Submit blocks here until
        // the worker takes one off the queue and finishes it.
        _idle.wait(lock, [&] { return _queue.size() < kMaxQueued; });
        _queue.push_back({std::move(frame), std::move(path)});
        _wake.notify_one();
    }

    void Flush() {
        std::unique_lock lock(_mutex);
        // An empty queue is not enough: Run pops a job before writing it, so _busy stands for the
        // file still in progress.
        _idle.wait(lock, [&] { return _queue.empty() && !_busy; });
    }

    // The first failure, once.
    std::optional<std::string> TakeFailure() {
        std::lock_guard lock(_mutex);
        if (!_failure || _failureTaken) return std::nullopt;
        // The text stays stored after it is handed out, because Run tests it to skip later jobs.
        _failureTaken = true;
        return _failure;
    }

  private:
    struct Job {
        Image frame;
        std::string path;
    };
    static constexpr size_t kMaxQueued = 2;

    void Run() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _wake.wait(lock, [&] { return _stopping || !_queue.empty(); });
            if (_queue.empty()) return; // stopping with nothing left to write
            Job job = std::move(_queue.front());
            _queue.pop_front();
            // After a failure, jobs are still popped but not written. Leaving them queued would
            // block Submit and Flush forever.
            const bool refused = _failure.has_value();
            _busy = true;
            // Encoding runs without the lock, so the main thread can queue the next frame
            // meanwhile.
            lock.unlock();
            std::string error;
            const bool ok = refused || job.frame.WritePNG(job.path, &error);
            job = {}; // the pixels go before the lock is taken again
            lock.lock();
            _busy = false;
            if (!ok && !_failure) _failure = error;
            // Both Submit and Flush may wait on _idle with different conditions, so all waiters
            // are woken to test their own.
            _idle.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake, _idle;
    std::deque<Job> _queue;
    bool _busy = false, _stopping = false, _failureTaken = false;
    std::optional<std::string> _failure;
    std::thread _thread;
};

RenderSystem::RenderSystem(RenderConfig config) : _config(Resolve(std::move(config))) {
    _backend = Open(_config);
    if (!_backend) {
        // A sane size always gives a surface; this only fails when memory runs out.
        EngineLog::Error("no drawing surface; using the reference screen size");
        // The config is changed along with the surface, so Config() agrees with what is drawn on.
        _config.screenWidth = 720, _config.screenHeight = 1280;
        _backend = RenderBackend::CreateOffscreen(720, 1280);
    }
    SDL_version v;
    SDL_GetVersion(&v);
    AppInfo::SetGraphicsDevice(_backend->DeviceName(), "SDL",
                               std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
                                   std::to_string(v.patch),
                               _backend->IsWindowed() ? "Window" : "Offscreen");
}

// Leaves AppInfo's graphics device untouched, unlike the other constructor. The given backend
// keeps its own size, which ScreenWidth and ScreenHeight report even where the config differs.
RenderSystem::RenderSystem(RenderConfig config, std::unique_ptr<RenderBackend> backend)
    : _config(Resolve(std::move(config))), _backend(std::move(backend)) {
    if (!_backend)
        _backend = RenderBackend::CreateOffscreen(_config.screenWidth, _config.screenHeight);
}

RenderSystem::~RenderSystem() {
    FlushScreenshots();
}

RenderSystem* RenderSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<RenderSystem>() : nullptr;
}

int RenderSystem::AddOverlay(int order, std::function<void(RenderBackend&)> draw) {
    // Ids count up from 1 and are not handed out again, so removing a stale id does nothing.
    int id = _nextOverlayId++;
    _overlays.push_back({id, order, std::move(draw)});
    return id;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(_overlays, [id](const Overlay& o) { return o.id == id; });
}

bool RenderSystem::SaveFrame(const std::string& path) {
    return _backend->SaveFramePNG(path);
}

void RenderSystem::OnDraw() {
    const bool read = ScreenshotDue();
    if (_config.drawEveryFrame || read) {
        _backend->SetFramesRead(read || _config.drawUnreadFrames);
        DrawFrame();
        // Set back to true so that a DrawFrame called directly, outside this step, produces pixels
        // that SaveFrame can read.
        _backend->SetFramesRead(true);
    }
    WriteScreenshotIfDue();
}

bool RenderSystem::ScreenshotDue() const {
    if (_config.screenshotEvery <= 0) return false;
    int64_t frame = Engine::HasCurrent() ? Time::FrameCount() : _framesDrawn;
    // With screenshotEvery at 60, frames 60 and 120 are due and 61 is not.
    return frame % _config.screenshotEvery == 0;
}

void RenderSystem::OnShutdown() {
    _overlays.clear();
    FlushScreenshots();
}

void RenderSystem::FlushScreenshots() {
    if (!_screenshots) return;
    // Waiting comes first, so a failure in the very last file is also reported.
    _screenshots->Flush();
    ReportScreenshotFailure();
}

void RenderSystem::ReportScreenshotFailure() {
    if (!_screenshots) return;
    if (auto failure = _screenshots->TakeFailure())
        RefuseScreenshots(_config.outDir.empty() ? "." : _config.outDir, *failure);
}

void RenderSystem::RefuseScreenshots(const std::string& dir, const std::string& reason) {
    if (_screenshotsRefused) return;
    // A folder that takes no file now will not take the next one either: said once, then quiet.
    _screenshotsRefused = true;
    EngineLog::Error("screenshots cannot be written to " + dir +
                     (reason.empty() ? std::string() : " (" + reason + ")") +
                     "; no more screenshots are taken in this run");
}

void RenderSystem::DrawFrame() {
    RenderBackend& backend = *_backend;
    const bool engine = Engine::HasCurrent();
    std::vector<Renderer*> renderers;
    std::vector<Camera*> cameras;
    if (engine) {
        // The pointers are used until the last camera has drawn, so each renderer must stay alive
        // that long.
        renderers = ComponentRegistry<Renderer>::Live();
        cameras = Camera::AllByDepth();
        float dt = Time::DeltaTime();
        for (Renderer* r : renderers)
            r->PrepareFrame(dt);
    }
    // The first camera's colour fills the frame whatever its clearBackground says. Later cameras
    // clear only on request, which wipes what earlier ones drew.
    backend.BeginFrame(cameras.empty() ? _config.emptyColor : cameras.front()->backgroundColor);
    _renderersDrawn = 0;
    std::vector<SortItem> items;
    for (size_t ci = 0; ci < cameras.size(); ++ci) {
        Camera& cam = *cameras[ci];
        if (ci > 0 && cam.clearBackground) backend.Clear(cam.backgroundColor);
        RenderContext ctx(backend, cam);
        items.clear();
        for (size_t i = 0; i < renderers.size(); ++i) {
            Renderer* r = renderers[i];
            int layer = r->Owner().Layer();
            // Layer 5 tests bit 5 of the mask. Layers outside 0 to 31 have no bit, so they skip
            // the test and are drawn by every camera; the range check also keeps the shift
            // defined.
            if (layer >= 0 && layer < 32 && !(cam.cullingMask & (1u << layer))) continue;
            // Depth is measured at the transform's position along this camera's forward axis,
            // which is why the list is rebuilt and sorted per camera.
            items.push_back({r, ctx.Project(r->GetTransform().Position()).z, i});
        }
        std::sort(items.begin(), items.end(), [](const SortItem& a, const SortItem& b) {
            if (a.renderer->sortingLayer != b.renderer->sortingLayer)
                return a.renderer->sortingLayer < b.renderer->sortingLayer;
            if (a.renderer->sortingOrder != b.renderer->sortingOrder)
                return a.renderer->sortingOrder < b.renderer->sortingOrder;
            if (a.depth != b.depth) return a.depth > b.depth; // farther first
            return a.index < b.index;
        });
        for (const SortItem& it : items)
            it.renderer->Draw(ctx);
        // Counts once per camera: three renderers seen by two cameras add up to 6.
        _renderersDrawn += static_cast<int64_t>(items.size());
    }
    DrawScreenLayers();
    backend.SetClip(std::nullopt);
    backend.Present();
    ++_framesDrawn;
    TextRenderer::Trim(engine ? Time::FrameCount() : _framesDrawn);
}

void RenderSystem::DrawScreenLayers() {
    struct Entry {
        int order;
        ScreenLayer* layer;
        int overlayId;
    };
    // A snapshot, so callbacks can change _overlays during the loop. Components are added first
    // and the sort is stable, so at equal order overlays draw on top of them.
    std::vector<Entry> entries;
    if (Engine::HasCurrent())
        for (ScreenLayer* l : ComponentRegistry<ScreenLayer>::Live())
            entries.push_back({l->LayerOrder(), l, 0});
    for (const Overlay& o : _overlays)
        entries.push_back({o.order, nullptr, o.id});
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
    for (const Entry& e : entries) {
        _backend->SetClip(std::nullopt);
        if (e.layer) {
            e.layer->DrawLayer(*_backend);
            continue;
        }
        // Overlays may add or remove overlays while drawing: look each one up by id.
        auto it = std::find_if(_overlays.begin(), _overlays.end(),
                               [&](const Overlay& o) { return o.id == e.overlayId; });
        if (it == _overlays.end() || !it->draw) continue;
        // The callback is copied because it may remove its own overlay or make the vector grow,
        // either of which would destroy the function while it runs.
        auto draw = it->draw;
        draw(*_backend);
    }
}

void RenderSystem::WriteScreenshotIfDue() {
    // Comes before the due test, so a background failure is reported on the next frame even when
    // no screenshot is due.
    ReportScreenshotFailure();
    if (_screenshotsRefused || !ScreenshotDue()) return;
    int64_t frame = Engine::HasCurrent() ? Time::FrameCount() : _framesDrawn;
    std::filesystem::path dir = _config.outDir.empty() ? "." : _config.outDir;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // An error is ignored when the folder exists all the same.
    if (ec && !std::filesystem::is_directory(dir))
        return RefuseScreenshots(dir.string(), ec.message());
    std::optional<Image> pixels = _backend->ReadPixels();
    if (!pixels || pixels->Empty()) return RefuseScreenshots(dir.string(), "no frame to read");
    char name[32];
    // Frame 60 becomes frame_000060.png. Larger numbers widen the name, and 32 bytes hold even the
    // longest 64-bit one.
    std::snprintf(name, sizeof name, "frame_%06lld.png", static_cast<long long>(frame));
    if (!_screenshots) _screenshots = std::make_unique<ScreenshotWriter>();
    _screenshots->Submit(std::move(*pixels), (dir / name).string());
}

} // namespace engine
