/*
 * Opens the window and provides the two backends that draw into it. CreateWindow makes the SDL
 * window and renderer, hands both to a WindowHost, and wraps that in a WindowBackend or a
 * PresentedBackend according to DrawsInSoftware. SdlBackend turns drawing calls with y pointing up
 * into SDL calls with y pointing down, and caches device textures by texture id and version.
 * Showing a frame aims the renderer at the window, so WindowBackend must bind its target again
 * before more drawing. Textures must be destroyed before the renderer that made them, an order the
 * destructors keep.
 */
#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderInternal.h"

// The window face. With a drawing device, an SDL renderer draws into a target texture of the
// logical size and copies it letterboxed into the window when presenting; where the device
// draws in software, the CPU rasterizer of the offscreen face (SoftwareBackend.cpp) draws the
// frame and the window only shows it.
namespace engine {
namespace {

// Clamping first keeps the result within a byte: 0.5 becomes 127.5 and rounds to 128, while 1.7 is
// cut to 1 and gives 255.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

// Borrows the renderer without owning it. A derived class that owns it must call ReleaseTextures
// in its own destructor, because its members, and the renderer with them, are gone before this
// base destructor runs.
class SdlBackend : public RenderBackend {
  public:
    SdlBackend(SDL_Renderer* renderer, int width, int height)
        : _renderer(renderer), _width(width), _height(height) {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    }
    ~SdlBackend() override { ReleaseTextures(); }

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    std::string DeviceName() const override {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(_renderer, &info) == 0 && info.name) return info.name;
        return "unknown";
    }

    void BeginFrame(Color clear) override {
        ++_stats.frames;
        _stats.quads = _stats.geometry = _stats.triangles = 0;
        // Sweeping walks the whole cache, so it runs on every 120th frame only; a dropped
        // texture's device copy may linger until then.
        if (_stats.frames % 120 == 0) SweepTextures();
        SetClip(std::nullopt);
        Clear(clear);
    }

    void Clear(Color color) override {
        SDL_SetRenderDrawColor(_renderer, Byte(color.r), Byte(color.g), Byte(color.b),
                               Byte(color.a));
        SDL_RenderClear(_renderer);
    }

    void DrawTexture(const Texture& texture, RectInt source, const ScreenQuad& quad,
                     Color tint) override {
        // Returning before Upload means an invisible picture costs no device texture and is not
        // counted as a quad.
        if (tint.a <= 0 || quad.size.x == 0 || quad.size.y == 0) return;
        SDL_Texture* tex = Upload(texture);
        if (!tex) return;
        // SDL keeps these values on the texture between draws, so every draw sets them; otherwise
        // the previous tint would carry over.
        SDL_SetTextureColorMod(tex, Byte(tint.r), Byte(tint.g), Byte(tint.b));
        SDL_SetTextureAlphaMod(tex, Byte(tint.a));
        SDL_Rect src{source.x, source.y, source.width, source.height};
        // A negative size mirrors the picture, and an explicit flip on the same axis cancels it:
        // flipX with a width of -20 draws unflipped at width 20.
        bool flipX = quad.flipX != (quad.size.x < 0);
        bool flipY = quad.flipY != (quad.size.y < 0);
        float w = std::fabs(quad.size.x), h = std::fabs(quad.size.y);
        // SDL wants the top-left corner with y down. On a screen 1280 high, a centre at y 1000 and
        // a height of 100 give a top of 1280 - 1000 - 50 = 230.
        SDL_FRect dst{quad.center.x - w / 2, (_height - quad.center.y) - h / 2, w, h};
        // fmod keeps the sign, so -30 stays -30 and becomes 330 below. An angle within a
        // thousandth of a degree of 0 or 360 counts as upright and takes the plain copy.
        float angle = std::fmod(quad.angle, 360.f);
        if (angle < 0) angle += 360.f;
        ++_stats.quads;
        if (!flipX && !flipY && (angle < 1e-3f || angle > 360.f - 1e-3f)) {
            SDL_RenderCopyF(_renderer, tex, &src, &dst);
            return;
        }
        // The null centre in the call makes SDL turn the picture about the middle of dst, which is
        // quad.center.
        int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        // SDL turns clockwise on a y-down screen; ours is counter-clockwise on a y-up one.
        SDL_RenderCopyExF(_renderer, tex, &src, &dst, -angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }

    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override {
        if (vertices.empty()) return;
        // When the upload fails, tex is null and the triangles are still drawn, in their vertex
        // colours alone.
        SDL_Texture* tex = texture ? Upload(*texture) : nullptr;
        if (tex) {
            // Clears the tint a DrawTexture call may have left on this texture; here colour comes
            // from the vertices.
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
        }
        // The buffer is a member so that its memory is reused from call to call.
        _scratch.resize(vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i) {
            const Vertex& v = vertices[i];
            _scratch[i].position = {v.position.x, _height - v.position.y};
            _scratch[i].color = {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b),
                                 Byte(v.color.a)};
            _scratch[i].tex_coord = {v.uv.x, v.uv.y};
        }
        ++_stats.geometry;
        // Without indices, every three vertices in a row form a triangle, so 6 vertices count as
        // 2. A quad of 4 vertices with 6 indices also counts as 2.
        _stats.triangles +=
            static_cast<int64_t>(indices.empty() ? vertices.size() / 3 : indices.size() / 3);
        SDL_RenderGeometry(_renderer, tex, _scratch.data(), static_cast<int>(_scratch.size()),
                           indices.empty() ? nullptr : indices.data(),
                           static_cast<int>(indices.size()));
    }

