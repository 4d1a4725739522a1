#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/UnitByte.h"

namespace engine {

Color32 Color32::From(Color c) {
    auto byte = [](float v) { return UnitToByte(std::clamp(v, 0.f, 1.f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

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

void Image::BlendFrom(const Image& src, int x, int y, Color tint) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(_width, x + src._width), y1 = std::min(_height, y + src._height);
    for (int py = y0; py < y1; ++py) {
        const Color32* s = src.Row(py - y) + (x0 - x);
        Color32* d = Row(py) + x0;
        for (int px = x0; px < x1; ++px, ++s, ++d) {
            float sa = s->a / 255.f * tint.a;
            if (sa <= 0) continue;
            float da = d->a / 255.f;
            float oa = sa + da * (1 - sa);
            auto mix = [&](uint8_t sc, float t, uint8_t dc) {
                float v = (sc / 255.f * t * sa + dc / 255.f * da * (1 - sa)) / oa;
                return UnitToByte(std::clamp(v, 0.f, 1.f));
            };
            *d = {mix(s->r, tint.r, d->r), mix(s->g, tint.g, d->g), mix(s->b, tint.b, d->b),
                  UnitToByte(oa)};
        }
    }
}

Image Image::Crop(RectInt region) const {
    const int x0 = std::clamp(region.x, 0, _width), y0 = std::clamp(region.y, 0, _height);
    const int x1 = std::clamp(region.x + region.width, x0, _width);
    const int y1 = std::clamp(region.y + region.height, y0, _height);
    Image out(x1 - x0, y1 - y0);
    for (int y = y0; y < y1; ++y)
        std::copy(Row(y) + x0, Row(y) + x1, out.Row(y - y0));
    return out;
}

Image Image::Resized(int width, int height) const {
    Image out(width, height);
    if (Empty() || out.Empty()) return out;
    const float sx = static_cast<float>(_width) / out._width;
    const float sy = static_cast<float>(_height) / out._height;
    for (int y = 0; y < out._height; ++y) {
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
                float ca = c[i]->a * w[i];
                r += c[i]->r * ca, g += c[i]->g * ca, b += c[i]->b * ca, a += ca;
            }
            Color32 o{};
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

bool Image::SavePNG(const std::string& path) const {
    if (Empty()) {
        EngineLog::Error("cannot save an empty picture to " + path);
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(_pixels.data()), _width, _height,
                                           32, _width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        EngineLog::Error(std::string("cannot wrap a picture for saving: ") + SDL_GetError());
        return false;
    }
    int rc = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        EngineLog::Error("cannot save " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

std::optional<Image> Image::LoadPNG(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        EngineLog::Error("cannot load " + path + ": " + IMG_GetError());
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        EngineLog::Error("cannot convert " + path + ": " + SDL_GetError());
        return std::nullopt;
    }
    Image out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* src = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::copy_n(reinterpret_cast<const Color32*>(src), rgba->w, out.Row(y));
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

} // namespace engine
