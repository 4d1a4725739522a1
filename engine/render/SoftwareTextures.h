#pragma once
// The offscreen face's copies of textures: each texture premultiplied once per version; tinted
// copies of the ones drawn one to one with the same tint frame after frame (a faded card, a
// coloured label), so such a copy costs a plain one; and resampled copies of scaled draws that
// repeat exactly (a scaled icon, a text picture drawn at a scale), drawn once into a copy of their
// box and blended from it afterwards. Not for use outside the render folder.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

#include "engine/render/RenderBackend.h"
#include "engine/render/SoftwareRaster.h"
#include "engine/render/Texture.h"

namespace engine::software {

// Surfaces by key, least recently used first out, bounded in entries and in texels.
template <class Key, class Hash> class SurfaceLru {
  public:
    struct Item {
        Key key;
        Surface surface;
        int64_t lastUsed = 0;
        bool made = false;
    };

    SurfaceLru(size_t maxEntries, size_t maxTexels)
        : _maxEntries(maxEntries), _maxTexels(maxTexels) {}

    // The item of `key`, now the most recent; made empty (`isNew`) on the first ask.
    Item& Touch(const Key& key, bool& isNew) {
        auto it = _index.find(key);
        isNew = it == _index.end();
        if (!isNew) {
            _items.splice(_items.begin(), _items, it->second);
            return *it->second;
        }
        _items.push_front(Item{key, {}, 0, false});
        _index.emplace(key, _items.begin());
        while (_items.size() > _maxEntries)
            Pop();
        return _items.front();
    }
    // Gives the most recent item `w` x `h` cleared texels, dropping the least recently used
    // others to stay in budget; false when it cannot fit at all.
    bool Allocate(Item& item, int w, int h) {
        const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
        if (n > _maxTexels || &item != &_items.front()) return false;
        _texels -= item.surface.pixels.size();
        item.surface.pixels.clear();
        while (_texels + n > _maxTexels && _items.size() > 1)
            Pop();
        item.surface.width = w;
        item.surface.height = h;
        item.surface.Forget();
        item.surface.pixels.assign(n, 0);
        _texels += n;
        item.made = true;
        return true;
    }
    // Drops the items no frame asked for since `oldest` (the least recently used sit last).
    void DropUsedBefore(int64_t oldest) {
        while (!_items.empty() && _items.back().lastUsed < oldest)
            Pop();
    }
    template <class Drop> void EraseIf(Drop drop) {
        for (auto it = _items.begin(); it != _items.end();) {
            if (drop(*it)) {
                _texels -= it->surface.pixels.size();
                _index.erase(it->key);
                it = _items.erase(it);
            } else {
                ++it;
            }
        }
    }
    size_t Size() const { return _items.size(); }
    size_t Texels() const { return _texels; }

  private:
    void Pop() {
        _texels -= _items.back().surface.pixels.size();
        _index.erase(_items.back().key);
        _items.pop_back();
    }
    size_t _maxEntries, _maxTexels, _texels = 0;
    std::list<Item> _items; // most recent first
    std::unordered_map<Key, typename std::list<Item>::iterator, Hash> _index;
};

// What a resampled copy depends on: the texture's version, the tint applied to the samples, the
// region, the quad's exact numbers, its box after the clip and the filter.
struct ResampleKey {
    uint64_t id = 0;
    uint32_t version = 0;
    int32_t targetHeight = 0;
    uint64_t tint = 0;
    int32_t region[4] = {};
    uint32_t quad[5] = {}; // centre, size and angle, bit for bit
    uint32_t flags = 0;    // flips and nearest filtering
    int32_t box[4] = {};   // the quad's box of pixels, clipped
    bool operator==(const ResampleKey&) const = default;
};

// A tint as one number: the four factors (0..256) in base 257.
uint64_t TintCode(const Tint& tint);

class TextureCache {
  public:
    TextureCache() = default;
    // Textures may hold pointers to the copies: the cache stays where it is.
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // The texture's pixels, premultiplied (made again when its version changed); null for an
    // empty texture. Counts uploads and live textures in `stats`. Where the copy gives the
    // texture's pixels back exactly, the texture lends them (Texture::Lend) and keeps no other.
    const Surface* Prepare(const Texture& texture, RenderStats& stats);
    // The texture tinted, once the tint was asked for in two frames running (`frame` counts
    // frames); null while it is not (draw tinted on the fly) or it does not fit the budget.
    const Surface* Tinted(const Texture& texture, const Surface& plain, const Tint& tint,
                          int64_t frame);
    // The resampled copy for `key`, a `w` x `h` box, once the same draw was asked for in an
    // earlier frame too; null while it was not (draw directly). `fresh`: the copy is new and
    // cleared, the caller draws it.
    Surface* Resampled(const ResampleKey& key, int w, int h, int64_t frame, bool& fresh);
    // Drops copies of textures that are gone or changed, premultiplied copies unused for ten
    // seconds (made again, the same, when drawn again; a texture that lent its pixels to one
    // gets them back first), and tinted and resampled copies unused for a second.
    void Sweep(RenderStats& stats);
    // The cheap part of Sweep, done by the cache itself on the first ask of every frame: copies
    // of textures that are gone, and tinted and resampled copies unused for a second, go at
    // once rather than at the next sweep (a scene change would otherwise hold both scenes'); so
    // do premultiplied copies unused for a second that their texture could not lend to.
    void Tidy(int64_t frame);

    // Budgets: tinted copies 2 Mi texels (8 MiB, two full screens and the small ones) in at most
    // 4,096 entries; resampled copies 1 Mi texels (4 MiB) in at most 2,048 entries (sightings
    // not yet drawn count as entries). Draws past a budget tint or resample on the fly.
    static constexpr size_t kTintedTexels = 2u << 20, kTintedEntries = 4096;
    static constexpr size_t kResampledTexels = 1u << 20, kResampledEntries = 2048;
    // A premultiplied copy no frame drew for this long is dropped: a texture kept for later (a
    // game card, a picture of another game) should not cost its pixels twice meanwhile.
    static constexpr int64_t kIdleFrames = 600;
    // Tinted and resampled copies no frame drew for this long are dropped.
    static constexpr int64_t kCopyIdleFrames = 60;
    size_t TintedTexels() const { return _tinted.Texels(); }
    size_t ResampledTexels() const { return _resampled.Texels(); }
    size_t ResampledEntries() const { return _resampled.Size(); }

  private:
    struct Entry {
        Surface surface;
        uint32_t version;
        std::weak_ptr<const Texture> owner;
        int64_t lastUsed = 0;  // frame
        bool lendable = false; // the texture could lend its pixels to this copy
    };

    std::unordered_map<uint64_t, Entry> _textures;
    int64_t _tidied = -1; // the frame of the last Tidy

    struct TintKey {
        uint64_t id;
        uint32_t version;
        uint64_t tint;
        bool operator==(const TintKey&) const = default;
    };
    struct TintKeyHash {
        size_t operator()(const TintKey& k) const {
            return std::hash<uint64_t>()(k.id * 0x9E3779B97F4A7C15ull ^ k.tint ^
                                         (uint64_t(k.version) << 40));
        }
    };
    struct ResampleKeyHash {
        size_t operator()(const ResampleKey& k) const;
    };
    SurfaceLru<TintKey, TintKeyHash> _tinted{kTintedEntries, kTintedTexels};
    SurfaceLru<ResampleKey, ResampleKeyHash> _resampled{kResampledEntries, kResampledTexels};
};

} // namespace engine::software
