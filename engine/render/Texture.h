#pragma once
// Textures and sprites. A Texture owns its pixels on the CPU; each backend uploads it lazily the
// first time it is drawn (and again after the pixels change), so pictures can be made before a
// display exists and survive a change of backend. Share textures through shared_ptr.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

enum class FilterMode { Linear = 0, Nearest = 1 };

class Texture : public std::enable_shared_from_this<Texture> {
  public:
    static std::shared_ptr<Texture> Create(Image pixels, std::string name = {});
    // Loads a PNG; a failure logs and returns nullptr.
    static std::shared_ptr<Texture> Load(const std::string& path);

    int Width() const { return _width; }
    int Height() const { return _height; }
    // The pixels; made again from a lent copy first if they were lent (see Lend).
    const Image& Pixels() const {
        if (_lent) Reclaim(_lent);
        return _pixels;
    }
    // Replaces the pixels; backends upload again before the next draw.
    void SetPixels(Image pixels);
    const std::string& Name() const { return _name; }
    FilterMode Filter() const { return _filter; }
    void SetFilter(FilterMode mode);

    uint64_t Id() const { return _id; }           // unique for the process, never reused
    uint32_t Version() const { return _version; } // bumped by every change

    // A drawing face that keeps the pixels premultiplied (0xAARRGGBB, alpha * colour / 255
    // rounded) may hold the only copy: the texture then frees its own, keeping just the pixels
    // the premultiplied form cannot give back exactly. False (nothing freed) when too many are
    // like that, or `premultiplied` is not this texture's pixels. The pixels are made again,
    // the same, on the next Pixels() or when the lender calls Reclaim before it lets its copy go.
    // Textures are drawn and read on one thread. A texture that goes while lent empties the
    // copy it lent to: nothing can draw that copy again, and its pixels should not wait for the
    // face's next frame (a scene change would hold both scenes' pictures meanwhile).
    bool Lend(std::vector<uint32_t>* premultiplied) const;
    void Reclaim(const std::vector<uint32_t>* premultiplied) const;
    bool IsLent() const { return _lent != nullptr; }

    struct Key {}; // only Create can construct
    Texture(Key, Image pixels, std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

  private:
    mutable Image _pixels;
    int _width = 0, _height = 0;
    mutable std::vector<uint32_t>* _lent = nullptr;
    mutable Color32 _lentClear;                                        // colour of clear pixels
    mutable std::vector<std::pair<uint32_t, Color32>> _lentExceptions; // by index, ascending
    std::string _name;
    FilterMode _filter = FilterMode::Linear;
    uint64_t _id;
    uint32_t _version = 1;
};

// Insets of a nine-slice picture in pixels: corners keep their size when it is stretched.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

// A region of a texture with a pivot and a scale (pixels per world unit). Value type.
struct Sprite {
    std::shared_ptr<const Texture> texture;
    RectInt region;            // pixels in the texture, origin at the top-left
    Vec2 pivot{0.5f, 0.5f};    // 0..1 of the region, origin at the bottom-left
    float pixelsPerUnit = 100; // texture pixels per world unit
    SpriteBorder border;       // nine-slice insets (UI)
    std::string name;

    // The whole texture, pivot at the centre.
    static Sprite FromTexture(std::shared_ptr<const Texture> texture, float pixelsPerUnit = 100,
                              Vec2 pivot = {0.5f, 0.5f});
    static Sprite Create(std::shared_ptr<const Texture> texture, RectInt region, Vec2 pivot,
                         float pixelsPerUnit = 100);

    bool IsValid() const { return texture != nullptr && region.width > 0 && region.height > 0; }
    explicit operator bool() const { return IsValid(); }
    // Size in world units (region / pixels per unit).
    Vec2 WorldSize() const;
    // Local rectangle in world units, pivot at (0, 0): x, y is the bottom-left corner.
    Rect LocalBounds() const;
    bool operator==(const Sprite& o) const {
        return texture == o.texture && region == o.region && pivot == o.pivot &&
               pixelsPerUnit == o.pixelsPerUnit && border == o.border;
    }
};

} // namespace engine
