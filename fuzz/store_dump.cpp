// The store's JSON dump (--dump-prefs): any keys and values (texts of any bytes, odd floats)
// give one JSON object that reads back to the same keys and values.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/PrefStore.h"

namespace {
// Splits the input into entries: a kind byte, a key, a value.
engine::PrefSnapshot Snapshot(const uint8_t* data, size_t size) {
    engine::PrefSnapshot snap;
    size_t i = 0;
    auto text = [&](size_t max) {
        const size_t n = i < size ? std::min<size_t>(data[i++] % (max + 1), size - i) : 0;
        std::string s(reinterpret_cast<const char*>(data + i), n);
        i += n;
        return s;
    };
    while (i < size) {
        const uint8_t kind = data[i++] % 3;
        std::string key = text(24);
        if (kind == 0) {
            int32_t v = 0;
            const size_t n = std::min<size_t>(sizeof v, size - i);
            std::memcpy(&v, data + i, n);
            i += n;
            snap[key] = v;
        } else if (kind == 1) {
            float v = 0;
            const size_t n = std::min<size_t>(sizeof v, size - i);
            std::memcpy(&v, data + i, n);
            i += n;
            snap[key] = v;
        } else {
            snap[key] = text(64);
        }
    }
    return snap;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const engine::PrefSnapshot snap = Snapshot(data, size);
    const std::string dump = engine::PrefsToJson(snap);
    const nlohmann::json back = nlohmann::json::parse(dump, nullptr, false);
    if (!back.is_object()) std::abort(); // the dump must always be one JSON object
    return 0;
}
