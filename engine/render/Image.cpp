/*
 * Holds pictures as rows of straight-alpha RGBA pixels and blends, crops, resizes, saves and loads
 * them. Pixel access, blending and cropping clip to the picture, so positions outside it are
 * harmless there. Saving runs from SavePNG, which logs, through WritePNG, which handles the file,
 * to EncodePNG, which builds the bytes in memory with zlib. Loading goes through SDL_image and
 * converts to the same byte layout that the encoder reads.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/render/UnitByte.h"

namespace engine {

// Values outside 0 to 1 are clamped before conversion: -0.2 counts as 0 and 1.5 as 1.
Color32 Color32::From(Color c) {
    auto byte = [](float v) { return UnitToByte(std::clamp(v, 0.f, 1.f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Negative sizes become 0 and give an empty picture. The pixel count is worked out in size_t,
// since 50000 x 50000 would overflow an int; it reads _width and _height, which therefore have to
// be initialised before _pixels.
Image::Image(int width, int height, Color32 fill)
    : _width(std::max(width, 0)), _height(std::max(height, 0)),
      _pixels(static_cast<size_t>(_width) * _height, fill) {}

Color32 Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {};
    return _pixels[static_cast<size_t>(y) * _width + x];
}

void Image::Set(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    _pixels[static_cast<size_t>(y) * _width + x] = c;
}

// Draws `src` over this picture with its corner at (x, y), both sides having straight alpha. The
// tint scales the source's colour and alpha before mixing.
void Image::BlendFrom(const Image& src, int x, int y, Color tint) {
    // Only the overlap is visited. With x = -3, drawing starts at column 0 here and at column 3 of
    // the source, which is the x0 - x below.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(_width, x + src._width), y1 = std::min(_height, y + src._height);
    for (int py = y0; py < y1; ++py) {
        const Color32* s = src.Row(py - y) + (x0 - x);
        Color32* d = Row(py) + x0;
        for (int px = x0; px < x1; ++px, ++s, ++d) {
            float sa = s->a / 255.f * tint.a;
            // Besides saving work, this keeps `oa` above 0 for the division in `mix`: a clear
            // source over a clear pixel would make it 0.
            if (sa <= 0) continue;
            float da = d->a / 255.f;
            float oa = sa + da * (1 - sa);
            auto mix = [&](uint8_t sc, float t, uint8_t dc) {
                // Each colour counts by its share of the final alpha. White at 0.5 over opaque
                // black gives 0.5 / 1 = 0.5; over a clear pixel the source colour comes through
                // unchanged, because sa cancels out.
                float v = (sc / 255.f * t * sa + dc / 255.f * da * (1 - sa)) / oa;
                return UnitToByte(std::clamp(v, 0.f, 1.f));
            };
            *d = {mix(s->r, tint.r, d->r), mix(s->g, tint.g, d->g), mix(s->b, tint.b, d->b),
                  UnitToByte(oa)};
        }
    }
}

// The result can be smaller than asked: x = 8 and width 5 in a picture 10 wide gives 2 columns.
// Far edges are clamped from the near ones up, so a region wholly outside, or with a negative
// size, gives an empty picture and not a negative width.
Image Image::Crop(RectInt region) const {
    const int x0 = std::clamp(region.x, 0, _width), y0 = std::clamp(region.y, 0, _height);
    const int x1 = std::clamp(region.x + region.width, x0, _width);
    const int y1 = std::clamp(region.y + region.height, y0, _height);
    Image out(x1 - x0, y1 - y0);
    for (int y = y0; y < y1; ++y)
        std::copy(Row(y) + x0, Row(y) + x1, out.Row(y - y0));
    return out;
}

// Bilinear: each output pixel mixes the four source pixels around its centre. An empty source or
// target returns early, before the divisions and the reads at `_width - 1`.
Image Image::Resized(int width, int height) const {
    Image out(width, height);
    if (Empty() || out.Empty()) return out;
    const float sx = static_cast<float>(_width) / out._width;
    const float sy = static_cast<float>(_height) / out._height;
    for (int y = 0; y < out._height; ++y) {
        // The halves line up pixel centres. Going from 4 rows to 2, row 0 lands at 0.5 * 2 - 0.5 =
        // 0.5, midway between source rows 0 and 1. When enlarging, the first rows would come out
        // negative and are held at 0.
        float fy = std::max(0.f, (y + 0.5f) * sy - 0.5f);
        int y0 = std::min(static_cast<int>(fy), _height - 1), y1 = std::min(y0 + 1, _height - 1);
        float ty = fy - y0;
        for (int x = 0; x < out._width; ++x) {
            float fx = std::max(0.f, (x + 0.5f) * sx - 0.5f);
            int x0 = std::min(static_cast<int>(fx), _width - 1);
            int x1 = std::min(x0 + 1, _width - 1);
            float tx = fx - x0;
            Color32 c00 = At(x0, y0), c10 = At(x1, y0), c01 = At(x0, y1), c11 = At(x1, y1);
            // Premultiplied so transparent neighbours do not darken the edges.
            float w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
            const Color32* c[4] = {&c00, &c10, &c01, &c11};
            float r = 0, g = 0, b = 0, a = 0;
            for (int i = 0; i < 4; ++i) {
                // An opaque red pixel and a clear black one at half weight each give r = 255 and a
                // = 127.5, so the edge stays pure red at alpha 128 and doesn't darken.
                float ca = c[i]->a * w[i];
                r += c[i]->r * ca, g += c[i]->g * ca, b += c[i]->b * ca, a += ca;
            }
            Color32 o{};
            // With no alpha there is no colour to divide out, and the pixel stays zero.
            if (a > 0) {
                o.r = static_cast<uint8_t>(std::lround(std::min(255.f, r / a)));
                o.g = static_cast<uint8_t>(std::lround(std::min(255.f, g / a)));
                o.b = static_cast<uint8_t>(std::lround(std::min(255.f, b / a)));
                o.a = static_cast<uint8_t>(std::lround(std::min(255.f, a)));
            }
            out.Set(x, y, o);
        }
    }
    return out;
}

namespace {

// PNG stores its numbers with the highest byte first: 258 becomes 0, 0, 1, 2.
void PutBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// A chunk: length, type, data, and the CRC of type and data.
void PutChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
    // The length counts the data alone, while the checksum below also covers the 4 type bytes.
    PutBigEndian(out, static_cast<uint32_t>(size));
    // An index and not a pointer, because the inserts that follow may move the buffer.
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0) out.insert(out.end(), data, data + size);
    uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(4 + size));
    PutBigEndian(out, static_cast<uint32_t>(crc));
}

} // namespace

// Returns no bytes for an empty picture or when zlib fails, which WritePNG reports as an error.
std::vector<uint8_t> Image::EncodePNG() const {
    if (Empty()) return {};
    // Every row filtered "Up" (minus the row above) and deflated at the fastest level: frames
    // are mostly flat fills and gradients, which this keeps small at a fraction of the time of
    // adaptive filtering at the default level.
    const size_t stride = static_cast<size_t>(_width) * 4;
    // Each row needs one byte more than its pixels, for the filter number in front.
    std::vector<uint8_t> filtered((stride + 1) * _height);
    for (int y = 0; y < _height; ++y) {
        uint8_t* d = filtered.data() + (stride + 1) * y;
        const auto* row = reinterpret_cast<const uint8_t*>(Row(y));
        if (y == 0) {
            d[0] = 0; // none: there is no row above
            std::copy_n(row, stride, d + 1);
            continue;
        }
        // The row above is read from the picture and not from the filtered buffer. Differences
        // wrap at 256: 5 - 10 is stored as 251, and a decoder gets 251 + 10 = 261, which wraps
        // back to 5.
        const auto* up = reinterpret_cast<const uint8_t*>(Row(y - 1));
        d[0] = 2;
        for (size_t i = 0; i < stride; ++i)
            d[1 + i] = static_cast<uint8_t>(row[i] - up[i]);
    }
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can complete
    // the stream.
    std::vector<uint8_t> packed(deflateBound(&z, static_cast<uLong>(filtered.size())));
    z.next_in = filtered.data();
    z.avail_in = static_cast<uInt>(filtered.size());
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
    const int rc = deflate(&z, Z_FINISH);
    const size_t packedSize = z.total_out;
    deflateEnd(&z);
    // Any other code means the stream is incomplete, so nothing is returned.
    if (rc != Z_STREAM_END) return {};

    std::vector<uint8_t> out;
    // The 64 covers all that surrounds the packed data: 8 for the signature, 25 for IHDR, and 12
    // each for the framing of IDAT and for IEND, 57 in total.
    out.reserve(packedSize + 64);
    static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.insert(out.end(), std::begin(kSignature), std::end(kSignature));
    std::vector<uint8_t> header;
    PutBigEndian(header, static_cast<uint32_t>(_width));
    PutBigEndian(header, static_cast<uint32_t>(_height));
    // 8 bits per channel, colour type 6 (RGBA), deflate, adaptive filters, not interlaced.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    // PNG requires IHDR first and IEND last.
    PutChunk(out, "IHDR", header.data(), header.size());
    PutChunk(out, "IDAT", packed.data(), packedSize);
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

// Reports the reason through `error`, which may be null, and logs nothing itself.
bool Image::WritePNG(const std::string& path, std::string* error) const {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (Empty()) return fail("cannot save an empty picture to " + path);
    // Encoding comes before opening, since "wb" empties an existing file and a failed compression
    // would then have destroyed it.
    std::vector<uint8_t> bytes = EncodePNG();
    if (bytes.empty()) return fail("cannot compress the picture for " + path);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return fail("cannot save " + path + ": " + std::strerror(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose may change errno, so the reason for a failed write is kept first.
    const int savedErrno = errno;
    // Buffered bytes may reach the disk only on closing, so a full disk can show up here after
    // fwrite has succeeded.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        std::remove(path.c_str()); // no half file that looks like a screenshot
        return fail("cannot save " + path + ": " + std::strerror(written ? errno : savedErrno));
    }
    return true;
}

bool Image::SavePNG(const std::string& path) const {
    std::string error;
    if (WritePNG(path, &error)) return true;
    EngineLog::Error(error);
    return false;
}

std::optional<Image> Image::LoadPNG(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        EngineLog::Error("cannot load " + path + ": " + IMG_GetError());
        return std::nullopt;
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A on either byte order, so rows can be
    // copied straight into Color32.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The first surface is freed before the result is checked, so a failed conversion doesn't leak
    // it.
    SDL_FreeSurface(loaded);
    if (!rgba) {
        EngineLog::Error("cannot convert " + path + ": " + SDL_GetError());
        return std::nullopt;
    }
    Image out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // `pitch` is the row length in bytes and may include padding, so rows are copied one by
        // one and not as a single block.
        const auto* src = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::copy_n(reinterpret_cast<const Color32*>(src), rgba->w, out.Row(y));
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

} // namespace engine
