#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderInternal.h"
#include "engine/render/SoftwareRaster.h"
#include "engine/render/SoftwareTextures.h"

// The offscreen face: a CPU rasterizer over a 32-bit frame. SDL's software renderer takes a slow
// generic path as soon as a copy is tinted or faded, and most of what a game draws is, so this
// face draws itself (SoftwareRaster) from its own copies of the textures (SoftwareTextures).
namespace engine {
namespace {

using render_internal::ClampToInt;
using software::Over;
using software::Pack;
using software::Surface;
using software::Tint;

// Whether every pixel of a row replaces what it is blended over: alpha 255, or 254, which leaves
// a 256th of the pixel under it, nothing in eight bits (a translucent star blended into an opaque
// sky comes out so).
bool Replaces(const uint32_t* pixels, size_t n) {
    uint32_t low = 0xFFu;
    for (size_t i = 0; i < n; ++i)
        low = std::min(low, pixels[i] >> 24);
    return low >= 254;
}

class SoftwareBackend : public RenderBackend {
  public:
    SoftwareBackend(int width, int height)
        : _width(width), _height(height), _frame(static_cast<size_t>(width) * height, 0) {}

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    bool IsWindowed() const override { return false; }
    std::string DeviceName() const override { return "software"; }

    void BeginFrame(Color clear) override {
        ++_stats.frames;
        _stats.quads = _stats.geometry = _stats.triangles = 0;
        if (_stats.frames % 120 == 0) _textures.Sweep(_stats);
        // A backdrop copy no frame drew for a second goes (another scene, another screen).
        if (!_base.pixels.empty() && _stats.frames - _baseUsed > 60) _base = Surface{};
        SetClip(std::nullopt);
        _drawn = _framesRead;
        Clear(clear);
    }

    // The clear waits for the first drawing: a picture that covers the screen with opaque
    // pixels (a backdrop) then fills only what it leaves.
    void Clear(Color c) override {
        using software::Byte;
        _clearColor = Pack(Byte(c.a), Byte(c.r), Byte(c.g), Byte(c.b));
        _clearPending = true;
    }

    void DrawTexture(const Texture& texture, RectInt source, const ScreenQuad& quad,
                     Color tint) override;
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override;

    void FillRect(Rect rect, Color color) override {
        if (color.a <= 0 || !_drawn) return;
        Settle();
        uint32_t c = Tint(color).Apply(0xFFFFFFFFu);
        int x0 = ClampToInt(std::ceil(rect.x - 0.5f), _clip.x0, _clip.x1);
        int x1 = ClampToInt(std::ceil(rect.x + rect.width - 0.5f), _clip.x0, _clip.x1);
        int y0 = ClampToInt(std::ceil(_height - rect.y - rect.height - 0.5f), _clip.y0, _clip.y1);
        int y1 = ClampToInt(std::ceil(_height - rect.y - 0.5f), _clip.y0, _clip.y1);
        if (x1 <= x0) return;
        for (int y = y0; y < y1; ++y)
            software::FillRow(&_frame[static_cast<size_t>(y) * _width] + x0, x1 - x0, c);
    }

    void SetClip(std::optional<Rect> clip) override {
        _clipRect = clip;
        _clip = {0, 0, _width, _height};
        if (!clip) return;
        _clip.x0 = ClampToInt(std::floor(clip->x), 0, _width);
        _clip.x1 = ClampToInt(std::ceil(clip->x + clip->width), _clip.x0, _width);
        _clip.y0 = ClampToInt(std::floor(_height - clip->y - clip->height), 0, _height);
        _clip.y1 = ClampToInt(std::ceil(_height - clip->y), _clip.y0, _height);
    }
    std::optional<Rect> Clip() const override { return _clipRect; }

    void Present() override {}

    void SetFramesRead(bool read) override { _framesRead = read; }
    bool FrameDrawn() const override { return _drawn; }

    std::optional<Image> ReadPixels() override {
        if (!_drawn) {
            // Its pixels are whatever an earlier frame left: never hand those out as this one.
            EngineLog::Error("the frame was not drawn (nothing was to read it); no pixels to read");
            return std::nullopt;
        }
        Settle();
        Image out(_width, _height);
        Color32* dst = out.MutablePixels().data();
        for (size_t i = 0; i < _frame.size(); ++i) {
            uint32_t p = _frame[i];
            dst[i] = {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                      static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 24)};
        }
        return out;
    }

    Vec2 WindowToScreen(Vec2 p) const override { return {p.x, _height - p.y}; }
    Vec2 WindowSize() const override {
        return {static_cast<float>(_width), static_cast<float>(_height)};
    }