    void FillRect(Rect rect, Color color) override {
        if (color.a <= 0) return;
        SDL_SetRenderDrawColor(_renderer, Byte(color.r), Byte(color.g), Byte(color.b),
                               Byte(color.a));
        // The rectangle's y is its bottom edge, and SDL wants the top: on a screen 1280 high, y
        // 100 with height 50 gives 1280 - 100 - 50 = 1130.
        SDL_FRect r{rect.x, _height - rect.y - rect.height, rect.width, rect.height};
        SDL_RenderFillRectF(_renderer, &r);
    }

    void SetClip(std::optional<Rect> clip) override {
        // The request is kept unrounded, so Clip returns exactly what was set and WindowBackend
        // can apply it again after presenting.
        _clip = clip;
        if (!clip) {
            SDL_RenderSetClipRect(_renderer, nullptr);
            return;
        }
        using render_internal::ClampToInt;
        // Rounding goes outward, so partly covered pixels stay visible: x 10.4 with width 5.2
        // spans 10 to 16. The limits reach one pixel past the screen on either side, and using x0
        // as the lower limit of x1 keeps a negative width from turning the rectangle inside out.
        int x0 = ClampToInt(std::floor(clip->x), -1, _width + 1);
        int x1 = ClampToInt(std::ceil(clip->x + clip->width), x0, _width + 1);
        // The vertical edges swap with the axis: on a screen 1280 high, y 100 with height 50 gives
        // top 1130 and bottom 1180.
        int top = ClampToInt(std::floor(_height - clip->y - clip->height), -1, _height + 1);
        int bottom = ClampToInt(std::ceil(_height - clip->y), top, _height + 1);
        // SDL reads an empty clip rectangle as "no clip"; keep it empty with one off-screen
        // pixel instead.
        SDL_Rect r{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
        if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
        SDL_RenderSetClipRect(_renderer, &r);
    }
    std::optional<Rect> Clip() const override { return _clip; }

    std::optional<Image> ReadPixels() override {
        Image out(_width, _height);
        // SDL reads from whatever target is bound, so the frame has to be bound first.
        BindFrame();
        // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any byte order. The
        // pitch of four bytes per pixel leaves no gap between rows.
        int rc = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                      out.MutablePixels().data(), _width * 4);
        if (rc != 0) {
            EngineLog::Error(std::string("cannot read the frame: ") + SDL_GetError());
            return std::nullopt;
        }
        return out;
    }

  protected:
    // Makes the frame the renderer's target again (window face: the target texture).
    virtual void BindFrame() {}

    // Device textures go before their renderer.
    void ReleaseTextures() {
        for (auto& [id, entry] : _textures)
            SDL_DestroyTexture(entry.texture);
        _textures.clear();
    }

