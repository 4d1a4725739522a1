#include "engine/render/SoftwareTextures.h"

#include <vector>

namespace engine::software {

uint64_t TintCode(const Tint& tint) {
    return ((uint64_t(tint.r) * 257u + tint.g) * 257u + tint.b) * 257u + tint.a;
}

size_t TextureCache::ResampleKeyHash::operator()(const ResampleKey& k) const {
    uint64_t h = k.id * 0x9E3779B97F4A7C15ull ^ (uint64_t(k.version) << 32 | uint32_t(k.flags));
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001B3ull; };
    mix(k.tint);
    mix(uint64_t(uint32_t(k.targetHeight)));
    for (int32_t r : k.region)
        mix(uint32_t(r));
    for (uint32_t q : k.quad)
        mix(q);
    for (int32_t b : k.box)
        mix(uint32_t(b));
    return std::hash<uint64_t>()(h);
}

const Surface* TextureCache::Prepare(const Texture& texture, RenderStats& stats) {
    if (stats.frames != _tidied) {
        Tidy(stats.frames);
        stats.liveTextures = static_cast<int64_t>(_textures.size());
    }
    if (texture.Width() <= 0 || texture.Height() <= 0) return nullptr;
    auto it = _textures.find(texture.Id());
    if (it != _textures.end() && it->second.version == texture.Version()) {
        it->second.lastUsed = stats.frames;
        return &it->second.surface;
    }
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
    e.lastUsed = stats.frames;
    // Where the premultiplied copy gives the pixels back, it is the only one kept.
    e.lendable = texture.Lend(&e.surface.pixels);
    ++stats.uploads;
    stats.liveTextures = static_cast<int64_t>(_textures.size());
    return &e.surface;
}

TextureCache::~TextureCache() {
    // One copy at a time: a texture takes its pixels back and its copy goes before the next, so
    // letting the face go never holds every picture twice.
    for (auto& [id, e] : _textures) {
        if (auto owner = e.owner.lock()) owner->Reclaim(&e.surface.pixels);
        std::vector<uint32_t>().swap(e.surface.pixels);
    }
}

void TextureCache::Sweep(RenderStats& stats) {
    Tidy(stats.frames);
    for (auto it = _textures.begin(); it != _textures.end();) {
        Entry& e = it->second;
        auto owner = e.owner.lock();
        if (owner && stats.frames - e.lastUsed <= kIdleFrames) {
            // Pixels read since they were lent are lent again.
            if (e.lendable && !owner->IsLent() && owner->Version() == e.version)
                owner->Lend(&e.surface.pixels);
            ++it;
            continue;
        }
        if (owner) owner->Reclaim(&e.surface.pixels);
        it = _textures.erase(it);
    }
    stats.liveTextures = static_cast<int64_t>(_textures.size());
    // Copies of a texture that has changed or was let go above (idle ones went in Tidy).
    auto stale = [&](const auto& item) {
        auto it = _textures.find(item.key.id);
        return it == _textures.end() || it->second.version != item.key.version;
    };
    _tinted.EraseIf(stale);
    _resampled.EraseIf(stale);
}

void TextureCache::Tidy(int64_t frame) {
    _tidied = frame;
    bool gone = false;
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A copy its texture could not lend to costs the pixels twice: it waits only a second.
        const Entry& e = it->second;
        if (e.owner.expired() || (!e.lendable && frame - e.lastUsed > kCopyIdleFrames)) {
            it = _textures.erase(it);
            gone = true;
        } else {
            ++it;
        }
    }
    if (gone) {
        auto orphan = [&](const auto& item) { return !_textures.contains(item.key.id); };
        _tinted.EraseIf(orphan);
        _resampled.EraseIf(orphan);
    }
    _tinted.DropUsedBefore(frame - kCopyIdleFrames);
    _resampled.DropUsedBefore(frame - kCopyIdleFrames);
}

const Surface* TextureCache::Tinted(const Texture& texture, const Surface& plain, const Tint& tint,
                                    int64_t frame) {
    if (frame != _tidied) Tidy(frame);
    bool isNew = false;
    auto& e = _tinted.Touch({texture.Id(), texture.Version(), TintCode(tint)}, isNew);
    if (isNew) {
        // First sighting: remember it; draw tinted on the fly this time.
        e.lastUsed = frame;
        return nullptr;
    }
    if (!e.made) {
        // Asked for in the frame before too: a steady tint. A fade asks for each tint once per
        // show, and a copy made when a later show asks again would serve a single frame.
        const bool again = e.lastUsed == frame - 1;
        e.lastUsed = frame;
        if (!again || !_tinted.Allocate(e, plain.width, plain.height)) return nullptr;
        for (size_t i = 0; i < plain.pixels.size(); ++i)
            e.surface.pixels[i] = tint.Apply(plain.pixels[i]);
    }
    e.lastUsed = frame;
    return &e.surface;
}

Surface* TextureCache::Resampled(const ResampleKey& key, int w, int h, int64_t frame, bool& fresh) {
    fresh = false;
    if (frame != _tidied) Tidy(frame);
    bool isNew = false;
    auto& e = _resampled.Touch(key, isNew);
    if (isNew) {
        e.lastUsed = frame;
        return nullptr;
    }
    if (!e.made) {
        const bool again = e.lastUsed == frame - 1; // a steady draw, as for the tints
        e.lastUsed = frame;
        if (!again || !_resampled.Allocate(e, w, h)) return nullptr;
        fresh = true;
    }
    e.lastUsed = frame;
    return &e.surface;
}

} // namespace engine::software
