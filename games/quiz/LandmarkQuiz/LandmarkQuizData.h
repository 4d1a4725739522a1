#pragma once
// The landmark quiz's questions: ten famous landmarks, each asked among three others of the
// same kind, so that knowing the kind of building never gives the answer away.
#include <string>
#include <vector>

#include "games/quiz/LandmarkQuiz/LandmarkQuestion.h"

namespace LandmarkQuiz {

struct Landmark {
    const char* key;   // the picture's key
    const char* name;  // as the option shows it
    const char* kind;  // what sort of landmark it is
    const char* emoji; // the emoji font's picture of it, or null when it is drawn
};

// The landmarks the quiz shows.
const std::vector<Landmark>& Landmarks();
// Every name an option may show, with its kind (the landmarks shown among them).
struct NamedPlace {
    const char* name;
    const char* kind;
};
const std::vector<NamedPlace>& Places();
// The ten questions, in the order the pass count picks them.
std::vector<LandmarkQuestion> Questions();

} // namespace LandmarkQuiz