    // Returns the device copy of a texture, bringing it up to date first. A matching version
    // returns the cached copy, a new version of the same size overwrites its pixels, and a new
    // size replaces it. The result is null for an empty texture or a failed creation. The cache
    // owns the pointer, so callers must not destroy it or keep it past the draw.
    SDL_Texture* Upload(const Texture& texture) {
        if (texture.Width() <= 0 || texture.Height() <= 0) return nullptr;
        auto it = _textures.find(texture.Id());
        if (it != _textures.end() && it->second.version == texture.Version())
            return it->second.texture;
        // An SDL texture cannot be resized, so the old one is destroyed and the lookup result
        // reset, which sends the code into the creation branch below.
        if (it != _textures.end() &&
            (it->second.width != texture.Width() || it->second.height != texture.Height())) {
            SDL_DestroyTexture(it->second.texture);
            _textures.erase(it);
            it = _textures.end();
        }
        if (it == _textures.end()) {
            SDL_Texture* tex =
                SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                  texture.Width(), texture.Height());
            if (!tex) {
                EngineLog::Error(std::string("cannot create a texture: ") + SDL_GetError());
                return nullptr;
            }
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            // The weak pointer lets SweepTextures see when the last holder is gone without the
            // cache itself keeping the picture alive. The version is only a placeholder until the
            // pixels are uploaded below.
            Entry entry{tex, 0, texture.Width(), texture.Height(), texture.weak_from_this()};
            it = _textures.emplace(texture.Id(), entry).first;
        }
        Entry& entry = it->second;
        const Image& img = texture.Pixels();
        _upload.resize(img.Pixels().size());
        const Color32* src = img.Pixels().data();
        // ARGB8888 describes a packed 32-bit value, so shifting gives the right result on any byte
        // order: opaque red becomes 0xFFFF0000.
        for (size_t i = 0; i < _upload.size(); ++i)
            _upload[i] = (uint32_t{src[i].a} << 24) | (uint32_t{src[i].r} << 16) |
                         (uint32_t{src[i].g} << 8) | src[i].b;
        SDL_UpdateTexture(entry.texture, nullptr, _upload.data(), img.Width() * 4);
        // Runs only on an upload, so the scale mode follows the texture's version just as the
        // pixels do.
        SDL_SetTextureScaleMode(entry.texture, texture.Filter() == FilterMode::Nearest
                                                   ? SDL_ScaleModeNearest
                                                   : SDL_ScaleModeLinear);
        entry.version = texture.Version();
        entry.owner = texture.weak_from_this();
        ++_stats.uploads;
        _stats.liveTextures = static_cast<int64_t>(_textures.size());
        return entry.texture;
    }

    // Frees the device copies of textures nobody holds any more.
    void SweepTextures() {
        for (auto it = _textures.begin(); it != _textures.end();) {
            if (it->second.owner.expired()) {
                SDL_DestroyTexture(it->second.texture);
                // erase returns the next element, so the iterator is advanced by hand only when
                // nothing was removed.
                it = _textures.erase(it);
            } else {
                ++it;
            }
        }
        _stats.liveTextures = static_cast<int64_t>(_textures.size());
    }

    struct Entry {
        SDL_Texture* texture;
        // The texture version last uploaded; Upload compares it to tell whether the device copy is
        // out of date.
        uint32_t version;
        int width, height;
        std::weak_ptr<const Texture> owner;
    };
    SDL_Renderer* _renderer;
    int _width, _height;
    std::optional<Rect> _clip;
    std::unordered_map<uint64_t, Entry> _textures;
    std::vector<SDL_Vertex> _scratch;
    std::vector<uint32_t> _upload;
};

// SDL calls a watch as each event arrives, so a close request is noticed even if nobody reads the
// queue. The return value of a watch is ignored.
int SDLCALL WatchWindowEvents(void* /*user*/, SDL_Event* event) {
    bool close = event->type == SDL_QUIT ||
                 (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_CLOSE);
    if (close && Engine::HasCurrent()) Engine::Current().RequestQuit();
    return 0;
}

