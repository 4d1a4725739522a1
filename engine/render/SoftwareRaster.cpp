#include "engine/render/SoftwareRaster.h"

#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/RenderInternal.h"

namespace engine::software {

namespace {

// Over() without its branches: 256 - (sa + sa / 128) scales the destination, which is 256 for a
// clear source (all zero, so nothing changes) and 0 for an opaque one (the source replaces).
inline uint32_t OverFlat(uint32_t dst, uint32_t src) {
    uint32_t sa = src >> 24;
    return src + Scale(dst, 256 - (sa + (sa >> 7)));
}

#if defined(__SSE2__)
// Four pixels of the destination, each channel times its pixel's 16-bit factor in `k`
// (one factor per 32-bit lane) / 256.
inline __m128i Scale4(__m128i d, __m128i k) {
    const __m128i zero = _mm_setzero_si128();
    k = _mm_or_si128(k, _mm_slli_epi32(k, 16));
    __m128i lo = _mm_unpacklo_epi8(d, zero), hi = _mm_unpackhi_epi8(d, zero);
    lo = _mm_srli_epi16(_mm_mullo_epi16(lo, _mm_unpacklo_epi32(k, k)), 8);
    hi = _mm_srli_epi16(_mm_mullo_epi16(hi, _mm_unpackhi_epi32(k, k)), 8);
    return _mm_packus_epi16(lo, hi);
}
#endif

} // namespace

void BlendRow(uint32_t* __restrict dst, const uint32_t* __restrict src, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i full = _mm_set1_epi32(256);
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i a = _mm_srli_epi32(s, 24);
        __m128i k = _mm_sub_epi32(full, _mm_add_epi32(a, _mm_srli_epi32(a, 7)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_add_epi32(s, Scale4(d, k)));
    }
#endif
    for (; i < n; ++i)
        dst[i] = OverFlat(dst[i], src[i]);
}

void FillRow(uint32_t* dst, int n, uint32_t c) {
    const uint32_t sa = c >> 24;
    if (sa == 0 || n <= 0) return;
    if (sa == 255) {
        std::fill(dst, dst + n, c);
        return;
    }
    const uint32_t k = 256 - (sa + (sa >> 7));
    int i = 0;
#if defined(__SSE2__)
    const __m128i src = _mm_set1_epi32(static_cast<int>(c));
    const __m128i kk = _mm_set1_epi32(static_cast<int>(k));
    for (; i + 4 <= n; i += 4) {
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_add_epi32(src, Scale4(d, kk)));
    }
#endif
    for (; i < n; ++i)
        dst[i] = c + Scale(dst[i], k);
}

