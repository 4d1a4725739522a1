#pragma once
// One question of the logo quiz: the logo's picture key (the icon font's name of its glyph),
// the option texts (at most four) and the index of the right one.
#include <cstdint>
#include <string>
#include <vector>

namespace LogoQuiz {

struct LandmarkQuestion {
    int32_t correctIndex = 0;
    std::string landmark;
    std::vector<std::string> options;
};

} // namespace LogoQuiz