// The window itself, shared by both ways of drawing into it: the renderer, the letterbox the
// logical screen is shown in, window events, and how presenting is paced.
class WindowHost {
  public:
    // Takes over the window, the renderer and the caller's start of the video subsystem; the
    // destructor gives up all three.
    WindowHost(SDL_Window* window, SDL_Renderer* renderer, int width, int height)
        : window(window), renderer(renderer), _width(width), _height(height) {
        SDL_AddEventWatch(WatchWindowEvents, this);
    }
    ~WindowHost() {
        // The watch goes first, with the same function and pointer it was added with, so closing
        // the window raises no more calls. The renderer then goes before the window it draws into.
        SDL_DelEventWatch(WatchWindowEvents, this);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // A copy would destroy the same window and renderer a second time.
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Window events reach the engine through the watch; pumping keeps the window alive even
    // when no input system drains the queue, which is then kept from overflowing.
    void Pump() {
        SDL_PumpEvents();
        // Peeking with a null buffer only counts the waiting events. Above 4096 the whole queue is
        // thrown away, which does not lose a close request because the watch has already seen it.
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 4096)
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // Shows `frame` (the logical screen) letterboxed in black.
    void Show(SDL_Texture* frame) {
        // A null target means the window itself. The renderer is left aimed there, so a caller
        // that draws into a texture must bind it again.
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        // Clearing the whole output paints the black bars; the copy then covers only the
        // letterbox.
        SDL_RenderClear(renderer);
        SDL_Rect box = Letterbox();
        SDL_RenderCopy(renderer, frame, nullptr, &box);
        SDL_RenderPresent(renderer);
    }

    // Turns a window point into logical screen pixels with y up. For a 720 x 1280 screen in a 400
    // x 640 window with 800 x 1280 output pixels, the point (200, 320) becomes output pixel (400,
    // 640). The letterbox starts at x 40 with scale 1, so the result is (360, 640). Points on the
    // black bars are not clamped and come out beyond the screen's edges.
    Vec2 WindowToScreen(Vec2 p) const {
        // Window points to output pixels (they differ on high-density displays).
        int ww = 1, wh = 1, ow = 1, oh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        // The lower limit of 1 avoids dividing by zero when the reported window size is zero.
        float px = p.x * ow / std::max(1, ww), py = p.y * oh / std::max(1, wh);
        SDL_Rect box = Letterbox();
        float sx = (px - box.x) * _width / std::max(1, box.w);
        float sy = (py - box.y) * _height / std::max(1, box.h);
        return {sx, _height - sy};
    }
    Vec2 WindowSize() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }
    void SetTitle(const std::string& title) { SDL_SetWindowTitle(window, title.c_str()); }

    PresentMode Presentation() const {
        PresentMode mode;
        SDL_RendererInfo info{};
        // Asks the renderer what it really does, since CreateWindow may have fallen back to one
        // without vsync.
        mode.vsync =
            SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
        SDL_DisplayMode display{};
        // Looked up on each call, so a window moved to another display reports that display's
        // rate. On failure the refresh rate keeps its default.
        const int index = SDL_GetWindowDisplayIndex(window);
        if (index >= 0 && SDL_GetCurrentDisplayMode(index, &display) == 0)
            mode.refreshRate = display.refresh_rate;
        return mode;
    }

    std::string RendererName() const {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name) return info.name;
        return "unknown";
    }

    SDL_Window* const window;
    SDL_Renderer* const renderer;

  private:
    // The largest rectangle of the screen's aspect centred in the window's output.
    SDL_Rect Letterbox() const {
        int ow = 1, oh = 1;
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        // The smaller ratio makes both sides fit. A 720 x 1280 screen in 1920 x 1080 output scales
        // by 0.84375, giving a box 608 wide and 1080 high that starts at x 656.
        double scale =
            std::min(static_cast<double>(ow) / _width, static_cast<double>(oh) / _height);
        // At least one pixel, so a tiny window still gives a box that is not empty.
        int w = std::max(1, static_cast<int>(std::lround(_width * scale)));
        int h = std::max(1, static_cast<int>(std::lround(_height * scale)));
        return {(ow - w) / 2, (oh - h) / 2, w, h};
    }

    int _width, _height;
};

// Draws with the device: every picture is a device texture, the frame a target texture that
// presenting copies into the window.
class WindowBackend : public SdlBackend {
  public:
    // The base class is initialised before the members, so host->renderer is read before the host
    // is moved into _host.
    WindowBackend(std::unique_ptr<WindowHost> host, SDL_Texture* target, int width, int height)
        : SdlBackend(host->renderer, width, height), _host(std::move(host)), _target(target) {
        SDL_SetRenderTarget(_renderer, _target);
    }
    ~WindowBackend() override {
        // Both kinds of texture must go while _host still holds the renderer; members are
        // destroyed only after this body ends.
        ReleaseTextures();
        SDL_DestroyTexture(_target);
    }

    bool IsWindowed() const override { return true; }

