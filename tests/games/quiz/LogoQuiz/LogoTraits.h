/*
 * Lets the shared picture and contract suites run on this quiz by naming its variant, scene and
 * data as static members.
 */
#pragma once
// The logo quiz as the picture quiz suites see it.
#include <vector>

#include "games/quiz/LogoQuiz/LogoQuizData.h"
#include "games/quiz/LogoQuiz/LogoQuizScene.h"

struct LogoTraits {
    using V = LogoQuiz::Variant;
    static constexpr const char* kCode = "Lo";
    static constexpr const char* kScene = LogoQuiz::kSceneName;
    static void Register() { RegisterGame_LogoQuiz(); }
    static std::vector<LogoQuiz::LandmarkQuestion> Questions() { return LogoQuiz::Questions(); }
    // Null without a container; otherwise the scene's own dictionary, where changes take effect.
    static quiz::PictureDict* Pictures() {
        LogoQuiz::LandmarkContainer* container = LogoQuiz::LandmarkContainer::Instance();
        return container ? &container->landmarkDict : nullptr;
    }
};