namespace {

using render_internal::ClampToInt;

// v clamped to 0..1, NaN to 1 (as fmax(0, fmin(1, v)), without the library calls).
inline float Unit(float v) {
    v = v < 1.f ? v : 1.f;
    return v > 0.f ? v : 0.f;
}

inline uint32_t To8(float v) {
    v = Unit(v); // NaN becomes 1, never undefined

    return static_cast<uint32_t>(v * 255.f + 0.5f);
}

// A straight colour (0..1 floats) as a premultiplied pixel.
inline uint32_t Premultiplied(float r, float g, float b, float a) {
    a = Unit(a);
    return Pack(To8(a), To8(r * a), To8(g * a), To8(b * a));
}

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
            // Most blended spans are a shape's soft rim, a pixel or two.
            if (b - a < 4)
                for (int t = a; t < b; ++t, ++dst)
                    *dst = OverFlat(*dst, row[t]);
            else
                BlendRow(dst, row + a, b - a);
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
        // Regions come from a texture's sprites, so few; a texture cut many ways starts over.
        if (s.uniform.size() >= 1024) s.uniform.clear();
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
    if constexpr (Tinted) {
        if (step > 0) {
            // Tinted a stretch at a time, then blended by the row loop: the same colours as
            // tinting and blending each pixel, without a branch per pixel.
            uint32_t tinted[256];
            for (int x = xs; x < xe;) {
                const int n = std::min(256, xe - x);
                for (int i = 0; i < n; ++i)
                    tinted[i] = tint.Apply(src[i]);
                BlendRow(out + x, tinted, n);
                x += n;
                src += n;
            }
            return;
        }
    }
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

// v clamped to -limit..limit, NaN to limit (as fmax(-limit, fmin(limit, v))).
inline float Within(float v, float limit) {
    v = v < limit ? v : limit;
    return v > -limit ? v : -limit;
}

// A ramp's level of one channel: its 16.16 value rounded and held to 0..255.
inline int64_t Level(int64_t v) {
    return std::clamp<int64_t>(v + 32768, 0, int64_t{255} << 16) >> 16;
}

// The pixel of a ramp's channels (r, g, b, a, premultiplied), colour held to the alpha.
inline uint32_t RampColor(const int64_t ch[4]) {
    const uint32_t a = static_cast<uint32_t>(Level(ch[3]));
    auto at = [&](int k) { return std::min(static_cast<uint32_t>(Level(ch[k])), a); };
    return Pack(a, at(0), at(1), at(2));
}

// How many pixels from here, at most `left`, keep a channel's level.
inline int64_t LevelRun(int64_t v, int64_t step, int64_t left) {
    v += 32768;
    if (step > 0) {
        if (v >= int64_t{255} << 16) return left;
        // The first value of the next level up (every value under 1.0 is level 0).
        const int64_t next = std::max<int64_t>((v >> 16) + 1, 1) << 16;
        return std::min(left, (next - v + step - 1) / step);
    }
    if (step < 0) {
        if (v < int64_t{1} << 16) return left;
        // The lowest value of this level (every value over 255.0 is level 255).
        const int64_t low = std::min<int64_t>(v >> 16, 255) << 16;
        return std::min(left, (v - low) / -step + 1);
    }
    return left;
}

// A slow ramp along a row as runs of one colour, each filled at once.
int RampRuns(uint32_t* out, int xs, int xe, int64_t ch[4], const int64_t step[4]) {
    for (int x = xs; x < xe;) {
        int64_t run = xe - x;
        for (int k = 0; k < 4; ++k)
            run = LevelRun(ch[k], step[k], run);
        FillRow(out + x, static_cast<int>(run), RampColor(ch));
        x += static_cast<int>(run);
        for (int k = 0; k < 4; ++k)
            ch[k] += step[k] * run;
    }
    return xe;
}

#if defined(__SSE2__)
// Four pixels a step of a colour ramp (16.16 channels r, g, b, a stepped per pixel), blended
// like the plain loop; returns where the plain loop goes on. The ramp must stay within 32 bits
// over the row, or it is left to the plain loop entirely. `Solid`: the alpha is 255 all along
// (colour levels never pass it), so pixels are stored without a blend.
template <bool Solid>
int GradientRow(uint32_t* __restrict out, int xs, int xe, int64_t ch[4], const int64_t step[4]) {
    const int n = (xe - xs) & ~3;
    if (n == 0) return xs;
    for (int k = 0; k < 4; ++k) {
        const int64_t reach =
            (ch[k] < 0 ? -ch[k] : ch[k]) + (step[k] < 0 ? -step[k] : step[k]) * (n + 4) + 65536;
        if (reach >= (int64_t{1} << 31)) return xs;
    }
    __m128i v[4], d4[4];
    for (int k = 0; k < 4; ++k) {
        const int32_t c = static_cast<int32_t>(ch[k] + 32768), st = static_cast<int32_t>(step[k]);
        v[k] = _mm_setr_epi32(c, c + st, c + 2 * st, c + 3 * st);
        d4[k] = _mm_set1_epi32(4 * st);
    }
    const __m128i top = _mm_set1_epi32(255 << 16), full = _mm_set1_epi32(256);
    auto level = [&](__m128i x) {
        x = _mm_andnot_si128(_mm_srai_epi32(x, 31), x); // below 0: 0
        const __m128i over = _mm_cmpgt_epi32(x, top);
        x = _mm_or_si128(_mm_and_si128(over, top), _mm_andnot_si128(over, x));
        return _mm_srli_epi32(x, 16);
    };
    auto atMost = [](__m128i x, __m128i a) {
        const __m128i over = _mm_cmpgt_epi32(x, a);
        return _mm_or_si128(_mm_and_si128(over, a), _mm_andnot_si128(over, x));
    };
    for (int i = 0; i < n; i += 4) {
        __m128i* p = reinterpret_cast<__m128i*>(out + xs + i);
        if constexpr (Solid) {
            const __m128i c =
                _mm_or_si128(_mm_or_si128(_mm_set1_epi32(static_cast<int>(0xFF000000u)),
                                          _mm_slli_epi32(level(v[0]), 16)),
                             _mm_or_si128(_mm_slli_epi32(level(v[1]), 8), level(v[2])));
            _mm_storeu_si128(p, c);
        } else {
            const __m128i a = level(v[3]);
            const __m128i r = atMost(level(v[0]), a), g = atMost(level(v[1]), a);
            const __m128i b = atMost(level(v[2]), a);
            const __m128i c =
                _mm_or_si128(_mm_or_si128(_mm_slli_epi32(a, 24), _mm_slli_epi32(r, 16)),
                             _mm_or_si128(_mm_slli_epi32(g, 8), b));
            const __m128i k = _mm_sub_epi32(full, _mm_add_epi32(a, _mm_srli_epi32(a, 7)));
            _mm_storeu_si128(p, _mm_add_epi32(c, Scale4(_mm_loadu_si128(p), k)));
        }
        for (int q = 0; q < 4; ++q)
            v[q] = _mm_add_epi32(v[q], d4[q]);
    }
    for (int k = 0; k < 4; ++k)
        ch[k] += step[k] * n;
    return xs + n;
}
#endif

} // namespace

