#pragma once
// One question of the flag quiz: the flag's country code, the option texts (at most four) and
// the index of the right one.
#include <cstdint>
#include <string>
#include <vector>

namespace FlagQuiz {

struct Question {
    std::string countryCode;
    int32_t correctIndex = 0;
    std::vector<std::string> options;
};

} // namespace FlagQuiz
