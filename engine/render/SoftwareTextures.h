#pragma once
// The offscreen face's copies of textures: each texture premultiplied once per version, and
// tinted copies of the ones drawn with the same tint frame after frame (a faded card, a
// coloured button), so such a copy costs a plain one. Not for use outside the render folder.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/RenderBackend.h"
#include "engine/render/SoftwareRaster.h"
#include "engine/render/Texture.h"

namespace engine::software {

class TextureCache {
  public:
    // The texture's pixels, premultiplied (made again when its version changed); null for an
    // empty texture. Counts uploads and live textures in `stats`.
    const Surface* Prepare(const Texture& texture, RenderStats& stats);
    // The texture tinted, once the tint was asked for in two frames running (`frame` counts
    // frames); null while it is not (draw tinted on the fly) or the budget is spent.
    const Surface* Tinted(const Texture& texture, const Surface& plain, const Tint& tint,
                          int64_t frame);
    // Drops copies of textures that are gone and tinted copies unused for a second.
    void Sweep(RenderStats& stats);

  private:
    struct Entry {
        Surface surface;
        uint32_t version;
        std::weak_ptr<const Texture> owner;
    };
    std::unordered_map<uint64_t, Entry> _textures;

    struct TintKey {
        uint64_t id;
        uint32_t version;
        uint32_t tint;
        bool operator==(const TintKey&) const = default;
    };
    struct TintKeyHash {
        size_t operator()(const TintKey& k) const {
            return std::hash<uint64_t>()(k.id * 0x9E3779B97F4A7C15ull ^ k.tint ^
                                         (uint64_t(k.version) << 40));
        }
    };
    struct TintEntry {
        Surface surface;
        int64_t lastUsed = 0;
        bool made = false;
    };
    std::unordered_map<TintKey, TintEntry, TintKeyHash> _tinted;
    size_t _tintedTexels = 0;
    static constexpr size_t kTintedBudget = 8u << 20; // texels (32 MB)
};

} // namespace engine::software
