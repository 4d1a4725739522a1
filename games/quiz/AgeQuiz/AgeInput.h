#pragma once
// A keypad button's digit; its click enters the digit into the guess.
#include <cstdint>

#include "engine/core/Component.h"

namespace AgeQuiz {

class AgeInput : public engine::Behaviour {
  public:
    int32_t number = 0; // 0-9

    void OnClick();
};

} // namespace AgeQuiz
