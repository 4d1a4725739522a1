#pragma once
// The flag quiz's questions: ten countries' flags, each with four neighbouring or otherwise
// plausible countries whose flags do not look alike.
#include <string>
#include <vector>

#include "games/quiz/FlagQuiz/Question.h"

namespace FlagQuiz {

struct Country {
    const char* code; // ISO 3166-1 alpha-2, the key of the flag picture
    const char* name; // as the option shows it
};

// Every country a question names.
const std::vector<Country>& Countries();
// The code of a country's name, or empty.
std::string CodeOf(const std::string& name);
// The ten questions, in the order the pass count picks them.
std::vector<Question> Questions();

} // namespace FlagQuiz
