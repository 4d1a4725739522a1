/*
 * Gives the shared picture suites and the contract suite their compile-time view of this quiz
 * through static members alone.
 */
#pragma once
// The landmark quiz as the picture quiz suites see it.
#include <vector>

#include "games/quiz/LandmarkQuiz/LandmarkQuizData.h"
#include "games/quiz/LandmarkQuiz/LandmarkQuizScene.h"

struct LandmarkTraits {
    using V = LandmarkQuiz::Variant;
    static constexpr const char* kCode = "Lq";
    static constexpr const char* kScene = LandmarkQuiz::kSceneName;
    static void Register() { RegisterGame_LandmarkQuiz(); }
    static std::vector<LandmarkQuiz::LandmarkQuestion> Questions() {
        return LandmarkQuiz::Questions();
    }
    // Returns the running scene's own dictionary, not a copy, or null when the scene was built
    // without a container.
    static quiz::PictureDict* Pictures() {
        LandmarkQuiz::LandmarkContainer* container = LandmarkQuiz::LandmarkContainer::Instance();
        return container ? &container->landmarkDict : nullptr;
    }
};
