#include "toolkit/ColorManager.h"

#include <stdexcept>

#include "engine/core/Random.h"

void ColorManager::Awake() {
    instance = engine::ObjectRef<ColorManager>(this);
    colorCache.clear();
}

engine::Color ColorManager::Color(int32_t R, int32_t G, int32_t B, int32_t A) {
    return {static_cast<float>(R) / 255.f, static_cast<float>(G) / 255.f,
            static_cast<float>(B) / 255.f, static_cast<float>(A) / 255.f};
}

engine::Color ColorManager::Color(int32_t R, int32_t G, int32_t B) {
    return Color(R, G, B, 255);
}

namespace {
int32_t HexByte(std::string_view hex, size_t at) {
    int32_t v = 0;
    for (size_t i = at; i < at + 2; ++i) {
        char c = hex[i];
        int d = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (d < 0)
            throw std::invalid_argument("ColorManager.Color: \"" + std::string(hex) +
                                        "\" is not hexadecimal");
        v = v * 16 + d;
    }
    return v;
}
} // namespace

engine::Color ColorManager::Color(std::string_view hex) {
    std::string key(hex);
    if (auto it = colorCache.find(key); it != colorCache.end()) return it->second;
    auto badLength = [&] {
        return std::out_of_range("ColorManager.Color: \"" + key +
                                 "\" is not six or eight hexadecimal digits");
    };
    if (hex.size() < 6) throw badLength();
    int32_t r = HexByte(hex, 0), g = HexByte(hex, 2), b = HexByte(hex, 4);
    if (hex.size() != 6 && hex.size() != 8) throw badLength();
    int32_t a = hex.size() > 6 ? HexByte(hex, 6) : 255;
    engine::Color c = Color(r, g, b, a);
    colorCache.emplace(std::move(key), c);
    return c;
}

engine::Color ColorManager::RandomColor() {
    int32_t r = engine::Random::Range(0, 255);
    int32_t g = engine::Random::Range(0, 255);
    int32_t b = engine::Random::Range(0, 255);
    return Color(r, g, b, 255);
}
