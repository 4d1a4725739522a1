#pragma once
// One question of the landmark quiz: the landmark's picture key, the option texts (at most four)
// and the index of the right one.
#include <cstdint>
#include <string>
#include <vector>

namespace LandmarkQuiz {

struct LandmarkQuestion {
    int32_t correctIndex = 0;
    std::string landmark;
    std::vector<std::string> options;
};

} // namespace LandmarkQuiz