  private:
    software::Target DrawTarget() { return {_frame.data(), _width, _height, _clip}; }
    void Settle() {
        if (!_clearPending) return;
        std::fill(_frame.begin(), _frame.end(), _clearColor);
        _clearPending = false;
    }
    // An opaque one-to-one copy as the frame's first drawing: the clear fills only the pixels
    // it did not copy. `texture`: the one whose own pixels `tex` holds, or null for a tinted copy.
    bool CopyOverClear(const Texture* texture, const Surface& tex, RectInt region,
                       const software::QuadPlan& plan, Tint tint);
    // Whether the texels a one-to-one draw copies all replace what is under them: the whole
    // texture opaque, or the part its box shows (a backdrop wider than the screen may be clear
    // off it).
    bool ShownOpaque(const Texture& texture, const Surface& tex, RectInt region,
                     const software::QuadPlan& plan);
    // A scaled draw as big as most of the frame as its first drawing (a backdrop), resampled
    // into a copy of its own rather than one of the shared budget, which it would crowd out;
    // `blitTint` is applied while blending it. False for a smaller draw.
    bool PlaceBase(const software::ResampleKey& key, const Surface& tex, RectInt region,
                   const software::QuadPlan& plan, Tint sampled, const Tint* blitTint);
    // An opaque box of pixels placed at (x, y) as the frame's first drawing, the clear around it.
    void PlaceOverClear(const Surface& box, int x, int y);

