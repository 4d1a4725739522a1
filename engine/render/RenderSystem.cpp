#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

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

struct SortItem {
    Renderer* renderer;
    float depth;
    size_t index;
};

} // namespace

RenderSystem::RenderSystem(RenderConfig config) : _config(Resolve(std::move(config))) {
    _backend = Open(_config);
    if (!_backend) {
        // A sane size always gives a surface; this only fails when memory runs out.
        EngineLog::Error("no drawing surface; using the reference screen size");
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

RenderSystem::RenderSystem(RenderConfig config, std::unique_ptr<RenderBackend> backend)
    : _config(Resolve(std::move(config))), _backend(std::move(backend)) {
    if (!_backend)
        _backend = RenderBackend::CreateOffscreen(_config.screenWidth, _config.screenHeight);
}

RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<RenderSystem>() : nullptr;
}

int RenderSystem::AddOverlay(int order, std::function<void(RenderBackend&)> draw) {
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
    if (_config.drawEveryFrame || ScreenshotDue()) DrawFrame();
    WriteScreenshotIfDue();
}

bool RenderSystem::ScreenshotDue() const {
    if (_config.screenshotEvery <= 0) return false;
    int64_t frame = Engine::HasCurrent() ? Time::FrameCount() : _framesDrawn;
    return frame % _config.screenshotEvery == 0;
}

void RenderSystem::OnShutdown() {
    _overlays.clear();
}

void RenderSystem::DrawFrame() {
    RenderBackend& backend = *_backend;
    const bool engine = Engine::HasCurrent();
    std::vector<Renderer*> renderers;
    std::vector<Camera*> cameras;
    if (engine) {
        renderers = ComponentRegistry<Renderer>::Live();
        cameras = Camera::AllByDepth();
        float dt = Time::DeltaTime();
        for (Renderer* r : renderers)
            r->PrepareFrame(dt);
    }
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
            if (layer >= 0 && layer < 32 && !(cam.cullingMask & (1u << layer))) continue;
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
        auto draw = it->draw;
        draw(*_backend);
    }
}

void RenderSystem::WriteScreenshotIfDue() {
    if (_screenshotsRefused || !ScreenshotDue()) return;
    int64_t frame = Engine::HasCurrent() ? Time::FrameCount() : _framesDrawn;
    std::filesystem::path dir = _config.outDir.empty() ? "." : _config.outDir;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06lld.png", static_cast<long long>(frame));
    if (SaveFrame((dir / name).string())) return;
    // A folder that takes no file now will not take the next one either: said once, then quiet.
    _screenshotsRefused = true;
    EngineLog::Error("screenshots cannot be written to " + dir.string() +
                     (ec ? " (" + ec.message() + ")" : std::string()) +
                     "; no more screenshots are taken in this run");
}

} // namespace engine