    void BeginFrame(Color clear) override {
        _host->Pump();
        // The target is bound before the base class clears, so the clear lands in the frame and
        // not in the window.
        BindFrame();
        SdlBackend::BeginFrame(clear);
    }

    void Present() override {
        _host->Show(_target);
        // Show has left the renderer on the window without a clip. Binding the target and applying
        // the stored clip again lets drawing or ReadPixels continue as if nothing had been
        // presented.
        BindFrame();
        SetClip(_clip);
    }

    Vec2 WindowToScreen(Vec2 p) const override { return _host->WindowToScreen(p); }
    Vec2 WindowSize() const override { return _host->WindowSize(); }
    void SetTitle(const std::string& title) override { _host->SetTitle(title); }
    PresentMode Presentation() const override { return _host->Presentation(); }

  protected:
    void BindFrame() override {
        if (SDL_GetRenderTarget(_renderer) != _target) SDL_SetRenderTarget(_renderer, _target);
    }

  private:
    std::unique_ptr<WindowHost> _host;
    SDL_Texture* _target;
};

// Draws with the CPU rasterizer of the offscreen face and shows each finished frame as one
// streamed texture. Used where the device draws in software anyway (SDL's software renderer,
// a software OpenGL): there every tinted, scaled or rotated copy costs far more than in the
// rasterizer, and a software OpenGL spreads that cost over several cores.
class PresentedBackend : public RenderBackend {
  public:
    PresentedBackend(std::unique_ptr<WindowHost> host, std::unique_ptr<RenderBackend> canvas,
                     SDL_Texture* frame)
        : _host(std::move(host)), _canvas(std::move(canvas)), _frame(frame) {}
    // Runs while _host is still alive, so the texture goes before its renderer.
    ~PresentedBackend() override { SDL_DestroyTexture(_frame); }

    int Width() const override { return _canvas->Width(); }
    int Height() const override { return _canvas->Height(); }
    bool IsWindowed() const override { return true; }
    std::string DeviceName() const override {
        return _canvas->DeviceName() + " (shown by " + _host->RendererName() + ")";
    }

    void BeginFrame(Color clear) override {
        _host->Pump();
        _canvas->BeginFrame(clear);
        // Drawing calls are counted by the canvas, so its statistics are copied here and again in
        // Present to bring this backend's own up to date.
        _stats = _canvas->Stats();
    }
    void Clear(Color color) override { _canvas->Clear(color); }
    void DrawTexture(const Texture& texture, RectInt source, const ScreenQuad& quad,
                     Color tint) override {
        _canvas->DrawTexture(texture, source, quad, tint);
    }
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override {
        _canvas->DrawGeometry(texture, vertices, indices);
    }
    void FillRect(Rect rect, Color color) override { _canvas->FillRect(rect, color); }
    void SetClip(std::optional<Rect> clip) override { _canvas->SetClip(clip); }
    std::optional<Rect> Clip() const override { return _canvas->Clip(); }

    void Present() override {
        _canvas->Present();
        _stats = _canvas->Stats();
        // When the canvas gives no pixels, the texture keeps its earlier content and the window
        // shows that again.
        if (std::optional<Image> pixels = _canvas->ReadPixels())
            SDL_UpdateTexture(_frame, nullptr, pixels->Pixels().data(), pixels->Width() * 4);
        _host->Show(_frame);
    }
    // Reads the canvas directly, so the pixels are at logical size, without letterbox or scaling.
    std::optional<Image> ReadPixels() override { return _canvas->ReadPixels(); }

    Vec2 WindowToScreen(Vec2 p) const override { return _host->WindowToScreen(p); }
    Vec2 WindowSize() const override { return _host->WindowSize(); }
    void SetTitle(const std::string& title) override { _host->SetTitle(title); }
    PresentMode Presentation() const override { return _host->Presentation(); }

  private:
    std::unique_ptr<WindowHost> _host;
    std::unique_ptr<RenderBackend> _canvas;
    SDL_Texture* _frame;
};

