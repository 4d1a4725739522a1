#include "engine/render/Texture.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> g_nextTextureId{1};
}

Texture::Texture(Key, Image pixels, std::string name)
    : _pixels(std::move(pixels)), _name(std::move(name)), _id(g_nextTextureId++) {}

std::shared_ptr<Texture> Texture::Create(Image pixels, std::string name) {
    return std::make_shared<Texture>(Key{}, std::move(pixels), std::move(name));
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    auto image = Image::LoadPNG(path);
    if (!image) return nullptr;
    return Create(std::move(*image), path);
}

void Texture::SetPixels(Image pixels) {
    _pixels = std::move(pixels);
    ++_version;
}

void Texture::SetFilter(FilterMode mode) {
    if (_filter == mode) return;
    _filter = mode;
    ++_version;
}

Sprite Sprite::FromTexture(std::shared_ptr<const Texture> texture, float pixelsPerUnit,
                           Vec2 pivot) {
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

Rect Sprite::LocalBounds() const {
    Vec2 size = WorldSize();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

} // namespace engine
