#include "engine/render/SoftwareTextures.h"

#include <vector>

namespace engine::software {

const Surface* TextureCache::Prepare(const Texture& texture, RenderStats& stats) {
    if (texture.Width() <= 0 || texture.Height() <= 0) return nullptr;
    auto it = _textures.find(texture.Id());
    if (it != _textures.end() && it->second.version == texture.Version())
        return &it->second.surface;
    if (it == _textures.end()) it = _textures.emplace(texture.Id(), Entry{}).first;
    Entry& e = it->second;
    const Image& img = texture.Pixels();
    e.surface.width = img.Width();
    e.surface.height = img.Height();
    e.surface.Forget();
    e.surface.pixels.resize(img.Pixels().size());
    const Color32* src = img.Pixels().data();
    for (size_t i = 0; i < e.surface.pixels.size(); ++i) {
        uint32_t a = src[i].a;
        e.surface.pixels[i] = Pack(a, (src[i].r * a + 127) / 255, (src[i].g * a + 127) / 255,
                                   (src[i].b * a + 127) / 255);
    }
    e.version = texture.Version();
    e.owner = texture.weak_from_this();
    ++stats.uploads;
    stats.liveTextures = static_cast<int64_t>(_textures.size());
    return &e.surface;
}

void TextureCache::Sweep(RenderStats& stats) {
    std::erase_if(_textures, [](const auto& kv) { return kv.second.owner.expired(); });
    stats.liveTextures = static_cast<int64_t>(_textures.size());
    // Tinted copies unused for a second go (their texture may be gone or have changed).
    std::erase_if(_tinted, [&](const auto& kv) {
        if (stats.frames - kv.second.lastUsed <= 60) return false;
        _tintedTexels -= kv.second.surface.pixels.size();
        return true;
    });
}

const Surface* TextureCache::Tinted(const Texture& texture, const Surface& plain, const Tint& tint,
                                    int64_t frame) {
    // Factors run to 256: packed in base 257 without loss.
    TintKey key{texture.Id(), texture.Version(),
                ((tint.r * 257u + tint.g) * 257u + tint.b) * 257u + tint.a};
    auto it = _tinted.find(key);
    if (it == _tinted.end()) {
        // First sighting: remember it; draw tinted on the fly this time.
        _tinted.emplace(key, TintEntry{{}, frame, false});
        return nullptr;
    }
    TintEntry& e = it->second;
    if (!e.made) {
        bool again = e.lastUsed < frame; // asked for in an earlier frame too
        e.lastUsed = frame;
        if (!again || _tintedTexels + plain.pixels.size() > kTintedBudget) return nullptr;
        e.surface.width = plain.width;
        e.surface.height = plain.height;
        e.surface.pixels.resize(plain.pixels.size());
        for (size_t i = 0; i < plain.pixels.size(); ++i)
            e.surface.pixels[i] = tint.Apply(plain.pixels[i]);
        _tintedTexels += e.surface.pixels.size();
        e.made = true;
    }
    e.lastUsed = frame;
    return &e.surface;
}

} // namespace engine::software
