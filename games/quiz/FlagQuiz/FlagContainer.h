#pragma once
// The flag pictures by country code.
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "games/quiz/common/PictureQuiz.h"

namespace FlagQuiz {

class FlagContainer : public engine::Behaviour, public engine::Singleton<FlagContainer> {
  public:
    quiz::PictureDict myDict;

    void Awake() override;
};

} // namespace FlagQuiz
