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

// kSame: a stretch of at least kLongStretch equal opaque texels (a tinted blit fills it at once).
enum SpanKind : uint32_t { kClear = 0, kOpaque = 1, kBlend = 2, kSame = 3 };
constexpr int kLongStretch = 8;

void BuildSpans(const Surface& s) {
    s.spans.clear();
    s.rowSpans.assign(static_cast<size_t>(s.height) + 1, 0);
    for (int y = 0; y < s.height; ++y) {
        s.rowSpans[static_cast<size_t>(y)] = static_cast<uint32_t>(s.spans.size());
        const uint32_t* row = &s.pixels[static_cast<size_t>(y) * s.width];
        uint32_t last = 0xFF;
        for (int x = 0; x < s.width;) {
            const uint32_t a = row[x] >> 24;
            // Alpha 254 replaces as well: it leaves 1 / 256 of the destination, under one level
            // in every channel (frames hold such pixels wherever a translucent draw went over
            // opaque ones, so pictures of frames are full of them).
            uint32_t kind = a == 0 ? kClear : a >= 254 ? kOpaque : kBlend;
            int e = x + 1;
            if (kind == kOpaque) {
                while (e < s.width && row[e] == row[x])
                    ++e;
                if (e - x >= kLongStretch) {
                    kind = kSame;
                    last = 0xFF; // a stretch always starts a span of its own
                }
            }
            if (kind != last) s.spans.push_back(static_cast<uint32_t>(x) << 8 | kind);
            last = kind == kSame ? 0xFF : kind;
            x = e;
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
    const auto replaces = [&](uint32_t i) {
        const uint32_t k = s.spans[i] & 0xFF;
        return k == kOpaque || k == kSame;
    };
    for (uint32_t i = first; i < end; ++i) {
        int a = static_cast<int>(s.spans[i] >> 8);
        uint32_t kind = s.spans[i] & 0xFF;
        // Stretches of one texel split opaque runs for the tinted blit; copied, they are one run.
        if (replaces(i))
            while (i + 1 < end && replaces(i + 1))
                ++i;
        int b = i + 1 < end ? static_cast<int>(s.spans[i + 1] >> 8) : s.width;
        a = std::max(a, tu), b = std::min(b, tEnd);
        if (a >= b) continue;
        uint32_t* dst = out + xs + (a - tu);
        if (kind == kOpaque || kind == kSame) {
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
                 const Sampler s, const Tint tint, bool runs) {
    // Sample positions sit half a texel off the texel centres.
    int64_t fu = ToFix(u - 0.5f), fv = ToFix(v - 0.5f);
    const int64_t su = ToFix(dudx), sv = ToFix(dvdx);
    const int w = s.x1 - s.x0, h = s.y1 - s.y0;
    const size_t stride = static_cast<size_t>(s.stride);
    const uint32_t* __restrict base = s.texels + static_cast<size_t>(s.y0) * stride + s.x0;
    // Along a row that keeps to one pair of texture rows, a stretch of one colour is filled at
    // once: every pixel up to where the texels change would have taken that colour unmixed.
    runs = runs && sv == 0 && su > 0;
    for (int x = xs; x < xe; ++x, fu += su, fv += sv) {
        // Positions stay within a texel of the region (the span is clipped to it).
        int iu = static_cast<int>(fu >> 16), iv = static_cast<int>(fv >> 16);
        uint32_t t00, t10, t01, t11;
        if (static_cast<unsigned>(iu) < static_cast<unsigned>(w - 1) &&
            static_cast<unsigned>(iv) < static_cast<unsigned>(h - 1)) {
            const uint32_t* p = base + static_cast<size_t>(iv) * stride + iu;
            t00 = p[0], t10 = p[1], t01 = p[stride], t11 = p[stride + 1];
            if (runs && ((t00 ^ t10) | (t00 ^ t01) | (t00 ^ t11)) == 0) {
                // Texel columns iu .. end - 1 each start a one-colour square (looked for no
                // further than the row's last pixel needs).
                const int64_t lastU = (fu + su * (xe - 1 - x)) >> 16;
                const int limit = static_cast<int>(std::min<int64_t>(w - 1, lastU + 1));
                const uint32_t *r0 = p - iu, *r1 = r0 + stride;
                int end = iu + 1;
#if defined(__SSE2__)
                const __m128i same = _mm_set1_epi32(static_cast<int>(t00));
                while (end + 4 <= limit) {
                    const __m128i a =
                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + end + 1));
                    const __m128i b =
                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + end + 1));
                    const __m128i eq =
                        _mm_and_si128(_mm_cmpeq_epi32(a, same), _mm_cmpeq_epi32(b, same));
                    if (_mm_movemask_epi8(eq) != 0xFFFF) break;
                    end += 4;
                }
#endif
                while (end < limit && r0[end + 1] == t00 && r1[end + 1] == t00)
                    ++end;
                const int64_t n = std::min<int64_t>(
                    ((static_cast<int64_t>(end) << 16) - fu + su - 1) / su, xe - x);
                if (t00 >> 24)
                    FillRow(out + x, static_cast<int>(n), Tinted ? tint.Apply(t00) : t00);
                x += static_cast<int>(n) - 1, fu += su * (n - 1);
                continue;
            }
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
        // Alpha 254 replaces like 255 (see BuildSpans): both have the bits of 0xFE.
        uint32_t all = 0xFE000000u;
        for (uint32_t px : s.pixels)
            all &= px;
        s.opaque = all == 0xFE000000u ? 1 : 0;
    }
    return s.opaque == 1;
}

void RunQuad(const Target& target, const Surface& texture, RectInt region, const QuadPlan& p,
             Tint tint, uint32_t* box, int* written, Spans spans) {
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
            const bool runs = spans == Spans::Fast;
            if (tint.identity)
                BilinearRow<false>(out, xs, xe, du, dv, dudx, dvdx, smp, tint, runs);
            else
                BilinearRow<true>(out, xs, xe, du, dv, dudx, dvdx, smp, tint, runs);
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

namespace {

// Texels blended through a tint, four a step in 16-bit lanes (b g r a): the same as Over.
void TintedRow(uint32_t* __restrict out, const uint32_t* __restrict in, int n, Tint tint) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(256);
    const auto b = static_cast<int16_t>(tint.b), g = static_cast<int16_t>(tint.g),
               r = static_cast<int16_t>(tint.r), a = static_cast<int16_t>(tint.a);
    const __m128i t = _mm_setr_epi16(b, g, r, a, b, g, r, a);
    for (; i + 4 <= n; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), t), 8);
        const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), t), 8);
        // Clear texels leave the pixel as it is, whatever their colour bytes hold.
        const __m128i clear = _mm_cmpeq_epi32(_mm_srli_epi32(p, 24), zero);
        const __m128i c = _mm_andnot_si128(clear, _mm_packus_epi16(lo, hi));
        const __m128i ca = _mm_srli_epi32(c, 24);
        const __m128i k = _mm_sub_epi32(full, _mm_add_epi32(ca, _mm_srli_epi32(ca, 7)));
        __m128i* d = reinterpret_cast<__m128i*>(out + i);
        _mm_storeu_si128(d, _mm_add_epi32(c, Scale4(_mm_loadu_si128(d), k)));
    }