// True when the renderer draws on the CPU: SDL's own software renderer, or OpenGL served by
// a software rasterizer (Mesa's llvmpipe, softpipe or swrast).
bool DrawsInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // A renderer that cannot describe itself counts as software, which leads to the path that
    // needs only a streamed texture from it.
    if (SDL_GetRendererInfo(renderer, &info) != 0) return true;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    const std::string name = info.name ? info.name : "";
    // Tests the start of the name, so both "opengl" and "opengles2" go on to the check below;
    // other device renderers are taken as hardware.
    if (name.rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    // Fetched through SDL at run time, so the program need not link to OpenGL. The call needs a
    // current context, which SDL's OpenGL renderer has created by now.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    if (!text) return false;
    std::string device(reinterpret_cast<const char*>(text));
    // Lower case makes the search below ignore spelling. The unsigned char parameter matters
    // because tolower is undefined for negative values.
    std::transform(device.begin(), device.end(), device.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software"})
        if (device.find(soft) != std::string::npos) return true;
    return false;
}

} // namespace

// Until the WindowHost exists, each failure must undo the earlier steps by hand; afterwards,
// destroying the host does it. A null result makes the render system draw offscreen instead.
std::unique_ptr<RenderBackend> RenderBackend::CreateWindow(const WindowConfig& config) {
    if (config.screenWidth <= 0 || config.screenHeight <= 0) {
        EngineLog::Error("window screen size must be positive");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        EngineLog::Error(std::string("cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Rect display{0, 0, config.screenWidth, config.screenHeight};
    // The bounds leave out areas such as a taskbar. If they cannot be read, the logical screen
    // size stands in for the display.
    if (SDL_GetDisplayUsableBounds(0, &display) != 0)
        display = {0, 0, config.screenWidth, config.screenHeight};
    // Height is chosen first and width follows the screen's aspect. With a display 1040 high, a
    // fraction of 0.75 and a 720 x 1280 screen, h is 780 and w is 438.
    int h = std::max(64, static_cast<int>(display.h * config.displayFraction));
    int w = std::max(36, h * config.screenWidth / config.screenHeight);
    // For a screen too wide for the display, width leads instead. A 1280 x 720 screen on a 1080 x
    // 1920 display at 0.75 first gets w 2560, then 810 x 455.
    if (w > display.w && display.w > 0) {
        w = static_cast<int>(display.w * config.displayFraction);
        h = w * config.screenHeight / config.screenWidth;
    }
    SDL_Window* window =
        SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        EngineLog::Error(std::string("cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    const Uint32 vsync = config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = SDL_CreateRenderer(
        window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
    if (!renderer) {
        EngineLog::Warning(std::string("no accelerated renderer, using software: ") +
                           SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | vsync);
    }
    // The last attempt gives up vsync too, since a software renderer may be refused because of it.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        EngineLog::Error(std::string("cannot create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    auto host =
        std::make_unique<WindowHost>(window, renderer, config.screenWidth, config.screenHeight);
    if (DrawsInSoftware(renderer)) {
        auto canvas = CreateOffscreen(config.screenWidth, config.screenHeight);
        // The rasterizer's frame is read as RGBA bytes; its alpha is not the window's business.
        SDL_Texture* frame = canvas ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                                        SDL_TEXTUREACCESS_STREAMING,
                                                        config.screenWidth, config.screenHeight)
                                    : nullptr;
        // The host is moved only on success. If the canvas or the texture is missing, the code
        // goes on to the target texture path with the same window.
        if (frame) {
            // Without blending, the frame replaces the black behind it; otherwise pixels with low
            // alpha would appear darkened.
            SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(frame, SDL_ScaleModeLinear);
            EngineLog::Info("the window draws in software: frames are drawn by the rasterizer "
                            "and shown by " +
                            host->RendererName());
            return std::make_unique<PresentedBackend>(std::move(host), std::move(canvas), frame);
        }
        EngineLog::Warning(std::string("cannot stream frames to the window: ") + SDL_GetError());
    }
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                          config.screenWidth, config.screenHeight);
    if (!target) {
        EngineLog::Error(std::string("cannot create the frame texture: ") + SDL_GetError());
        return nullptr; // the host closes the window
    }
    // The letterbox rarely matches the logical size exactly, so the frame is smoothed when it is
    // scaled.
    SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
    return std::make_unique<WindowBackend>(std::move(host), target, config.screenWidth,
                                           config.screenHeight);
}

// Works for any backend through its ReadPixels. A failed read gives false without trying to write
// a file.
bool RenderBackend::SaveFramePNG(const std::string& path) {
    auto frame = ReadPixels();
    return frame && frame->SavePNG(path);
}

} // namespace engine
