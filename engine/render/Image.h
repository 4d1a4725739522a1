#pragma once
// CPU-side pictures: 8-bit RGBA pixels, row 0 at the top. Every picture the engine draws starts
// as an Image (procedural shapes, glyphs, text, PNG files, generated masks) so it can be built
// and inspected without a display.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 From(Color c); // clamps to 0..1 and rounds
    Color ToColor() const { return Color::RGBA8(r, g, b, a); }
};

// Integer rectangle in pixels.
struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const RectInt&) const = default;
    constexpr bool Contains(int px, int py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

class Image {
  public:
    Image() = default;
    // Filled with `fill` (transparent by default). Negative sizes count as 0.
    Image(int width, int height, Color32 fill = {});

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _width == 0 || _height == 0; }
    // Pixel access; (x, y) with y = 0 at the top row. Out-of-range reads give transparent.
    Color32 At(int x, int y) const;
    void Set(int x, int y, Color32 c);
    Color32* Row(int y) { return _pixels.data() + static_cast<size_t>(y) * _width; }
    const Color32* Row(int y) const { return _pixels.data() + static_cast<size_t>(y) * _width; }
    const std::vector<Color32>& Pixels() const { return _pixels; }
    std::vector<Color32>& MutablePixels() { return _pixels; }

    // Alpha-blends `src` over this image with its top-left corner at (x, y).
    void BlendFrom(const Image& src, int x, int y, Color tint = Color::White());
    // A copy of a region (clipped to the image).
    Image Crop(RectInt region) const;
    // Bilinear resize to a new size.
    Image Resized(int width, int height) const;

    // PNG files (read through SDL_image). Failures are logged and reported as false / nullopt.
    bool SavePNG(const std::string& path) const;
    // SavePNG without the log line, for callers off the main thread: the reason goes to `error`.
    bool WritePNG(const std::string& path, std::string* error) const;
    // The picture as PNG file bytes (RGBA, fast compression); empty for an empty picture.
    std::vector<uint8_t> EncodePNG() const;
    static std::optional<Image> LoadPNG(const std::string& path);

  private:
    int _width = 0, _height = 0;
    std::vector<Color32> _pixels;
};

} // namespace engine
