#pragma once
// Bookkeeping of touching pairs (2D shapes or 3D boxes): counts of touching parts updated
// while a step runs, turned into enter / stay / exit events after it. The order of pairs
// depends only on the order of touches, so the same run reports in the same order.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

enum class ContactPhase : uint8_t { Enter, Stay, Exit };

template <class C> class ContactPairs {
  public:
    struct Pair {
        C* a = nullptr; // null once that side is gone for good
        C* b = nullptr;
        int touching = 0;     // parts touching, kept up to date by begin / end counts
        int transient = 0;    // parts found touching by this step's own overlap tests
        bool began = false;   // a touch began since the last evaluation
        bool active = false;  // an enter was reported and no exit yet
        bool trigger = false; // trigger reports (else collision reports)
        uint8_t entered = 0;  // bit 0: side a was told enter, bit 1: side b
        const void* keyA = nullptr;
        const void* keyB = nullptr;
        bool indexed = true; // found by Get / Find (a forgotten side's pair is not)
    };
    struct Event {
        uint32_t pair;
        ContactPhase phase;
    };

    // The pair of a and b, created (not touching) when new.
    Pair& Get(C* a, C* b, bool trigger) {
        KeyT key = Key(a, b);
        auto [it, fresh] = _index.try_emplace(key, static_cast<uint32_t>(_pairs.size()));
        if (fresh) {
            Pair p;
            p.a = a, p.b = b, p.trigger = trigger;
            p.keyA = key.first, p.keyB = key.second;
            _pairs.push_back(p);
        }
        return _pairs[it->second];
    }
    Pair* Find(const C* a, const C* b) {
        auto it = _index.find(Key(a, b));
        return it == _index.end() ? nullptr : &_pairs[it->second];
    }
    Pair& At(uint32_t i) { return _pairs[i]; }
    size_t Size() const { return _pairs.size(); }

    // A side that no longer exists: its pairs report nothing more to it or about it.
    // Its address may come back with a new object, so the pair leaves the index at once.
    void Forget(const C* c) {
        for (auto& p : _pairs) {
            if (p.a != c && p.b != c) continue;
            if (p.a == c) p.a = nullptr, p.entered &= ~1u;
            if (p.b == c) p.b = nullptr, p.entered &= ~2u;
            if (p.indexed) _index.erase(KeyT{p.keyA, p.keyB});
            p.indexed = false;
        }
    }

    void ClearTransient() {
        for (auto& p : _pairs)
            p.transient = 0;
    }

    // Events of this step in pair order. `awake(pair)` says whether a stay is worth reporting.
    template <class Awake> void Evaluate(std::vector<Event>& out, Awake&& awake) {
        out.clear();
        for (uint32_t i = 0; i < _pairs.size(); ++i) {
            Pair& p = _pairs[i];
            bool both = p.a && p.b;
            bool now = both && p.touching + p.transient > 0;
            if (!p.active) {
                if (both && (now || p.began)) {
                    out.push_back({i, ContactPhase::Enter});
                    p.active = true;
                    if (!now) { // touched and parted within one step: both reports
                        out.push_back({i, ContactPhase::Exit});
                        p.active = false;
                    }
                }
            } else if (now) {
                if (awake(p)) out.push_back({i, ContactPhase::Stay});
            } else {
                out.push_back({i, ContactPhase::Exit});
                p.active = false;
            }
            p.began = false;
        }
    }

    // Drops pairs that neither touch nor wait for an exit; call after the events went out.
    void Compact() {
        for (uint32_t i = 0; i < _pairs.size();) {
            const Pair& p = _pairs[i];
            bool dead = !p.active && (!p.a || !p.b || p.touching + p.transient <= 0);
            if (dead)
                RemoveAt(i);
            else
                ++i;
        }
    }

  private:
    using KeyT = std::pair<const void*, const void*>;
    struct Hash {
        size_t operator()(const KeyT& k) const {
            auto x = reinterpret_cast<uintptr_t>(k.first);
            auto y = reinterpret_cast<uintptr_t>(k.second);
            return std::hash<uintptr_t>()((x * 0x9E3779B97F4A7C15ull) ^ (y + (x >> 7)));
        }
    };
    static KeyT Key(const C* a, const C* b) {
        const void* x = a;
        const void* y = b;
        return std::less<const void*>()(x, y) ? KeyT{x, y} : KeyT{y, x};
    }
    // Swap with the last pair: O(1), and still the same order for the same history.
    void RemoveAt(uint32_t i) {
        if (_pairs[i].indexed) _index.erase(KeyT{_pairs[i].keyA, _pairs[i].keyB});
        uint32_t last = static_cast<uint32_t>(_pairs.size() - 1);
        if (i != last) {
            _pairs[i] = _pairs[last];
            if (_pairs[i].indexed) _index[KeyT{_pairs[i].keyA, _pairs[i].keyB}] = i;
        }
        _pairs.pop_back();
    }

    std::vector<Pair> _pairs;
    std::unordered_map<KeyT, uint32_t, Hash> _index;
};

} // namespace engine
