/*
 * Binds the shared picture-quiz templates to this quiz through one Variant, which supplies the
 * question type, the picture lookup and the settings at compile time. The aliases take the same
 * Variant, so they agree on these and a change to it reaches them together.
 */
#pragma once
// The flag quiz's classes: the picture quiz's design instantiated for this quiz alone.
#include <string>

#include "games/quiz/FlagQuiz/FlagContainer.h"
#include "games/quiz/FlagQuiz/Question.h"
#include "games/quiz/common/PictureQuiz.h"
#include "games/quiz/common/QuizBot.h"

namespace FlagQuiz {

inline constexpr const char* kSceneName = "FlagQuiz";

struct Variant {
    using QuestionType = Question;
    static constexpr const char* kScene = kSceneName;
    // Returns a reference into the question, so it must not outlive q. The code has to match a key
    // of the picture dictionary.
    static const std::string& Key(const Question& q) { return q.countryCode; }
    // Gives null while no FlagContainer has claimed the instance; the pointer is into the
    // container and lives only as long as it.
    static const quiz::PictureDict* Pictures() {
        FlagContainer* container = FlagContainer::Instance();
        return container ? &container->myDict : nullptr;
    }
    static constexpr float kOffscreen = -1000;
    static constexpr bool kFirstRowWaits = false;
    static constexpr float kActiveDelay = 0.05f;
    static constexpr float kRetrySeconds = 0.75f;
    static constexpr bool kWhitePicture = false;
    static constexpr bool kCloseRestarts = false;
    static constexpr bool kHasHint = true;
    static constexpr int kLogs = quiz::kLogSteps | quiz::kLogLeftToRight | quiz::kLogDeactive;
};

using quiz::GameState;
using QuestionContainer = quiz::QuestionContainerT<Variant>;
using Option = quiz::OptionT<Variant>;
using GameManagerv2 = quiz::GameManagerT<Variant>;
using AnswersUIInterface = quiz::AnswersUIInterfaceT<Variant>;
using TryAgainPanel = quiz::TryAgainPanelT<Variant>;
using ScriptTester = quiz::ScriptTesterT<Variant>;
using InitialAnimator = quiz::InitialAnimatorT<Variant>;
using ScreenFitter = quiz::ScreenFitterT<Variant>;
using FlagQuizBot = quiz::QuizBotT<Variant>;

} // namespace FlagQuiz
