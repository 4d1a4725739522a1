#pragma once
// Raster primitives of the offscreen face: 32-bit premultiplied pixels (0xAARRGGBB), blending
// in SDL's "blend" mode (source over, straight colour in the frame, so both faces produce the
// same pictures), textured quads with nearest or bilinear sampling and tint in one pass, and
// triangles by scanline with per-vertex colour. Not for use outside the render folder.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/RenderBackend.h"

namespace engine::software {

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

// A texture's pixels, premultiplied, with what drawing learns about them on the way.
struct Surface {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    // Regions found to hold one colour (stretched nine-slice middles, flat pictures): key of
    // the region -> its colour, or a marker for mixed ones.
    mutable std::unordered_map<uint64_t, uint64_t> uniform;
    // Per row, spans of one kind (clear, opaque, blended), made on the first whole-texel copy.
    mutable std::vector<uint32_t> spans;    // (start << 8 | kind), in texel order
    mutable std::vector<uint32_t> rowSpans; // index of each row's first span; one extra at the end
    mutable int opaque = -1; // every texel opaque (see Opaque): 1, not: 0, not known yet: -1

    // Forgets what was learnt (the pixels changed).
    void Forget() {
        uniform.clear();
        spans.clear();
        rowSpans.clear();
        opaque = -1;
    }
};

// The frame being drawn and the clip, in rows counted from the top (exclusive ends).
struct ClipBox {
    int x0, y0, x1, y1;
};
struct Target {
    uint32_t* pixels;
    int width, height;
    ClipBox clip;
    uint32_t* Row(int y) const { return pixels + static_cast<size_t>(y) * width; }
};

// How rows are filled: by runs of one colour and four pixels a step, or one pixel at a time
// (the reference the fast rows must match exactly).
enum class Spans { Fast, Plain };

// Source over destination along a row: `n` premultiplied pixels, and one colour over `n`.
// Branch-free per pixel (a clear source pixel is 0 in every channel, an opaque one replaces),
// four pixels a step where SSE2 is there.
void BlendRow(uint32_t* __restrict dst, const uint32_t* __restrict src, int n);
void FillRow(uint32_t* dst, int n, uint32_t color);

// The region [rx0, rx1) x [ry0, ry1) of a surface into a quad (the region is already clipped
// to the surface and not empty; the quad's numbers are finite).
void DrawQuad(const Target& target, const Surface& texture, RectInt region, const ScreenQuad& quad,
              Tint tint, bool nearestFilter);

// How a quad lands on the target: its box of pixels and how texels are picked.
struct QuadPlan {
    int bx0, by0, bx1, by1; // box in the target, clipped
    bool axisAligned, oneToOne, nearest;
    float u0, v0, dudx, dudy, dvdx, dvdy;
    int Width() const { return bx1 - bx0; }
    int Height() const { return by1 - by0; }
};
// False when nothing of the quad shows.
bool PlanQuad(const Target& target, RectInt region, const ScreenQuad& quad, bool nearestFilter,
              QuadPlan& plan);
// A stretched region of one colour covers the quad as a plain fill; false when the region is
// not of one colour.
bool FillUniformQuad(const Target& target, const Surface& texture, RectInt region,
                     const ScreenQuad& quad, const QuadPlan& plan, Tint tint);
// Draws a planned quad. With `box` (plan.Width() x plan.Height(), cleared) the pixels go there
// instead of the target, the box's top-left at (bx0, by0): the drawn colours themselves, ready
// to be blended later with BlitSurface to exactly the same pixels.
// With `written` (two ints per target row, from and to, set to 0 0 before), an untinted
// one-to-one copy that walks forwards notes the pixels each row copied (all of them, for a
// texture without transparent texels). `spans` Plain draws scaled rows a pixel at a time.
void RunQuad(const Target& target, const Surface& texture, RectInt region, const QuadPlan& plan,
             Tint tint, uint32_t* box = nullptr, int* written = nullptr, Spans spans = Spans::Fast);
// Whether every texel of the surface replaces what is under it: opaque, or of alpha 254, which
// leaves under one level of the destination (found once per version of its pixels).
bool Opaque(const Surface& surface);
// A surface blended over the target with its top-left at (x, y), inside the clip.
void BlitSurface(const Target& target, const Surface& surface, int x, int y);
// The same with a tint applied to each colour first: an untinted box blended so gives exactly
// the pixels of drawing its quad with that tint (the tint comes after the sampling there too).
void BlitSurfaceTinted(const Target& target, const Surface& surface, int x, int y, Tint tint);

// One triangle. Pixels whose centres lie inside are drawn (left and top edges included), so
// triangles sharing an edge never draw a pixel twice: a translucent mesh shows no seams.
void FillTriangle(const Target& target, const Vertex& a, const Vertex& b, const Vertex& c,
                  const Surface* texture, bool nearest, Spans spans = Spans::Fast);

} // namespace engine::software
