#include "engine/render/SoftwareRaster.h"

#include "engine/render/RenderInternal.h"

// Triangles by scanline: colour ramps a row at a time (runs of one colour where the ramp is slow,
// four pixels a step where it is not), textured ones a pixel at a time.
namespace engine::software {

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
    const __m128i top = _mm_set1_epi32(255 << 16);
    const __m128i zero = _mm_setzero_si128(), byte = _mm_set1_epi16(255),
                  full16 = _mm_set1_epi16(256);
    auto level = [&](__m128i x) {
        x = _mm_andnot_si128(_mm_srai_epi32(x, 31), x); // below 0: 0
        const __m128i over = _mm_cmpgt_epi32(x, top);
        x = _mm_or_si128(_mm_and_si128(over, top), _mm_andnot_si128(over, x));
        return _mm_srli_epi32(x, 16);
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
            // In 16-bit lanes, channels in pixel order (b g r a): the packs hold each level to
            // 0..255 on the way, and the blend needs no unpacking of the colour.
            const __m128i br = _mm_packs_epi32(_mm_srai_epi32(v[2], 16), _mm_srai_epi32(v[0], 16));
            const __m128i ga = _mm_packs_epi32(_mm_srai_epi32(v[1], 16), _mm_srai_epi32(v[3], 16));
            const __m128i bg = _mm_unpacklo_epi16(br, ga), ra = _mm_unpackhi_epi16(br, ga);
            __m128i c01 = _mm_unpacklo_epi32(bg, ra), c23 = _mm_unpackhi_epi32(bg, ra);
            c01 = _mm_min_epi16(_mm_max_epi16(c01, zero), byte);
            c23 = _mm_min_epi16(_mm_max_epi16(c23, zero), byte);
            auto alphas = [](__m128i x) {
                return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xFF), 0xFF);
            };
            const __m128i a01 = alphas(c01), a23 = alphas(c23);
            c01 = _mm_min_epi16(c01, a01), c23 = _mm_min_epi16(c23, a23);
            const __m128i k01 = _mm_sub_epi16(full16, _mm_add_epi16(a01, _mm_srli_epi16(a01, 7)));
            const __m128i k23 = _mm_sub_epi16(full16, _mm_add_epi16(a23, _mm_srli_epi16(a23, 7)));
            const __m128i d = _mm_loadu_si128(p);
            const __m128i d01 = _mm_unpacklo_epi8(d, zero), d23 = _mm_unpackhi_epi8(d, zero);
            c01 = _mm_add_epi16(c01, _mm_srli_epi16(_mm_mullo_epi16(d01, k01), 8));
            c23 = _mm_add_epi16(c23, _mm_srli_epi16(_mm_mullo_epi16(d23, k23), 8));
            _mm_storeu_si128(p, _mm_packus_epi16(c01, c23));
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
