/*
 * Holds pictures with an id and a version that rises when pixels or filter change, and cuts them
 * into sprites measured in world units. While a picture is lent, the lender's premultiplied vector
 * replaces the texture's own pixels, so it must stay alive and unchanged until Reclaim, SetPixels
 * or the texture's end.
 */
#include "engine/render/Texture.h"

#include <atomic>

#include "engine/render/UnitByte.h"

namespace engine {
namespace {
std::atomic<uint64_t> g_nextTextureId{1};

// Straight colour back from a premultiplied pixel: the colour whose premultiplied value is
// nearest, exact for opaque pixels and for one-colour anti-aliased edges.
Color32 Unpremultiply(uint32_t p, Color32 clear) {
    const uint32_t a = p >> 24;
    // At alpha 0 the premultiplied form keeps no colour, so the caller supplies one.
    if (a == 0) return clear;
    return {StraightChannel((p >> 16) & 0xFF, a), StraightChannel((p >> 8) & 0xFF, a),
            StraightChannel(p & 0xFF, a), static_cast<uint8_t>(a)};
}

// Lending pays only while the pixels the premultiplied form loses stay few.
constexpr size_t kMaxExceptionShare = 4; // at most one pixel in this many
} // namespace

// The size is read from _pixels, which works because _pixels is declared before _width and
// _height.
Texture::Texture(Key, Image pixels, std::string name)
    : _pixels(std::move(pixels)), _width(_pixels.Width()), _height(_pixels.Height()),
      _name(std::move(name)), _id(g_nextTextureId++) {}

Texture::~Texture() {
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    if (_lent) std::vector<uint32_t>().swap(*_lent);
}

bool Texture::Lend(std::vector<uint32_t>* premultiplied) const {
    if (_lent == premultiplied) return true;
    // Another copy holds the pixels, so they must be rebuilt before they can be compared with the
    // new one.
    if (_lent) Reclaim(_lent);
    const std::vector<Color32>& px = _pixels.Pixels();
    if (!premultiplied || px.empty() || premultiplied->size() != px.size()) return false;
    Color32 clear;
    for (const Color32& c : px)
        if (c.a == 0) {
            // The first clear pixel's colour stands for all of them; clear pixels with another
            // hidden colour become exceptions.
            clear = c;
            break;
        }
    std::vector<std::pair<uint32_t, Color32>> exceptions;
    const size_t limit = px.size() / kMaxExceptionShare;
    for (size_t i = 0; i < px.size(); ++i) {
        if (Unpremultiply((*premultiplied)[i], clear) == px[i]) continue;
        // For 100 pixels the limit is 25, so the 26th mismatch refuses the loan. No member has
        // changed yet, so the texture keeps its pixels.
        if (exceptions.size() >= limit) return false;
        exceptions.emplace_back(static_cast<uint32_t>(i), px[i]);
    }
    _lentClear = clear;
    _lentExceptions = std::move(exceptions);
    _lentExceptions.shrink_to_fit();
    _lent = premultiplied;
    _pixels = Image();
    return true;
}

void Texture::Reclaim(const std::vector<uint32_t>* premultiplied) const {
    // A call from anyone but the current lender does nothing.
    if (!_lent || _lent != premultiplied) return;
    Image img(_width, _height);
    Color32* dst = img.MutablePixels().data();
    for (size_t i = 0; i < _lent->size(); ++i)
        dst[i] = Unpremultiply((*_lent)[i], _lentClear);
    // Must follow the general pass, which wrote inexact colours at these indices.
    for (const auto& [i, c] : _lentExceptions)
        dst[i] = c;
    _pixels = std::move(img);
    _lent = nullptr;
    _lentExceptions = {};
}

std::shared_ptr<Texture> Texture::Create(Image pixels, std::string name) {
    return std::make_shared<Texture>(Key{}, std::move(pixels), std::move(name));
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    auto image = Image::LoadPNG(path);
    if (!image) return nullptr;
    return Create(std::move(*image), path);
}

void Texture::SetPixels(Image pixels) {
    // The old pixels are being replaced, so the loan is dropped without rebuilding them.
    _lent = nullptr;
    _lentExceptions = {};
    _pixels = std::move(pixels);
    _width = _pixels.Width();
    _height = _pixels.Height();
    ++_version;
}

void Texture::SetFilter(FilterMode mode) {
    // Setting the same filter leaves the version alone, which avoids a needless upload.
    if (_filter == mode) return;
    _filter = mode;
    ++_version;
}

Sprite Sprite::FromTexture(std::shared_ptr<const Texture> texture, float pixelsPerUnit,
                           Vec2 pivot) {
    // Measured before the pointer is moved on; a null texture gives an empty region and so an
    // invalid sprite.
    RectInt region{0, 0, texture ? texture->Width() : 0, texture ? texture->Height() : 0};
    return Create(std::move(texture), region, pivot, pixelsPerUnit);
}

Sprite Sprite::Create(std::shared_ptr<const Texture> texture, RectInt region, Vec2 pivot,
                      float pixelsPerUnit) {
    Sprite s;
    s.name = texture ? texture->Name() : std::string();
    s.texture = std::move(texture);
    s.region = region;
    s.pivot = pivot;
    s.pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return s;
}

Vec2 Sprite::WorldSize() const {
    return {region.width / pixelsPerUnit, region.height / pixelsPerUnit};
}

// A 64 x 32 region at 100 pixels per unit with a centred pivot gives (-0.32, -0.16, 0.64, 0.32).
Rect Sprite::LocalBounds() const {
    Vec2 size = WorldSize();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

} // namespace engine