bool PlanQuad(const Target& target, RectInt region, const ScreenQuad& quad, bool nearestFilter,
              QuadPlan& p) {
    const float sw = static_cast<float>(region.width), sh = static_cast<float>(region.height);
    const ClipBox& clip = target.clip;
    const int height = target.height;
    bool flipX = quad.flipX != (quad.size.x < 0), flipY = quad.flipY != (quad.size.y < 0);
    const float w = std::fabs(quad.size.x), h = std::fabs(quad.size.y);
    const float rad = quad.angle * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    // Screen (x right, y up) to region coordinates (u right, v down), both in pixels:
    // u = (lx / w + 0.5) * sw, v = (0.5 - ly / h) * sh with lx, ly the quad's own axes.
    p.dudx = cs * sw / w, p.dudy = sn * sw / w;
    p.dvdx = sn * sh / h, p.dvdy = -cs * sh / h;
    p.u0 = 0.5f * sw - (quad.center.x * p.dudx + quad.center.y * p.dudy);
    p.v0 = 0.5f * sh - (quad.center.x * p.dvdx + quad.center.y * p.dvdy);
    if (flipX) p.dudx = -p.dudx, p.dudy = -p.dudy, p.u0 = sw - p.u0;
    if (flipY) p.dvdx = -p.dvdx, p.dvdy = -p.dvdy, p.v0 = sh - p.v0;

    // Bounding box of the quad on screen, in rows from the top.
    float hx = 0.5f * (std::fabs(cs) * w + std::fabs(sn) * h);
    float hy = 0.5f * (std::fabs(sn) * w + std::fabs(cs) * h);
    p.bx0 = ClampToInt(std::floor(quad.center.x - hx), clip.x0, clip.x1);
    p.bx1 = ClampToInt(std::ceil(quad.center.x + hx), clip.x0, clip.x1);
    p.by0 = ClampToInt(std::floor(height - quad.center.y - hy), clip.y0, clip.y1);
    p.by1 = ClampToInt(std::ceil(height - quad.center.y + hy), clip.y0, clip.y1);
    if (p.bx0 >= p.bx1 || p.by0 >= p.by1) return false;

    p.axisAligned = std::fabs(sn) < 1e-6f;
    p.oneToOne = p.axisAligned && std::fabs(std::fabs(p.dudx) - 1) < 1e-4f &&
                 std::fabs(std::fabs(p.dvdy) - 1) < 1e-4f;
    p.nearest = p.oneToOne || nearestFilter;
    return true;
}

