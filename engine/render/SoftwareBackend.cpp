#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderInternal.h"

// The offscreen face: a CPU rasterizer over a 32-bit frame. SDL's software renderer takes a slow
// generic path as soon as a copy is tinted or faded, and most of what a game draws is, so this
// face draws itself: quads with bilinear sampling, tint and alpha in one pass, and triangles by
// scanline with per-vertex colour. Blending is SDL's "blend" mode (source over, straight colour
// in the frame), so both faces produce the same pictures.
namespace engine {
namespace {

using render_internal::ClampToInt;

// Pixels are 0xAARRGGBB. Textures are kept premultiplied.
inline uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

inline uint32_t Byte(float v) {
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

// Every channel times k / 256 (k in 0..256).
inline uint32_t Scale(uint32_t c, uint32_t k) {
    uint32_t rb = ((c & 0x00FF00FFu) * k >> 8) & 0x00FF00FFu;
    uint32_t ag = (((c >> 8) & 0x00FF00FFu) * k) & 0xFF00FF00u;
    return rb | ag;
}

// a + (b - a) * f / 256 per channel (f in 0..256).
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t f) {
    uint32_t g = 256 - f;
    uint32_t rb = (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    uint32_t ag = (((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f) & 0xFF00FF00u;
    return rb | ag;
}

// Source over destination with a premultiplied source.
inline void Over(uint32_t& dst, uint32_t src) {
    uint32_t sa = src >> 24;
    if (sa == 0) return;
    if (sa == 255) {
        dst = src;
        return;
    }
    dst = src + Scale(dst, 256 - (sa + (sa >> 7)));
}

// Per-channel multiply of a premultiplied colour by a tint (factors 0..256).
struct Tint {
    uint32_t r, g, b, a;
    bool identity;
    explicit Tint(Color c) {
        float a01 = std::clamp(c.a, 0.f, 1.f);
        // Premultiplied: colour channels carry the tint's alpha too.
        r = static_cast<uint32_t>(std::lround(std::clamp(c.r, 0.f, 1.f) * a01 * 256));
        g = static_cast<uint32_t>(std::lround(std::clamp(c.g, 0.f, 1.f) * a01 * 256));
        b = static_cast<uint32_t>(std::lround(std::clamp(c.b, 0.f, 1.f) * a01 * 256));
        a = static_cast<uint32_t>(std::lround(a01 * 256));
        identity = r == 256 && g == 256 && b == 256 && a == 256;
    }
    uint32_t Apply(uint32_t c) const {
        if (identity) return c;
        return Pack(((c >> 24) * a) >> 8, (((c >> 16) & 0xFF) * r) >> 8,
                    (((c >> 8) & 0xFF) * g) >> 8, ((c & 0xFF) * b) >> 8);
    }
};

inline uint32_t To8(float v) {
    v = std::fmax(0.f, std::fmin(1.f, v)); // NaN becomes 0 or 1, never undefined

    return static_cast<uint32_t>(v * 255.f + 0.5f);
}

// A straight colour (0..1 floats) as a premultiplied pixel.
inline uint32_t Premultiplied(float r, float g, float b, float a) {
    a = std::fmax(0.f, std::fmin(1.f, a));
    return Pack(To8(a), To8(r * a), To8(g * a), To8(b * a));
}

struct Surface {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels; // premultiplied
    // Regions found to hold one colour (stretched nine-slice middles, flat pictures): key of
    // the region -> its colour, or kMixed.
    mutable std::unordered_map<uint64_t, uint64_t> uniform;
    // Per row, spans of one kind (see SpanKind), made on the first whole-texel copy.
    mutable std::vector<uint32_t> spans;    // (start << 8 | kind), in texel order
    mutable std::vector<uint32_t> rowSpans; // index of each row's first span; one extra at the end
};

enum SpanKind : uint32_t { kClear = 0, kOpaque = 1, kBlend = 2 };

void BuildSpans(const Surface& s) {
    s.spans.clear();
    s.rowSpans.assign(static_cast<size_t>(s.height) + 1, 0);
    for (int y = 0; y < s.height; ++y) {
        s.rowSpans[static_cast<size_t>(y)] = static_cast<uint32_t>(s.spans.size());
        const uint32_t* row = &s.pixels[static_cast<size_t>(y) * s.width];
        uint32_t last = 3;
        for (int x = 0; x < s.width; ++x) {
            uint32_t a = row[x] >> 24;
            uint32_t kind = a == 0 ? kClear : a == 255 ? kOpaque : kBlend;
            if (kind != last) s.spans.push_back(static_cast<uint32_t>(x) << 8 | kind);
            last = kind;
        }
    }
    s.rowSpans[static_cast<size_t>(s.height)] = static_cast<uint32_t>(s.spans.size());
}

// Whole-texel copy of texture row `ty`, texels [tu, tu + (xe - xs)) to pixels [xs, xe), by
// spans: clear ones are skipped, opaque ones copied in one go, the rest blended.
void CopySpans(uint32_t* __restrict out, int xs, int xe, const Surface& s, int ty, int tu) {
    if (s.rowSpans.empty()) BuildSpans(s);
    if (tu < 0) xs -= tu, tu = 0;
    xe = std::min(xe, xs + (s.width - tu));
    if (xs >= xe) return;
    const uint32_t* row = &s.pixels[static_cast<size_t>(ty) * s.width];
    const uint32_t first = s.rowSpans[static_cast<size_t>(ty)];
    const uint32_t end = s.rowSpans[static_cast<size_t>(ty) + 1];
    const int tEnd = tu + (xe - xs);
    for (uint32_t i = first; i < end; ++i) {
        int a = static_cast<int>(s.spans[i] >> 8);
        int b = i + 1 < end ? static_cast<int>(s.spans[i + 1] >> 8) : s.width;
        a = std::max(a, tu), b = std::min(b, tEnd);
        if (a >= b) continue;
        uint32_t kind = s.spans[i] & 0xFF;
        uint32_t* dst = out + xs + (a - tu);
        if (kind == kOpaque) {
            std::memcpy(dst, row + a, static_cast<size_t>(b - a) * 4);
        } else if (kind == kBlend) {
            for (int t = a; t < b; ++t, ++dst)
                Over(*dst, row[t]);
        }
    }
}

constexpr uint64_t kMixed = 1ull << 32;

// The single colour of a region, if it has one (cached per region).
std::optional<uint32_t> UniformColor(const Surface& s, int x0, int y0, int x1, int y1) {
    uint64_t key = (uint64_t(uint16_t(x0)) << 48) | (uint64_t(uint16_t(y0)) << 32) |
                   (uint64_t(uint16_t(x1)) << 16) | uint64_t(uint16_t(y1));
    auto it = s.uniform.find(key);
    if (it == s.uniform.end()) {
        uint32_t first = s.pixels[static_cast<size_t>(y0) * s.width + x0];
        uint64_t result = first;
        for (int y = y0; y < y1 && result != kMixed; ++y) {
            const uint32_t* row = &s.pixels[static_cast<size_t>(y) * s.width];
            for (int x = x0; x < x1; ++x)
                if (row[x] != first) {
                    result = kMixed;
                    break;
                }
        }
        it = s.uniform.emplace(key, result).first;
    }
    if (it->second == kMixed) return std::nullopt;
    return static_cast<uint32_t>(it->second);
}

template <bool Tinted> inline void Put(uint32_t& dst, uint32_t c, Tint tint) {
    if constexpr (Tinted) c = tint.Apply(c);
    Over(dst, c);
}

// The texels of a region (premultiplied) and its bounds in the texture.
struct Sampler {
    const uint32_t* texels;
    int stride, x0, y0, x1, y1;
};

constexpr float kFix = 65536.f;

// 16.16 fixed point in 64 bits: steps of very small quads cannot overflow.
inline int64_t ToFix(float v) {
    double d = std::floor(static_cast<double>(v) * kFix);
    return static_cast<int64_t>(std::clamp(d, -1e15, 1e15));
}

template <bool Tinted>
void CopyRow(uint32_t* __restrict out, int xs, int xe, const uint32_t* __restrict line, int tu,
             int step, int width, const Tint tint) {
    // Keep the walk inside the row so the loop needs no per-pixel bounds.
    if (step > 0) {
        if (tu < 0) xs -= tu, tu = 0;
        xe = std::min(xe, xs + (width - tu));
    } else {
        if (tu > width - 1) xs += tu - (width - 1), tu = width - 1;
        xe = std::min(xe, xs + tu + 1);
    }
    const uint32_t* src = line + tu;
    for (int x = xs; x < xe; ++x, src += step) {
        uint32_t c = *src;
        if ((c >> 24) == 0) continue;
        Put<Tinted>(out[x], c, tint);
    }
}

template <bool Tinted>
void NearestRow(uint32_t* __restrict out, int xs, int xe, float u, float v, float dudx, float dvdx,
                const Sampler s, const Tint tint) {
    int64_t fu = ToFix(u), fv = ToFix(v);
    const int64_t su = ToFix(dudx), sv = ToFix(dvdx);
    const int maxU = s.x1 - s.x0 - 1, maxV = s.y1 - s.y0 - 1;
    const size_t stride = static_cast<size_t>(s.stride);
    const uint32_t* __restrict base = s.texels + static_cast<size_t>(s.y0) * stride + s.x0;
    for (int x = xs; x < xe; ++x, fu += su, fv += sv) {
        int tu = static_cast<int>(std::clamp<int64_t>(fu >> 16, 0, maxU));
        int tv = static_cast<int>(std::clamp<int64_t>(fv >> 16, 0, maxV));
        uint32_t c = base[static_cast<size_t>(tv) * stride + tu];
        if ((c >> 24) == 0) continue;
        Put<Tinted>(out[x], c, tint);
    }
}

template <bool Tinted>
void BilinearRow(uint32_t* __restrict out, int xs, int xe, float u, float v, float dudx, float dvdx,
                 const Sampler s, const Tint tint) {
    // Sample positions sit half a texel off the texel centres.
    int64_t fu = ToFix(u - 0.5f), fv = ToFix(v - 0.5f);
    const int64_t su = ToFix(dudx), sv = ToFix(dvdx);
    const int w = s.x1 - s.x0, h = s.y1 - s.y0;
    const size_t stride = static_cast<size_t>(s.stride);
    const uint32_t* __restrict base = s.texels + static_cast<size_t>(s.y0) * stride + s.x0;
    for (int x = xs; x < xe; ++x, fu += su, fv += sv) {
        // Positions stay within a texel of the region (the span is clipped to it).
        int iu = static_cast<int>(fu >> 16), iv = static_cast<int>(fv >> 16);
        uint32_t t00, t10, t01, t11;
        if (static_cast<unsigned>(iu) < static_cast<unsigned>(w - 1) &&
            static_cast<unsigned>(iv) < static_cast<unsigned>(h - 1)) {
            const uint32_t* p = base + static_cast<size_t>(iv) * stride + iu;
            t00 = p[0], t10 = p[1], t01 = p[stride], t11 = p[stride + 1];
        } else {
            // On the region's rim: neighbours clamp to its edge.
            int u0 = std::clamp(iu, 0, w - 1), u1 = std::clamp(iu + 1, 0, w - 1);
            int v0 = std::clamp(iv, 0, h - 1), v1 = std::clamp(iv + 1, 0, h - 1);
            const uint32_t* r0 = base + static_cast<size_t>(v0) * stride;
            const uint32_t* r1 = base + static_cast<size_t>(v1) * stride;
            t00 = r0[u0], t10 = r0[u1], t01 = r1[u0], t11 = r1[u1];
        }
        uint32_t c = t00;
        // Inside a flat area (most of a shape, and everything around it) there is no mixing.
        if (((t00 ^ t10) | (t00 ^ t01) | (t00 ^ t11)) != 0) {
            uint32_t fx = (static_cast<uint32_t>(fu) >> 8) & 0xFF;
            uint32_t fy = (static_cast<uint32_t>(fv) >> 8) & 0xFF;
            c = Mix(Mix(t00, t10, fx), Mix(t01, t11, fx), fy);
        }
        if ((c >> 24) == 0) continue;
        Put<Tinted>(out[x], c, tint);
    }
}

struct ClipBox {
    int x0, y0, x1, y1; // rows counted from the top, exclusive ends
};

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
        if (_stats.frames % 120 == 0) Sweep();
        SetClip(std::nullopt);
        Clear(clear);
    }

    void Clear(Color c) override {
        std::fill(_frame.begin(), _frame.end(), Pack(Byte(c.a), Byte(c.r), Byte(c.g), Byte(c.b)));
    }

    void DrawTexture(const Texture& texture, RectInt source, const ScreenQuad& quad,
                     Color tint) override;
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override;

    void FillRect(Rect rect, Color color) override {
        if (color.a <= 0) return;
        uint32_t c = Tint(color).Apply(0xFFFFFFFFu);
        int x0 = ClampToInt(std::ceil(rect.x - 0.5f), _clip.x0, _clip.x1);
        int x1 = ClampToInt(std::ceil(rect.x + rect.width - 0.5f), _clip.x0, _clip.x1);
        int y0 = ClampToInt(std::ceil(_height - rect.y - rect.height - 0.5f), _clip.y0, _clip.y1);
        int y1 = ClampToInt(std::ceil(_height - rect.y - 0.5f), _clip.y0, _clip.y1);
        for (int y = y0; y < y1; ++y) {
            uint32_t* row = &_frame[static_cast<size_t>(y) * _width];
            for (int x = x0; x < x1; ++x)
                Over(row[x], c);
        }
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

    std::optional<Image> ReadPixels() override {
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
    const Surface* Prepare(const Texture& texture);
    void Sweep();
    const Surface* Tinted(const Texture& texture, const Surface& plain, const Tint& tint);
    void FillTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Surface* tex,
                      bool nearest);

    struct Entry {
        Surface surface;
        uint32_t version;
        std::weak_ptr<const Texture> owner;
    };
    int _width, _height;
    std::vector<uint32_t> _frame;
    ClipBox _clip{0, 0, 0, 0};
    std::optional<Rect> _clipRect;
    std::unordered_map<uint64_t, Entry> _textures;

    // Tinted copies of textures, made once a tint was asked for in two frames running.
    struct TintKey {
        uint64_t id;
        uint32_t version;
        uint32_t tint;
        bool operator==(const TintKey&) const = default;
    };
    struct TintKeyHash {
        size_t operator()(const TintKey& k) const {
            return std::hash<uint64_t>()(k.id * 0x9E3779B97F4A7C15ull ^ k.tint ^
                                         (uint64_t(k.version) << 40));
        }
    };
    struct TintEntry {
        Surface surface;
        int64_t lastUsed = 0;
        bool made = false;
    };
    std::unordered_map<TintKey, TintEntry, TintKeyHash> _tinted;
    size_t _tintedTexels = 0;
    static constexpr size_t kTintedBudget = 8u << 20; // texels (32 MB)
};

const Surface* SoftwareBackend::Prepare(const Texture& texture) {
    if (texture.Width() <= 0 || texture.Height() <= 0) return nullptr;
    auto it = _textures.find(texture.Id());
    if (it != _textures.end() && it->second.version == texture.Version())
        return &it->second.surface;
    if (it == _textures.end()) it = _textures.emplace(texture.Id(), Entry{}).first;
    Entry& e = it->second;
    const Image& img = texture.Pixels();
    e.surface.width = img.Width();
    e.surface.height = img.Height();
    e.surface.uniform.clear();
    e.surface.spans.clear();
    e.surface.rowSpans.clear();
    e.surface.pixels.resize(img.Pixels().size());
    const Color32* src = img.Pixels().data();
    for (size_t i = 0; i < e.surface.pixels.size(); ++i) {
        uint32_t a = src[i].a;
        e.surface.pixels[i] = Pack(a, (src[i].r * a + 127) / 255, (src[i].g * a + 127) / 255,
                                   (src[i].b * a + 127) / 255);
    }
    e.version = texture.Version();
    e.owner = texture.weak_from_this();
    ++_stats.uploads;
    _stats.liveTextures = static_cast<int64_t>(_textures.size());
    return &e.surface;
}

void SoftwareBackend::Sweep() {
    std::erase_if(_textures, [](const auto& kv) { return kv.second.owner.expired(); });
    _stats.liveTextures = static_cast<int64_t>(_textures.size());
    // Tinted copies unused for a second go (their texture may be gone or have changed).
    std::erase_if(_tinted, [&](const auto& kv) {
        if (_stats.frames - kv.second.lastUsed <= 60) return false;
        _tintedTexels -= kv.second.surface.pixels.size();
        return true;
    });
}

const Surface* SoftwareBackend::Tinted(const Texture& texture, const Surface& plain,
                                       const Tint& tint) {
    // Factors run to 256: packed in base 257 without loss.
    TintKey key{texture.Id(), texture.Version(),
                ((tint.r * 257u + tint.g) * 257u + tint.b) * 257u + tint.a};
    auto it = _tinted.find(key);
    if (it == _tinted.end()) {
        // First sighting: remember it; draw tinted on the fly this time.
        _tinted.emplace(key, TintEntry{{}, _stats.frames, false});
        return nullptr;
    }
    TintEntry& e = it->second;
    if (!e.made) {
        bool again = e.lastUsed < _stats.frames; // asked for in an earlier frame too
        e.lastUsed = _stats.frames;
        if (!again || _tintedTexels + plain.pixels.size() > kTintedBudget) return nullptr;
        e.surface.width = plain.width;
        e.surface.height = plain.height;
        e.surface.pixels.resize(plain.pixels.size());
        for (size_t i = 0; i < plain.pixels.size(); ++i)
            e.surface.pixels[i] = tint.Apply(plain.pixels[i]);
        _tintedTexels += e.surface.pixels.size();
        e.made = true;
    }
    e.lastUsed = _stats.frames;
    return &e.surface;
}

void SoftwareBackend::DrawTexture(const Texture& texture, RectInt src, const ScreenQuad& quad,
                                  Color tintColor) {
    if (!(tintColor.a > 0)) return;
    const float values[5] = {quad.center.x, quad.center.y, quad.size.x, quad.size.y, quad.angle};
    for (float v : values)
        if (!std::isfinite(v)) return;
    // Under a thousandth of a pixel nothing shows (and the texture steps would be huge).
    if (std::fabs(quad.size.x) < 1e-3f || std::fabs(quad.size.y) < 1e-3f) return;
    const Surface* tex = Prepare(texture);
    if (!tex) return;
    // The region, clipped to the texture.
    int rx0 = std::clamp(src.x, 0, tex->width), ry0 = std::clamp(src.y, 0, tex->height);
    int rx1 = std::clamp(src.x + src.width, rx0, tex->width);
    int ry1 = std::clamp(src.y + src.height, ry0, tex->height);
    const float sw = static_cast<float>(rx1 - rx0), sh = static_cast<float>(ry1 - ry0);
    if (sw <= 0 || sh <= 0) return;
    ++_stats.quads;
    Tint tint(tintColor);
    if (!tint.identity) {
        // A tint that stays the same from frame to frame is applied once to a copy.
        if (const Surface* tinted = Tinted(texture, *tex, tint)) {
            tex = tinted;
            tint = Tint(Color::White());
        }
    }
    bool flipX = quad.flipX != (quad.size.x < 0), flipY = quad.flipY != (quad.size.y < 0);
    const float w = std::fabs(quad.size.x), h = std::fabs(quad.size.y);
    const float rad = quad.angle * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    // Screen (x right, y up) to region coordinates (u right, v down), both in pixels:
    // u = (lx / w + 0.5) * sw, v = (0.5 - ly / h) * sh with lx, ly the quad's own axes.
    float dudx = cs * sw / w, dudy = sn * sw / w;
    float dvdx = sn * sh / h, dvdy = -cs * sh / h;
    float u0 = 0.5f * sw - (quad.center.x * dudx + quad.center.y * dudy);
    float v0 = 0.5f * sh - (quad.center.x * dvdx + quad.center.y * dvdy);
    if (flipX) dudx = -dudx, dudy = -dudy, u0 = sw - u0;
    if (flipY) dvdx = -dvdx, dvdy = -dvdy, v0 = sh - v0;

    // Bounding box of the quad on screen, in rows from the top.
    float hx = 0.5f * (std::fabs(cs) * w + std::fabs(sn) * h);
    float hy = 0.5f * (std::fabs(sn) * w + std::fabs(cs) * h);
    int bx0 = ClampToInt(std::floor(quad.center.x - hx), _clip.x0, _clip.x1);
    int bx1 = ClampToInt(std::ceil(quad.center.x + hx), _clip.x0, _clip.x1);
    int by0 = ClampToInt(std::floor(_height - quad.center.y - hy), _clip.y0, _clip.y1);
    int by1 = ClampToInt(std::ceil(_height - quad.center.y + hy), _clip.y0, _clip.y1);
    if (bx0 >= bx1 || by0 >= by1) return;

    const bool axisAligned = std::fabs(sn) < 1e-6f;
    const bool oneToOne = axisAligned && std::fabs(std::fabs(dudx) - 1) < 1e-4f &&
                          std::fabs(std::fabs(dvdy) - 1) < 1e-4f;
    const bool nearest = oneToOne || texture.Filter() == FilterMode::Nearest;
    const uint32_t* texels = tex->pixels.data();
    const int stride = tex->width;

    // A stretched one-colour region is a filled rectangle: no sampling at all.
    if (axisAligned && !oneToOne) {
        if (auto flat = UniformColor(*tex, rx0, ry0, rx1, ry1)) {
            uint32_t c = tint.Apply(*flat);
            if ((c >> 24) == 0) return;
            int x0 = ClampToInt(std::ceil(quad.center.x - w / 2 - 0.5f), _clip.x0, _clip.x1);
            int x1 = ClampToInt(std::ceil(quad.center.x + w / 2 - 0.5f), _clip.x0, _clip.x1);
            int y0 =
                ClampToInt(std::ceil(_height - quad.center.y - h / 2 - 0.5f), _clip.y0, _clip.y1);
            int y1 =
                ClampToInt(std::ceil(_height - quad.center.y + h / 2 - 0.5f), _clip.y0, _clip.y1);
            for (int y = y0; y < y1; ++y) {
                uint32_t* out = &_frame[static_cast<size_t>(y) * _width];
                for (int x = x0; x < x1; ++x)
                    Over(out[x], c);
            }
            return;
        }
    }

    for (int row = by0; row < by1; ++row) {
        const float py = _height - row - 0.5f;
        // u, v at the left edge of the box for this row.
        float ur = u0 + (bx0 + 0.5f) * dudx + py * dudy;
        float vr = v0 + (bx0 + 0.5f) * dvdx + py * dvdy;
        // The span of pixels whose centres fall inside the region.
        float lo = 0, hi = static_cast<float>(bx1 - bx0);
        auto limit = [&](float start, float step, float size) {
            if (std::fabs(step) < 1e-9f) {
                if (start < 0 || start >= size) hi = -1;
                return;
            }
            float a = (0 - start) / step, b = (size - start) / step;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, a);
            hi = std::min(hi, b);
        };
        limit(ur, dudx, sw);
        limit(vr, dvdx, sh);
        if (hi <= lo) continue;
        int xs = bx0 + static_cast<int>(std::ceil(lo - 1e-4f));
        int xe = bx0 + static_cast<int>(std::ceil(hi - 1e-4f));
        xs = std::max(xs, bx0), xe = std::min(xe, bx1);
        uint32_t* out = &_frame[static_cast<size_t>(row) * _width];
        float du = ur + (xs - bx0) * dudx, dv = vr + (xs - bx0) * dvdx;
        Sampler smp{texels, stride, rx0, ry0, rx1, ry1};
        if (oneToOne) {
            // Whole texels per pixel: one row of the texture, walked forwards or backwards.
            int tv = std::clamp(static_cast<int>(std::floor(dv)), 0, ry1 - ry0 - 1);
            int tu = static_cast<int>(std::floor(du));
            int step = dudx > 0 ? 1 : -1;
            const uint32_t* line = texels + static_cast<size_t>(ry0 + tv) * stride + rx0;
            if (tint.identity && step > 0) {
                // Clip to the region first: the spans cover whole texture rows.
                int from = xs, to = xe, t = tu;
                if (t < 0) from -= t, t = 0;
                to = std::min(to, from + (rx1 - rx0 - t));
                CopySpans(out, from, to, *tex, ry0 + tv, rx0 + t);
            } else if (tint.identity)
                CopyRow<false>(out, xs, xe, line, tu, step, rx1 - rx0, tint);
            else
                CopyRow<true>(out, xs, xe, line, tu, step, rx1 - rx0, tint);
        } else if (nearest) {
            if (tint.identity)
                NearestRow<false>(out, xs, xe, du, dv, dudx, dvdx, smp, tint);
            else
                NearestRow<true>(out, xs, xe, du, dv, dudx, dvdx, smp, tint);
        } else {
            if (tint.identity)
                BilinearRow<false>(out, xs, xe, du, dv, dudx, dvdx, smp, tint);
            else
                BilinearRow<true>(out, xs, xe, du, dv, dudx, dvdx, smp, tint);
        }
    }
}

void SoftwareBackend::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                                   std::span<const int> indices) {
    if (vertices.empty()) return;
    const Surface* tex = texture ? Prepare(*texture) : nullptr;
    const bool nearest = texture && texture->Filter() == FilterMode::Nearest;
    ++_stats.geometry;
    const size_t n = indices.empty() ? vertices.size() / 3 : indices.size() / 3;
    _stats.triangles += static_cast<int64_t>(n);
    for (size_t t = 0; t < n; ++t) {
        size_t i0 = indices.empty() ? 3 * t : static_cast<size_t>(indices[3 * t]);
        size_t i1 = indices.empty() ? 3 * t + 1 : static_cast<size_t>(indices[3 * t + 1]);
        size_t i2 = indices.empty() ? 3 * t + 2 : static_cast<size_t>(indices[3 * t + 2]);
        if (i0 >= vertices.size() || i1 >= vertices.size() || i2 >= vertices.size()) continue;
        FillTriangle(vertices[i0], vertices[i1], vertices[i2], tex, nearest);
    }
}

// Scanline fill. Pixels whose centres lie inside are drawn (left and top edges included), so
// triangles sharing an edge never draw a pixel twice: a translucent mesh shows no seams.
void SoftwareBackend::FillTriangle(const Vertex& va, const Vertex& vb, const Vertex& vc,
                                   const Surface* tex, bool nearest) {
    // Rows from the top.
    float ax = va.position.x, ay = _height - va.position.y;
    float bx = vb.position.x, by = _height - vb.position.y;
    float cx = vc.position.x, cy = _height - vc.position.y;
    float area = (bx - ax) * (cy - ay) - (cx - ax) * (by - ay);
    if (!(std::fabs(area) >= 1e-6f)) return; // degenerate, or not finite
    // Attribute planes: value(x, y) = base + dx * x + dy * y for r, g, b, a, u, v.
    float attrA[6] = {va.color.r, va.color.g, va.color.b, va.color.a, va.uv.x, va.uv.y};
    float attrB[6] = {vb.color.r, vb.color.g, vb.color.b, vb.color.a, vb.uv.x, vb.uv.y};
    float attrC[6] = {vc.color.r, vc.color.g, vc.color.b, vc.color.a, vc.uv.x, vc.uv.y};
    float ddx[6], ddy[6], base[6];
    for (int k = 0; k < 6; ++k) {
        float db = attrB[k] - attrA[k], dc = attrC[k] - attrA[k];
        ddx[k] = (db * (cy - ay) - dc * (by - ay)) / area;
        ddy[k] = (dc * (bx - ax) - db * (cx - ax)) / area;
        base[k] = attrA[k] - ddx[k] * ax - ddy[k] * ay;
    }
    // The same planes for the premultiplied colour in 0..255 (untextured fills).
    auto pre = [](const Color& c, int k) {
        float a = std::clamp(c.a, 0.f, 1.f);
        float v = k == 3 ? a : std::clamp(k == 0 ? c.r : k == 1 ? c.g : c.b, 0.f, 1.f) * a;
        return v * 255.f;
    };
    float pdx[4], pdy[4], pbase[4];
    for (int k = 0; k < 4; ++k) {
        float pa = pre(va.color, k), db = pre(vb.color, k) - pa, dc = pre(vc.color, k) - pa;
        pdx[k] = (db * (cy - ay) - dc * (by - ay)) / area;
        pdy[k] = (dc * (bx - ax) - db * (cx - ax)) / area;
        pbase[k] = pa - pdx[k] * ax - pdy[k] * ay;
    }
    const bool flat = va.color == vb.color && va.color == vc.color;
    const uint32_t flatColor = Tint(va.color).Apply(0xFFFFFFFFu);
    if (flat && !tex && (flatColor >> 24) == 0) return;

    float ys[3] = {ay, by, cy}, xsv[3] = {ax, bx, cx};
    int order[3] = {0, 1, 2};
    std::sort(order, order + 3, [&](int p, int q) { return ys[p] < ys[q]; });
    const float x0 = xsv[order[0]], y0 = ys[order[0]];
    const float x1 = xsv[order[1]], y1 = ys[order[1]];
    const float x2 = xsv[order[2]], y2 = ys[order[2]];
    int rowStart = ClampToInt(std::ceil(y0 - 0.5f), _clip.y0, _clip.y1);
    int rowEnd = ClampToInt(std::ceil(y2 - 0.5f), _clip.y0, _clip.y1);
    const float tw = tex ? static_cast<float>(tex->width) : 0,
                th = tex ? static_cast<float>(tex->height) : 0;
    // Inverse slopes of the long edge 0-2 and the short edges 0-1 and 1-2.
    const float s02 = y2 > y0 ? (x2 - x0) / (y2 - y0) : 0;
    const float s01 = y1 > y0 ? (x1 - x0) / (y1 - y0) : 0;
    const float s12 = y2 > y1 ? (x2 - x1) / (y2 - y1) : 0;
    for (int row = rowStart; row < rowEnd; ++row) {
        float py = row + 0.5f;
        float xl = x0 + s02 * (py - y0);
        float xr =
            py < y1 ? (y1 > y0 ? x0 + s01 * (py - y0) : x1) : (y2 > y1 ? x1 + s12 * (py - y1) : x1);
        if (xl > xr) std::swap(xl, xr);
        int xs = ClampToInt(std::ceil(xl - 0.5f), _clip.x0, _clip.x1);
        int xe = ClampToInt(std::ceil(xr - 0.5f), _clip.x0, _clip.x1);
        if (xs >= xe) continue;
        uint32_t* out = &_frame[static_cast<size_t>(row) * _width];
        if (flat && !tex) {
            for (int x = xs; x < xe; ++x)
                Over(out[x], flatColor);
            continue;
        }
        float px = xs + 0.5f;
        if (!tex) {
            // Premultiplied colour stepped in 16.16 fixed point along the row.
            int64_t ch[4], step[4];
            for (int k = 0; k < 4; ++k) {
                float start =
                    std::fmax(-1e4f, std::fmin(1e4f, pbase[k] + pdx[k] * px + pdy[k] * py));
                ch[k] = static_cast<int64_t>(start * 65536.f);
                step[k] = static_cast<int64_t>(std::fmax(-1e6f, std::fmin(1e6f, pdx[k])) * 65536.f);
            }
            for (int x = xs; x < xe; ++x) {
                auto at = [&](int k) {
                    return static_cast<uint32_t>(
                        std::clamp<int64_t>(ch[k] + 32768, 0, int64_t{255} << 16) >> 16);
                };
                uint32_t c = Pack(at(3), std::min(at(0), at(3)), std::min(at(1), at(3)),
                                  std::min(at(2), at(3)));
                Over(out[x], c);
                for (int k = 0; k < 4; ++k)
                    ch[k] += step[k];
            }
            continue;
        }
        float attr[6];
        for (int k = 0; k < 6; ++k)
            attr[k] = base[k] + ddx[k] * px + ddy[k] * py;
        for (int x = xs; x < xe; ++x) {
            uint32_t c = flat ? flatColor : Premultiplied(attr[0], attr[1], attr[2], attr[3]);
            if (tex) {
                // Texture coordinates clamp to the edge, like the window face.
                float u = std::fmax(0.f, std::fmin(1.f, attr[4])) * tw - 0.5f;
                float v = std::fmax(0.f, std::fmin(1.f, attr[5])) * th - 0.5f;
                uint32_t texel;
                if (nearest) {
                    int iu = std::clamp(static_cast<int>(u + 0.5f), 0, tex->width - 1);
                    int iv = std::clamp(static_cast<int>(v + 0.5f), 0, tex->height - 1);
                    texel = tex->pixels[static_cast<size_t>(iv) * tex->width + iu];
                } else {
                    float fu = std::floor(u), fv = std::floor(v);
                    int iu = static_cast<int>(fu), iv = static_cast<int>(fv);
                    uint32_t fx = static_cast<uint32_t>((u - fu) * 256),
                             fy = static_cast<uint32_t>((v - fv) * 256);
                    int u0 = std::clamp(iu, 0, tex->width - 1),
                        u1 = std::clamp(iu + 1, 0, tex->width - 1);
                    int v0 = std::clamp(iv, 0, tex->height - 1),
                        v1 = std::clamp(iv + 1, 0, tex->height - 1);
                    const uint32_t* r0 = &tex->pixels[static_cast<size_t>(v0) * tex->width];
                    const uint32_t* r1 = &tex->pixels[static_cast<size_t>(v1) * tex->width];
                    texel = Mix(Mix(r0[u0], r0[u1], fx), Mix(r1[u0], r1[u1], fx), fy);
                }
                // Vertex colour times texel, per channel.
                c = Pack(((texel >> 24) * ((c >> 24) + 1)) >> 8,
                         (((texel >> 16) & 0xFF) * ((c >> 16 & 0xFF) + 1)) >> 8,
                         (((texel >> 8) & 0xFF) * ((c >> 8 & 0xFF) + 1)) >> 8,
                         ((texel & 0xFF) * ((c & 0xFF) + 1)) >> 8);
            }
            Over(out[x], c);
            for (int k = 0; k < 6; ++k)
                attr[k] += ddx[k];
        }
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