#endif
    for (; i < n; ++i)
        if (in[i] >> 24) Over(out[i], tint.Apply(in[i]));
}

} // namespace

void BlitSurfaceTinted(const Target& target, const Surface& s, int x, int y, Tint tint) {
    if (s.rowSpans.empty()) BuildSpans(s);
    for (int ty = 0; ty < s.height; ++ty) {
        uint32_t* out = target.Row(y + ty) + x;
        const uint32_t* row = s.pixels.data() + static_cast<size_t>(ty) * s.width;
        const uint32_t first = s.rowSpans[static_cast<size_t>(ty)];
        const uint32_t end = s.rowSpans[static_cast<size_t>(ty) + 1];
        for (uint32_t i = first; i < end; ++i) {
            const int a = static_cast<int>(s.spans[i] >> 8);
            const int b = i + 1 < end ? static_cast<int>(s.spans[i + 1] >> 8) : s.width;
            const uint32_t kind = s.spans[i] & 0xFF;
            if (kind == kClear) continue;
            // Long stretches of one texel are one tinted colour filled at once; the rest go
            // through the lanes.
            if (kind == kSame)
                FillRow(out + a, b - a, tint.Apply(row[a]));
            else
                TintedRow(out + a, row + a, b - a, tint);
        }
    }
}

} // namespace engine::software