    int _width, _height;
    std::vector<uint32_t> _frame; // premultiplied
    software::ClipBox _clip{0, 0, 0, 0};
    std::optional<Rect> _clipRect;
    software::TextureCache _textures;
    uint32_t _clearColor = 0;
    bool _clearPending = false;
    bool _framesRead = true;   // frames begun from now on are drawn
    bool _drawn = true;        // the frame begun last is drawn
    std::vector<int> _written; // per row, the pixels a copy over the clear wrote
    // The last part of a texture ShownOpaque scanned: its texture, version and texels, and the
    // answer (the same backdrop asks every frame).
    struct ShownPart {
        uint64_t id = 0;
        uint32_t version = 0;
        RectInt texels{};
        bool opaque = false;
    } _shown;
    Surface _base;                            // PlaceBase's copy, made for `_baseKey`
    software::ResampleKey _baseKey, _seenKey; // and the last asked for
    int64_t _baseUsed = 0;                    // the frame that last drew it
    bool _baseReplaces = false;               // every pixel of it replaces what is under it
};

bool SoftwareBackend::PlaceBase(const software::ResampleKey& key, const Surface& tex,
                                RectInt region, const software::QuadPlan& plan, Tint sampled,
                                const Tint* blitTint) {
    const size_t texels = static_cast<size_t>(plan.Width()) * plan.Height();
    if (2 * texels < _frame.size()) return false;
    if (_base.pixels.empty() || !(_baseKey == key)) {
        // Made on the second frame running that asks: one that moves every frame (a drifting
        // picture) is drawn straight, a copy would only cost more.
        if (!(_seenKey == key)) {
            _seenKey = key;
            return false;
        }
        _base.width = plan.Width();
        _base.height = plan.Height();
        _base.Forget();
        _base.pixels.assign(texels, 0);
        software::RunQuad(DrawTarget(), tex, region, plan, sampled, _base.pixels.data());
        _baseKey = key;
        _baseReplaces = Replaces(_base.pixels.data(), _base.pixels.size());
    }
    _baseUsed = _stats.frames;
    if (!blitTint && _baseReplaces) {
        PlaceOverClear(_base, plan.bx0, plan.by0);
        return true;
    }
    Settle();
    if (blitTint)
        software::BlitSurfaceTinted(DrawTarget(), _base, plan.bx0, plan.by0, *blitTint);
    else
        software::BlitSurface(DrawTarget(), _base, plan.bx0, plan.by0);
    return true;
}

bool SoftwareBackend::ShownOpaque(const Texture& texture, const Surface& tex, RectInt region,
                                  const software::QuadPlan& plan) {
    if (software::Opaque(tex)) return true;
    // The region coordinates at the box's corner pixels, widened by a texel for rounding.
    float u[2] = {1e30f, -1e30f}, v[2] = {1e30f, -1e30f};
    for (int x : {plan.bx0, plan.bx1 - 1})
        for (int y : {plan.by0, plan.by1 - 1}) {
            const float px = x + 0.5f, py = _height - y - 0.5f;
            const float pu = plan.u0 + px * plan.dudx + py * plan.dudy;
            const float pv = plan.v0 + px * plan.dvdx + py * plan.dvdy;
            u[0] = std::min(u[0], pu), u[1] = std::max(u[1], pu);
            v[0] = std::min(v[0], pv), v[1] = std::max(v[1], pv);
        }
    const int c0 = ClampToInt(std::floor(u[0]) - 1, 0, region.width);
    const int c1 = ClampToInt(std::floor(u[1]) + 2, c0, region.width);
    const int r0 = ClampToInt(std::floor(v[0]) - 1, 0, region.height);
    const int r1 = ClampToInt(std::floor(v[1]) + 2, r0, region.height);
    const RectInt part{region.x + c0, region.y + r0, c1 - c0, r1 - r0};
    if (_shown.id == texture.Id() && _shown.version == texture.Version() &&
        _shown.texels.x == part.x && _shown.texels.y == part.y &&
        _shown.texels.width == part.width && _shown.texels.height == part.height)
        return _shown.opaque;
    bool replaces = true;
    for (int y = part.y; y < part.y + part.height && replaces; ++y)
        replaces = Replaces(&tex.pixels[static_cast<size_t>(y) * tex.width + part.x],
                            static_cast<size_t>(part.width));
    _shown = {texture.Id(), texture.Version(), part, replaces};
    return _shown.opaque;
}

bool SoftwareBackend::CopyOverClear(const Texture* texture, const Surface& tex, RectInt region,
                                    const software::QuadPlan& plan, Tint tint) {
    if (!plan.oneToOne || !tint.identity || plan.dudx <= 0 ||
        !(texture ? ShownOpaque(*texture, tex, region, plan) : software::Opaque(tex)))
        return false;
    _written.assign(static_cast<size_t>(_height) * 2, 0);
    software::RunQuad(DrawTarget(), tex, region, plan, tint, nullptr, _written.data());
    for (int y = 0; y < _height; ++y) {
        uint32_t* row = &_frame[static_cast<size_t>(y) * _width];
        const int from = _written[2 * y], to = _written[2 * y + 1];
        std::fill(row, row + from, _clearColor);
        std::fill(row + to, row + _width, _clearColor);
    }
    _clearPending = false;
    return true;
}

void SoftwareBackend::PlaceOverClear(const Surface& box, int x, int y) {
    for (int row = 0; row < _height; ++row) {
        uint32_t* out = &_frame[static_cast<size_t>(row) * _width];
        if (row < y || row >= y + box.height) {
            std::fill(out, out + _width, _clearColor);
            continue;
        }
        const uint32_t* in = &box.pixels[static_cast<size_t>(row - y) * box.width];
        std::fill(out, out + x, _clearColor);
        std::copy(in, in + box.width, out + x);
        std::fill(out + x + box.width, out + _width, _clearColor);
    }
    _clearPending = false;
}

void SoftwareBackend::DrawTexture(const Texture& texture, RectInt src, const ScreenQuad& quad,
                                  Color tintColor) {
    if (!(tintColor.a > 0)) return;
    const float values[5] = {quad.center.x, quad.center.y, quad.size.x, quad.size.y, quad.angle};
    for (float v : values)
        if (!std::isfinite(v)) return;
    // Under a thousandth of a pixel nothing shows (and the texture steps would be huge).
    if (std::fabs(quad.size.x) < 1e-3f || std::fabs(quad.size.y) < 1e-3f) return;
    const Surface* tex = _textures.Prepare(texture, _stats);
    if (!tex) return;
    // The region, clipped to the texture.
    int rx0 = std::clamp(src.x, 0, tex->width), ry0 = std::clamp(src.y, 0, tex->height);
    int rx1 = std::clamp(src.x + src.width, rx0, tex->width);
    int ry1 = std::clamp(src.y + src.height, ry0, tex->height);
    if (rx1 <= rx0 || ry1 <= ry0) return;
    ++_stats.quads;
    // An undrawn frame takes the texture in and counts the draw, and stops there: every way of
    // drawing below gives the same pixels, so skipping the copies it would have made changes no
    // frame drawn later.
    if (!_drawn) return;
    Tint tint(tintColor);
    const software::Target target = DrawTarget();
    const RectInt region{rx0, ry0, rx1 - rx0, ry1 - ry0};
    const bool nearest = texture.Filter() == FilterMode::Nearest;
    software::QuadPlan plan;
    if (!software::PlanQuad(target, region, quad, nearest, plan)) return;
    // A tint that stays the same from frame to frame is applied once to a copy, for draws one
    // to one only: tinting texels before sampling would round otherwise than tinting the
    // sample, and a draw must give the same pixels whether or not a copy exists yet.
    bool plain = true; // `tex` holds the texture's own pixels
    if (!tint.identity && plan.oneToOne) {
        if (const Surface* tinted = _textures.Tinted(texture, *tex, tint, _stats.frames)) {
            tex = tinted;
            tint = Tint(Color::White());
            plain = false;
        }
    }
    if (_clearPending) {
        if (CopyOverClear(plain ? &texture : nullptr, *tex, region, plan, tint)) return;
        // Tried on an empty clip, the fill below only says whether it takes this draw: it then
        // blends over the clear.
        const software::Target probe{_frame.data(), _width, _height, {0, 0, 0, 0}};
        if (software::FillUniformQuad(probe, *tex, region, quad, plan, tint)) Settle();
    }
    // A stretched one-colour region is a filled rectangle: no sampling at all.
    if (software::FillUniformQuad(target, *tex, region, quad, plan, tint)) return;
    if (!plan.oneToOne) {
        // Resampling the same draw again gives the same colours: keep them from the last time.
        software::ResampleKey key;
        key.id = texture.Id();
        key.version = texture.Version();
        key.targetHeight = _height;
        // A tint with no copy of its own (one that changes every frame, as in a fade) is left
        // out of the resampled copy and applied while blending it.
        const bool tintAtBlit = !tint.identity;
        const software::Tint sampled = tintAtBlit ? software::Tint(Color::White()) : tint;
        key.tint = software::TintCode(sampled);
        const int32_t r[4] = {rx0, ry0, rx1 - rx0, ry1 - ry0};
        std::copy(r, r + 4, key.region);
        const float q[5] = {quad.center.x, quad.center.y, quad.size.x, quad.size.y, quad.angle};
        for (int i = 0; i < 5; ++i)
            key.quad[i] = std::bit_cast<uint32_t>(q[i]);
        key.flags = (quad.flipX ? 1u : 0u) | (quad.flipY ? 2u : 0u) | (nearest ? 4u : 0u);
        // The box cut by the clip changes where each row's walk starts: part of the key.
        const int32_t box[4] = {plan.bx0, plan.by0, plan.bx1, plan.by1};
        std::copy(box, box + 4, key.box);
        if (_clearPending &&
            PlaceBase(key, *tex, region, plan, sampled, tintAtBlit ? &tint : nullptr))
            return;
        bool fresh = false;
        if (Surface* copy =
                _textures.Resampled(key, plan.Width(), plan.Height(), _stats.frames, fresh)) {
            if (fresh) software::RunQuad(target, *tex, region, plan, sampled, copy->pixels.data());
            // An opaque copy replaces what is under it: as the first drawing (a scaled
            // backdrop) it is placed, and the clear fills only what it leaves.
            if (_clearPending && !tintAtBlit && software::Opaque(*copy)) {
                PlaceOverClear(*copy, plan.bx0, plan.by0);
                return;
            }
            Settle();
            if (tintAtBlit)
                software::BlitSurfaceTinted(target, *copy, plan.bx0, plan.by0, tint);
            else
                software::BlitSurface(target, *copy, plan.bx0, plan.by0);
            return;
        }
    }
    Settle();
    software::RunQuad(target, *tex, region, plan, tint);
}

void SoftwareBackend::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                                   std::span<const int> indices) {
    if (vertices.empty()) return;
    const Surface* tex = texture ? _textures.Prepare(*texture, _stats) : nullptr;
    const bool nearest = texture && texture->Filter() == FilterMode::Nearest;
    ++_stats.geometry;
    const size_t n = indices.empty() ? vertices.size() / 3 : indices.size() / 3;
    _stats.triangles += static_cast<int64_t>(n);
    if (!_drawn) return;
    Settle();
    const software::Target target = DrawTarget();
    for (size_t t = 0; t < n; ++t) {
        size_t i0 = indices.empty() ? 3 * t : static_cast<size_t>(indices[3 * t]);
        size_t i1 = indices.empty() ? 3 * t + 1 : static_cast<size_t>(indices[3 * t + 1]);
        size_t i2 = indices.empty() ? 3 * t + 2 : static_cast<size_t>(indices[3 * t + 2]);
        if (i0 >= vertices.size() || i1 >= vertices.size() || i2 >= vertices.size()) continue;
        software::FillTriangle(target, vertices[i0], vertices[i1], vertices[i2], tex, nearest);
    }
}

} // namespace

std::unique_ptr<RenderBackend> RenderBackend::CreateOffscreen(int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        EngineLog::Error("offscreen screen size must be between 1 and 16384 pixels");
        return nullptr;
    }
    return std::make_unique<SoftwareBackend>(width, height);
}

} // namespace engine