bool FillUniformQuad(const Target& target, const Surface& tex, RectInt region,
                     const ScreenQuad& quad, const QuadPlan& p, Tint tint) {
    if (!p.axisAligned || p.oneToOne) return false;
    auto flat =
        UniformColor(tex, region.x, region.y, region.x + region.width, region.y + region.height);
    if (!flat) return false;
    uint32_t c = tint.Apply(*flat);
    if ((c >> 24) == 0) return true;
    const ClipBox& clip = target.clip;
    const int height = target.height;
    const float w = std::fabs(quad.size.x), h = std::fabs(quad.size.y);
    int x0 = ClampToInt(std::ceil(quad.center.x - w / 2 - 0.5f), clip.x0, clip.x1);
    int x1 = ClampToInt(std::ceil(quad.center.x + w / 2 - 0.5f), clip.x0, clip.x1);
    int y0 = ClampToInt(std::ceil(height - quad.center.y - h / 2 - 0.5f), clip.y0, clip.y1);
    int y1 = ClampToInt(std::ceil(height - quad.center.y + h / 2 - 0.5f), clip.y0, clip.y1);
    if (x1 <= x0) return true;
    for (int y = y0; y < y1; ++y)
        FillRow(target.Row(y) + x0, x1 - x0, c);
    return true;
}

bool Opaque(const Surface& s) {
    if (s.opaque < 0) {
        uint32_t all = 0xFF000000u;
        for (uint32_t px : s.pixels)
            all &= px;
        s.opaque = all == 0xFF000000u ? 1 : 0;
    }
    return s.opaque == 1;
}

