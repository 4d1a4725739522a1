#include "engine/render/SpriteCache.h"

#include <utility>

namespace engine {

size_t SpriteBytes(const Sprite& sprite) {
    if (!sprite.texture) return 0;
    return static_cast<size_t>(sprite.texture->Width()) * sprite.texture->Height() * 4;
}

const Sprite* SpriteCache::Find(const std::string& key) {
    if (auto it = _entries.find(key); it != _entries.end()) {
        _order.splice(_order.begin(), _order, it->second);
        return &it->second->sprite;
    }
    auto gone = _gone.find(key);
    if (gone == _gone.end()) return nullptr;
    std::shared_ptr<const Texture> texture = gone->second.texture.lock();
    Sprite sprite = std::move(gone->second.sprite);
    _gone.erase(gone);
    if (!texture) return nullptr;
    sprite.texture = std::move(texture);
    Insert(key, std::move(sprite));
    Trim();
    auto it = _entries.find(key);
    return it != _entries.end() ? &it->second->sprite : nullptr;
}

const Sprite& SpriteCache::Store(const std::string& key, Sprite sprite) {
    _gone.erase(key);
    Insert(key, std::move(sprite));
    const Sprite& stored = _order.front().sprite;
    // The newest entry is trimmed last: what was just made is returned intact.
    Trim();
    return stored;
}

void SpriteCache::Insert(const std::string& key, Sprite sprite) {
    if (auto it = _entries.find(key); it != _entries.end()) {
        _bytes -= it->second->bytes;
        _order.erase(it->second);
        _entries.erase(it);
    }
    const size_t bytes = SpriteBytes(sprite);
    _order.push_front({key, std::move(sprite), bytes});
    _entries[key] = _order.begin();
    _bytes += bytes;
}

void SpriteCache::Trim() {
    while (_bytes > _budget && _order.size() > 1) {
        Entry& last = _order.back();
        _bytes -= last.bytes;
        // Something else still holds the texture: remember where it is rather than forget it.
        if (last.sprite.texture && last.sprite.texture.use_count() > 1) {
            Gone gone{last.sprite, last.sprite.texture};
            gone.sprite.texture.reset();
            _gone[last.key] = std::move(gone);
        }
        _entries.erase(last.key);
        _order.pop_back();
    }
    // Weak entries are only a lookup aid: those whose picture is gone are swept when they pile up.
    if (_gone.size() > 2 * _entries.size() + 64)
        std::erase_if(_gone, [](const auto& kv) { return kv.second.texture.expired(); });
}

void SpriteCache::Clear() {
    _order.clear();
    _entries.clear();
    _gone.clear();
    _bytes = 0;
}

void SpriteCache::SetBudget(size_t budgetBytes) {
    _budget = budgetBytes;
    Trim();
}

} // namespace engine
