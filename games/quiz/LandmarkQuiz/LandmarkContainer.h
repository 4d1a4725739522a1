#pragma once
// The landmark pictures by key.
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "games/quiz/common/PictureQuiz.h"

namespace LandmarkQuiz {

class LandmarkContainer : public engine::Behaviour, public engine::Singleton<LandmarkContainer> {
  public:
    quiz::PictureDict landmarkDict;

    void Awake() override;
};

} // namespace LandmarkQuiz
