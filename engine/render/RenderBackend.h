#pragma once
// The one drawing interface, with two faces: an SDL window and an offscreen frame in memory
// (headless runs, tests, screenshots). Nothing above the engine knows which one runs.
//
// Coordinates are screen pixels with the origin at the bottom-left, as cameras and the pointer
// report them; the screen is the logical size (720 x 1280 by default) whatever the window's
// size, and the window letterboxes it.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

// One vertex of filled geometry: screen pixels, colour, texture coordinates (0..1).
struct Vertex {
    Vec2 position;
    Color color = Color::White();
    Vec2 uv;
};

// Where a textured quad lands: centre and size in screen pixels, turned counter-clockwise by
// `angle` degrees around the centre; flips mirror the picture inside the quad.
struct ScreenQuad {
    Vec2 center;
    Vec2 size;
    float angle = 0;
    bool flipX = false;
    bool flipY = false;
};

struct RenderStats {
    int64_t frames = 0;
    int64_t quads = 0;        // textured quads this frame
    int64_t geometry = 0;     // geometry batches this frame
    int64_t triangles = 0;    // triangles this frame
    int64_t uploads = 0;      // texture uploads since the backend started
    int64_t liveTextures = 0; // textures held by the backend now
};

struct WindowConfig {
    std::string title = "Mini Games";
    int screenWidth = 720; // logical screen in pixels
    int screenHeight = 1280;
    float displayFraction = 0.9f; // window height as a fraction of the display height
    bool vsync = true;
};

// How the window face shows its frames, for the loop that paces them.
struct PresentMode {
    bool vsync = false;  // presenting waits for the display's vertical sync
    int refreshRate = 0; // the display's refresh rate in Hz; 0 when unknown
};

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;

    // The offscreen face: a frame in memory drawn by the CPU (1 to 16384 pixels a side).
    // Null (logged) for another size.
    static std::unique_ptr<RenderBackend> CreateOffscreen(int width, int height);
    // The window face: a window scaled to the display, presenting with vertical sync where the
    // driver offers it; where its renderer draws in software, the offscreen face draws the
    // frames and the window shows them. Null (logged) when no window can be opened.
    static std::unique_ptr<RenderBackend> CreateWindow(const WindowConfig& config);

    // Logical screen size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool IsWindowed() const = 0;
    // Renderer name ("software", "opengl", ...).
    virtual std::string DeviceName() const = 0;

    // Starts a frame cleared to `color`.
    virtual void BeginFrame(Color clear) = 0;
    // Clears the whole screen to `color` without blending (the clip is ignored).
    virtual void Clear(Color color) = 0;
    // A texture region into a quad, tinted by `tint` (alpha included).
    virtual void DrawTexture(const Texture& texture, RectInt source, const ScreenQuad& quad,
                             Color tint = Color::White()) = 0;
    // Triangles with per-vertex colour, optionally textured. Empty indices: every three
    // vertices make a triangle.
    virtual void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                              std::span<const int> indices = {}) = 0;
    // A solid axis-aligned rectangle (blended).
    virtual void FillRect(Rect rect, Color color) = 0;
    // Limits drawing to a screen rectangle; nullopt draws everywhere.
    virtual void SetClip(std::optional<Rect> clip) = 0;
    virtual std::optional<Rect> Clip() const = 0;
    // Shows the frame (the window face copies it letterboxed to the window).
    virtual void Present() = 0;

    // The frame drawn so far at the logical size; nullopt (logged) for a frame begun while
    // frames were not read (see SetFramesRead).
    virtual std::optional<Image> ReadPixels() = 0;
    // Whether the frames begun from now on are read (shown, saved, their pixels asked for). A
    // face that can leave unread frames undrawn (the offscreen one) still takes every call, and
    // prepares the textures they use, but rasterizes nothing; a face that shows its frames
    // ignores it. Read by default.
    virtual void SetFramesRead(bool /*read*/) {}
    // False when the frame begun last was left undrawn.
    virtual bool FrameDrawn() const { return true; }
    bool SaveFramePNG(const std::string& path);

    // Window pixels (origin top-left, as window events report them) to screen pixels (origin
    // bottom-left) through the letterbox; identity flipped on the height when headless.
    virtual Vec2 WindowToScreen(Vec2 windowPixel) const = 0;
    // Window size in pixels (the logical size when headless).
    virtual Vec2 WindowSize() const = 0;
    // Sets the window title (ignored headless).
    virtual void SetTitle(const std::string& /*title*/) {}
    // Presentation of the window face (offscreen: no vertical sync, no known rate).
    virtual PresentMode Presentation() const { return {}; }

    const RenderStats& Stats() const { return _stats; }

  protected:
    RenderStats _stats;
};

} // namespace engine
