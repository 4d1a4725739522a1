/*
 * Static members alone tie the shared suites to this quiz, so they reach its scene, questions and
 * pictures without an instance.
 */
#pragma once
// The flag quiz as the picture quiz suites see it.
#include <vector>

#include "games/quiz/FlagQuiz/FlagQuizData.h"
#include "games/quiz/FlagQuiz/FlagQuizScene.h"

struct FlagTraits {
    using V = FlagQuiz::Variant;
    static constexpr const char* kCode = "Fq";
    static constexpr const char* kScene = FlagQuiz::kSceneName;
    static void Register() { RegisterGame_FlagQuiz(); }
    static std::vector<FlagQuiz::Question> Questions() { return FlagQuiz::Questions(); }
    // Null while no container exists; otherwise the live dictionary, so erasing an entry changes
    // what the scene finds.
    static quiz::PictureDict* Pictures() {
        FlagQuiz::FlagContainer* container = FlagQuiz::FlagContainer::Instance();
        return container ? &container->myDict : nullptr;
    }
};
