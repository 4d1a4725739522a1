#pragma once
// Draws each frame (the engine's drawing step): every enabled camera by depth renders the
// world renderers it sees in sorting order, then the screen layers (UI canvases and overlays)
// draw over them in layer order, then the frame is presented. Optionally writes PNG frames.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ScreenLayer.h"

namespace engine {

struct RenderConfig {
    bool headless = true;
    // Logical screen in pixels; 0 takes the device's (AppInfo) screen size.
    int screenWidth = 0;
    int screenHeight = 0;
    std::string title; // window title; empty: the product name
    bool vsync = true;
    // Writes frame N, 2N, ... as PNG into `outDir` ("frame_000060.png"); 0 = never.
    int screenshotEvery = 0;
    std::string outDir;
    // False: only frames that are written as screenshots are drawn (tests that never look at
    // pixels keep the drawing system, and so the program's frame, without its cost).
    bool drawEveryFrame = true;
    // False: a frame nothing reads (no screenshot due) still runs every renderer and layer, the
    // textures they use included, but the offscreen face rasterizes none of it (headless runs).
    bool drawUnreadFrames = true;
    // Background when no camera is active.
    Color emptyColor = Color::Black();
};

class RenderSystem : public EngineSystem {
  public:
    // Opens the backend the config asks for. A window that cannot be opened falls back to
    // the offscreen face (logged), so the program still runs.
    explicit RenderSystem(RenderConfig config = {});
    // With a backend made elsewhere (tests).
    RenderSystem(RenderConfig config, std::unique_ptr<RenderBackend> backend);
    ~RenderSystem() override;

    // The render system of the current engine, or null.
    static RenderSystem* Current();

    RenderBackend& Backend() { return *_backend; }
    const RenderConfig& Config() const { return _config; }
    int ScreenWidth() const { return _backend->Width(); }
    int ScreenHeight() const { return _backend->Height(); }

    // Draws a screen layer for code that is not a component (overlays); returns an id.
    int AddOverlay(int order, std::function<void(RenderBackend&)> draw);
    void RemoveOverlay(int id);

    // Saves the frame drawn last as a PNG; false (logged) on failure.
    bool SaveFrame(const std::string& path);
    // Waits until every screenshot taken so far is on disk (they are written in the
    // background); a failure found meanwhile is reported. Shutting down does it too.
    void FlushScreenshots();
    // Frames drawn so far.
    int64_t FramesDrawn() const { return _framesDrawn; }
    // Renderers drawn in the last frame (over all cameras).
    int64_t RenderersDrawn() const { return _renderersDrawn; }

    // Draws one frame now, read or not (OnDraw may leave an unread one undrawn); usable
    // without stepping the engine.
    void DrawFrame();

    SystemPhase Phase() const override { return SystemPhase::Drawing; }
    void OnDraw() override;
    void OnShutdown() override;

  private:
    class ScreenshotWriter;
    void DrawScreenLayers();
    void WriteScreenshotIfDue();
    bool ScreenshotDue() const;
    void RefuseScreenshots(const std::string& dir, const std::string& reason);
    void ReportScreenshotFailure();

    struct Overlay {
        int id;
        int order;
        std::function<void(RenderBackend&)> draw;
    };
    RenderConfig _config;
    std::unique_ptr<RenderBackend> _backend;
    std::vector<Overlay> _overlays;
    int _nextOverlayId = 1;
    int64_t _framesDrawn = 0;
    bool _screenshotsRefused = false; // the screenshot folder refused a file
    std::unique_ptr<ScreenshotWriter> _screenshots;
    int64_t _renderersDrawn = 0;
};

} // namespace engine
