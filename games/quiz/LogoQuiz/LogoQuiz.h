/*
 * Binds the shared picture quiz templates to this quiz through one traits type. The templates take
 * their question type, picture source, timings and switches from it at compile time, and the
 * aliases give the resulting classes local names. Since the traits type belongs to this quiz,
 * static state in those templates is separate from that of any other quiz.
 */
#pragma once
// The logo quiz's classes: the picture quiz's design instantiated for this quiz alone.
#include <string>

#include "games/quiz/LogoQuiz/LandmarkContainer.h"
#include "games/quiz/LogoQuiz/LandmarkQuestion.h"
#include "games/quiz/common/PictureQuiz.h"
#include "games/quiz/common/QuizBot.h"

namespace LogoQuiz {

inline constexpr const char* kSceneName = "LogoQuiz";

struct Variant {
    using QuestionType = LandmarkQuestion;
    static constexpr const char* kScene = kSceneName;
    static const std::string& Key(const LandmarkQuestion& q) { return q.landmark; }
    // Null while no container instance exists, so callers must check. The pointer leads into the
    // container itself and must not be kept beyond its lifetime.
    static const quiz::PictureDict* Pictures() {
        LandmarkContainer* container = LandmarkContainer::Instance();
        return container ? &container->landmarkDict : nullptr;
    }
    static constexpr float kOffscreen = -1200;
    static constexpr bool kFirstRowWaits = true;
    static constexpr float kActiveDelay = 0.1f;
    static constexpr float kRetrySeconds = 1;
    static constexpr bool kWhitePicture = true;
    static constexpr bool kCloseRestarts = true;
    static constexpr bool kHasHint = false;
    // Bit flags joined with |, so several kinds of log can be on at once.
    static constexpr int kLogs = quiz::kLogKey | quiz::kLogNull;
};

using quiz::GameState;
using QuestionContainer = quiz::QuestionContainerT<Variant>;
using Option = quiz::OptionT<Variant>;
using GameManagerv2 = quiz::GameManagerT<Variant>;
using AnswersUIInterface = quiz::AnswersUIInterfaceT<Variant>;
using TryAgainPanel = quiz::TryAgainPanelT<Variant>;
using ScriptTester = quiz::ScriptTesterT<Variant>;
using ScreenFitter = quiz::ScreenFitterT<Variant>;
using LogoQuizBot = quiz::QuizBotT<Variant>;

} // namespace LogoQuiz