void RunQuad(const Target& target, const Surface& texture, RectInt region, const QuadPlan& p,
             Tint tint, uint32_t* box, int* written) {
    const Surface* tex = &texture;
    const int rx0 = region.x, ry0 = region.y;
    const int rx1 = region.x + region.width, ry1 = region.y + region.height;
    const float sw = static_cast<float>(rx1 - rx0), sh = static_cast<float>(ry1 - ry0);
    const int height = target.height;
    const int bx0 = p.bx0, bx1 = p.bx1;
    const float u0 = p.u0, v0 = p.v0, dudx = p.dudx, dudy = p.dudy, dvdx = p.dvdx, dvdy = p.dvdy;
    const uint32_t* texels = tex->pixels.data();
    const int stride = tex->width;

    for (int row = p.by0; row < p.by1; ++row) {
        const float py = height - row - 0.5f;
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
        float du = ur + (xs - bx0) * dudx, dv = vr + (xs - bx0) * dvdx;
        // Row pointer and the x of its first pixel: the target's row, or the box's.
        uint32_t* out =
            box ? box + static_cast<size_t>(row - p.by0) * (bx1 - bx0) : target.Row(row);
        const int ox = box ? bx0 : 0;
        xs -= ox, xe -= ox;
        Sampler smp{texels, stride, rx0, ry0, rx1, ry1};
        if (p.oneToOne) {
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
                if (written && from < to) written[2 * row] = from, written[2 * row + 1] = to;
            } else if (tint.identity)
                CopyRow<false>(out, xs, xe, line, tu, step, rx1 - rx0, tint);
            else
                CopyRow<true>(out, xs, xe, line, tu, step, rx1 - rx0, tint);
        } else if (p.nearest) {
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

void DrawQuad(const Target& target, const Surface& texture, RectInt region, const ScreenQuad& quad,
              Tint tint, bool nearestFilter) {
    QuadPlan plan;
    if (!PlanQuad(target, region, quad, nearestFilter, plan)) return;
    // A stretched one-colour region is a filled rectangle: no sampling at all.
    if (FillUniformQuad(target, texture, region, quad, plan, tint)) return;
    RunQuad(target, texture, region, plan, tint);
}

void BlitSurface(const Target& target, const Surface& s, int x, int y) {
    for (int row = 0; row < s.height; ++row)
        CopySpans(target.Row(y + row) + x, 0, s.width, s, row, 0);
}

void BlitSurfaceTinted(const Target& target, const Surface& s, int x, int y, Tint tint) {
    for (int row = 0; row < s.height; ++row) {
        uint32_t* out = target.Row(y + row) + x;
        const uint32_t* in = s.pixels.data() + static_cast<size_t>(row) * s.width;
        for (int i = 0; i < s.width; ++i)
            if (in[i] >> 24) Over(out[i], tint.Apply(in[i]));
    }
}

void FillTriangle(const Target& target, const Vertex& va, const Vertex& vb, const Vertex& vc,
                  const Surface* tex, bool nearest, Spans spans) {
    const ClipBox& clip = target.clip;
    const int height = target.height;
    // Rows from the top.
    float ax = va.position.x, ay = height - va.position.y;
    float bx = vb.position.x, by = height - vb.position.y;
    float cx = vc.position.x, cy = height - vc.position.y;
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
    int rowStart = ClampToInt(std::ceil(y0 - 0.5f), clip.y0, clip.y1);
    int rowEnd = ClampToInt(std::ceil(y2 - 0.5f), clip.y0, clip.y1);
    const float tw = tex ? static_cast<float>(tex->width) : 0,
                th = tex ? static_cast<float>(tex->height) : 0;
    // Inverse slopes of the long edge 0-2 and the short edges 0-1 and 1-2.
    const float s02 = y2 > y0 ? (x2 - x0) / (y2 - y0) : 0;
    const float s01 = y1 > y0 ? (x1 - x0) / (y1 - y0) : 0;
    const float s12 = y2 > y1 ? (x2 - x1) / (y2 - y1) : 0;
    // The colour's steps along a row; a ramp that changes a level at most every 256 pixels
    // goes by runs of one colour.
    int64_t step[4];
    int64_t steepest = 0;
    for (int k = 0; k < 4; ++k) {
        step[k] = static_cast<int64_t>(Within(pdx[k], 1e6f) * 65536.f);
        steepest = std::max(steepest, step[k] < 0 ? -step[k] : step[k]);
    }
    const bool slowRamp = steepest <= 256;
    for (int row = rowStart; row < rowEnd; ++row) {
        float py = row + 0.5f;
        float xl = x0 + s02 * (py - y0);
        float xr =
            py < y1 ? (y1 > y0 ? x0 + s01 * (py - y0) : x1) : (y2 > y1 ? x1 + s12 * (py - y1) : x1);
        if (xl > xr) std::swap(xl, xr);
        int xs = ClampToInt(std::ceil(xl - 0.5f), clip.x0, clip.x1);
        int xe = ClampToInt(std::ceil(xr - 0.5f), clip.x0, clip.x1);
        if (xs >= xe) continue;
        uint32_t* out = target.Row(row);
        if (flat && !tex) {
            if (spans == Spans::Fast)
                FillRow(out + xs, xe - xs, flatColor);
            else
                for (int x = xs; x < xe; ++x)
                    Over(out[x], flatColor);
            continue;
        }
        float px = xs + 0.5f;
        if (!tex) {
            // Premultiplied colour stepped in 16.16 fixed point along the row.
            int64_t ch[4];
            for (int k = 0; k < 4; ++k)
                ch[k] = static_cast<int64_t>(Within(pbase[k] + pdx[k] * px + pdy[k] * py, 1e4f) *
                                             65536.f);
            int x = xs;
            if (spans == Spans::Fast) {
                if (slowRamp) x = RampRuns(out, xs, xe, ch, step);
#if defined(__SSE2__)
                else if (step[3] == 0 && Level(ch[3]) == 255)
                    x = GradientRow<true>(out, xs, xe, ch, step);
                else
                    x = GradientRow<false>(out, xs, xe, ch, step);
#endif
            }
            for (; x < xe; ++x) {
                Over(out[x], RampColor(ch));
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
                float u = Unit(attr[4]) * tw - 0.5f;
                float v = Unit(attr[5]) * th - 0.5f;
                uint32_t texel;
                if (nearest) {
                    int iu = std::clamp(static_cast<int>(u + 0.5f), 0, tex->width - 1);
                    int iv = std::clamp(static_cast<int>(v + 0.5f), 0, tex->height - 1);
                    texel = tex->pixels[static_cast<size_t>(iv) * tex->width + iu];
                } else {
                    // u, v lie in -0.5 .. size: truncating and stepping down is the floor.
                    int iu = static_cast<int>(u), iv = static_cast<int>(v);
                    iu -= u < static_cast<float>(iu), iv -= v < static_cast<float>(iv);
                    const float fu = static_cast<float>(iu), fv = static_cast<float>(iv);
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

} // namespace engine::software
