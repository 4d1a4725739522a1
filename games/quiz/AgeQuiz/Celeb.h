#pragma once
// The age of the person on a celebrity template, in whole years.
#include <cstdint>

#include "engine/core/Component.h"

namespace AgeQuiz {

class Celeb : public engine::Behaviour {
  public:
    int32_t age = 0;
};

} // namespace AgeQuiz
