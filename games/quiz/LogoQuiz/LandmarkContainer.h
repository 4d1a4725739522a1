#pragma once
// The logo pictures by key (the icon font's name of the brand's glyph).
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "games/quiz/common/PictureQuiz.h"

namespace LogoQuiz {

class LandmarkContainer : public engine::Behaviour, public engine::Singleton<LandmarkContainer> {
  public:
    quiz::PictureDict landmarkDict;

    void Awake() override;
};

} // namespace LogoQuiz
