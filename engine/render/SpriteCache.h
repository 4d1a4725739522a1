#pragma once
// Pictures kept by a key up to a budget of pixel bytes, the least recently asked for going
// first. A picture that went out while something still draws it is found again through a weak
// reference (no second copy); one that nobody holds is simply made again, and since pictures
// are made from their parameters alone, the new one has the same pixels.
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

class SpriteCache {
  public:
    explicit SpriteCache(size_t budgetBytes) : _budget(budgetBytes) {}

    // The picture stored under `key`, or null; a hit makes it the most recently used.
    const Sprite* Find(const std::string& key);
    // Keeps `sprite` under `key` (replacing an older one) and trims the cache to its budget.
    const Sprite& Store(const std::string& key, Sprite sprite);

    void Clear();
    size_t Size() const { return _entries.size(); }
    // Pixel bytes of the pictures held (a texture shared by several keys counts once per key).
    size_t Bytes() const { return _bytes; }
    size_t Budget() const { return _budget; }
    void SetBudget(size_t budgetBytes);

  private:
    struct Entry {
        std::string key;
        Sprite sprite;
        size_t bytes;
    };
    struct Gone {
        Sprite sprite; // without its texture
        std::weak_ptr<const Texture> texture;
    };
    void Trim();
    void Insert(const std::string& key, Sprite sprite);

    size_t _budget;
    size_t _bytes = 0;
    std::list<Entry> _order; // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> _entries;
    std::unordered_map<std::string, Gone> _gone; // trimmed while still drawn elsewhere
};

// Bytes of a sprite's whole texture (what keeping it costs).
size_t SpriteBytes(const Sprite& sprite);

} // namespace engine
