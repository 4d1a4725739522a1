/*
 * Gathers the helpers that renderers share: turning SDL surfaces into images, converting between
 * UTF-8 and code points, placing texture regions on the screen, sampling images and reaching the
 * colour of a renderer through its base class. The functions keep no state between calls. Drawing
 * a region first tries to express it as one rotated quad and turns to two triangles when the frame
 * does not allow that. The colour getter and setter recognise the same four renderer types and
 * report false for others.
 */
#include "engine/render/RenderInternal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <typeinfo>

#include <SDL.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine::render_internal {

Image ImageFromSurface(SDL_Surface* surface) {
    if (!surface) return {};
    // RGBA32 names the byte order in memory, R first on either endianness, which is what the row
    // copy relies on. The conversion makes a new surface, so the one freed below is this copy and
    // the caller keeps its own.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return {};
    Image out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied one at a time because a surface's pitch may be larger than width times
        // four.
        const auto* src = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::memcpy(out.Row(y), src, static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or
        // an impossible lead.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // The length is checked before the following bytes are read, so a sequence cut off by the
        // end of the text is not read past it. Advancing one byte lets decoding resume at the next
        // valid lead; "E2 82" at the end gives two U+FFFD.
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The shift leaves the payload bits of the lead byte. For C3 A9 the mask is 0x1F, leaving
        // 3; adding the six low bits of A9 gives 0xE9.
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Surrogate halves and values above 0x10FFFF are not characters, even when their bytes are
        // well formed.
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// The inverse of the decoder, choosing the length by range: 0x20AC becomes E2 82 AC. The value is
// not checked, so the caller must pass a valid code point.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Scales the frame's axes to the rectangle's edges in screen pixels. An X axis of (0, 2) with
// width 3 gives an edge of (0, 6), so a quad 6 wide turned by 90 degrees. `out` is left untouched
// when the result is false.
bool QuadInFrame(const ScreenFrame& frame, Rect local, ScreenQuad& out) {
    Vec2 ex = frame.axisX * local.width, ey = frame.axisY * local.height;
    float w = ex.Length(), h = ey.Length();
    if (w < 1e-4f || h < 1e-4f) return false;
    // The dot product is compared relative to both lengths, so the tolerance is on the angle,
    // about 0.06 degrees off square, whatever the size.
    if (std::fabs(Vec2::Dot(ex, ey)) > 1e-3f * w * h) return false;
    out.center = frame.At(local.x + local.width / 2, local.y + local.height / 2);
    out.size = {w, h};
    out.angle = std::atan2(ex.y, ex.x) * kRad2Deg;
    // A mirrored frame (negative determinant) shows the picture upside down in the quad.
    out.flipX = false;
    // The angle follows the X edge alone, so a Y edge on the other side of it can only be
    // expressed as a flip.
    out.flipY = Vec2::Cross(ex, ey) < 0;
    return true;
}

bool DrawRegionInFrame(RenderBackend& backend, const Texture& texture, RectInt region,
                       const ScreenFrame& frame, Rect local, Color tint, bool flipX, bool flipY) {
    if (tint.a <= 0) return false;
    std::array<Vec2, 4> corners = {frame.At(local.x, local.y),
                                   frame.At(local.x + local.width, local.y),
                                   frame.At(local.x + local.width, local.y + local.height),
                                   frame.At(local.x, local.y + local.height)};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (Vec2 c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    // Tests the bounding box of all four corners, since a rotated rectangle may have its extremes
    // at any of them.
    if (maxX < 0 || maxY < 0 || minX > backend.Width() || minY > backend.Height()) return false;
    ScreenQuad quad;
    if (QuadInFrame(frame, local, quad)) {
        quad.flipX = flipX;
        // Acts as an exclusive or: a mirrored frame and a requested flip cancel out.
        quad.flipY = quad.flipY != flipY;
        backend.DrawTexture(texture, region, quad, tint);
        return true;
    }
    // Skewed: two textured triangles.
    float u0 = static_cast<float>(region.x) / texture.Width();
    float u1 = static_cast<float>(region.x + region.width) / texture.Width();
    // Image rows run down while the screen runs up, so the bottom edge takes the larger v. A
    // region at y = 32 with height 32 in a texture 128 high gets v0 = 0.5 and v1 = 0.25.
    float v0 = static_cast<float>(region.y + region.height) / texture.Height(); // bottom
    float v1 = static_cast<float>(region.y) / texture.Height();                 // top
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    std::array<Vertex, 4> v = {
        Vertex{corners[0], tint, {u0, v0}}, Vertex{corners[1], tint, {u1, v0}},
        Vertex{corners[2], tint, {u1, v1}}, Vertex{corners[3], tint, {u0, v1}}};
    static constexpr std::array<int, 6> kQuad = {0, 1, 2, 0, 2, 3};
    backend.DrawGeometry(&texture, v, kQuad);
    return true;
}

Color SampleBilinear(const Image& image, float x, float y) {
    if (image.Empty()) return Color::Clear();
    // Pixel centres lie at half positions, so x = 0.5 reads column 0 alone and x = 1 mixes columns
    // 0 and 1 equally. Neighbours beyond the edge repeat the edge pixel.
    x -= 0.5f, y -= 0.5f;
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float tx = x - x0, ty = y - y0;
    auto at = [&](int px, int py) {
        return image.At(std::clamp(px, 0, image.Width() - 1),
                        std::clamp(py, 0, image.Height() - 1));
    };
    Color32 c[4] = {at(x0, y0), at(x0 + 1, y0), at(x0, y0 + 1), at(x0 + 1, y0 + 1)};
    float w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
    float r = 0, g = 0, b = 0, a = 0;
    for (int i = 0; i < 4; ++i) {
        // Colours are weighted by alpha so transparent pixels do not darken the mix: opaque red
        // and clear black in equal parts give full red at alpha 0.5, not half red.
        float ca = c[i].a * w[i];
        r += c[i].r * ca, g += c[i].g * ca, b += c[i].b * ca, a += ca;
    }
    // Also guards the divisions below when all contributing pixels are transparent.
    if (a <= 0) return Color::Clear();
    return {r / a / 255.f, g / a / 255.f, b / a / 255.f, a / 255.f};
}

// The renderer kinds with a colour are final, so the exact type says it all: comparing it costs
// far less than a failed dynamic_cast on each of an object's other components.
static_assert(std::is_final_v<SpriteRenderer> && std::is_final_v<MeshRenderer> &&
              std::is_final_v<TextMesh> && std::is_final_v<LineRenderer>);

// `out` is written only when the type matches. A line reports its start colour, even if its end
// differs. A further renderer kind needs a branch here and in the setter, and must be final for
// the exact comparison to hold.
bool GetRendererColor(const Component& c, Color& out) {
    const std::type_info& type = typeid(c);
    if (type == typeid(SpriteRenderer))
        return out = static_cast<const SpriteRenderer&>(c).color, true;
    if (type == typeid(MeshRenderer)) return out = static_cast<const MeshRenderer&>(c).color, true;
    if (type == typeid(TextMesh)) return out = static_cast<const TextMesh&>(c).color, true;
    if (type == typeid(LineRenderer))
        return out = static_cast<const LineRenderer&>(c).startColor, true;
    return false;
}

bool SetRendererColor(Component& c, Color color) {
    const std::type_info& type = typeid(c);
    if (type == typeid(SpriteRenderer)) return static_cast<SpriteRenderer&>(c).color = color, true;
    if (type == typeid(MeshRenderer)) return static_cast<MeshRenderer&>(c).color = color, true;
    if (type == typeid(TextMesh)) return static_cast<TextMesh&>(c).color = color, true;
    if (type == typeid(LineRenderer)) {
        auto& l = static_cast<LineRenderer&>(c);
        // Both ends are set, so a line that shaded between two colours becomes uniform and the
        // getter then returns the colour just set.
        l.startColor = l.endColor = color;
        return true;
    }
    return false;
}

} // namespace engine::render_internal
