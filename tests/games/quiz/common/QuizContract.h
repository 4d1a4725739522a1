#pragma once
// The traits the shared game contract asks for, made from a picture quiz's traits.
//
// The contract's hint probe asks whether the game still shows its first-visit state, which only
// a press on the game may end. The quizzes' intro hint hides itself on a timer instead (and the
// logo quiz has none), so the probe stands for that state as a quiz has it: on a first visit,
// no answer row has been pressed yet.
#include <string>

#include "games/quiz/common/PictureQuiz.h"
#include "games/quiz/common/QuizBot.h"
#include "games/support/GameScene.h"

namespace quiztest {

template <class T> struct ContractTraits {
    using V = typename T::V;
    static constexpr const char* kScene = T::kScene;
    static void Register() { T::Register(); }
    using Bot = quiz::QuizBotT<V>;

    // The right row was pressed: the question is over and shows the right answer.
    static bool Won(const gametest::GameScene&) {
        auto* manager = quiz::GameManagerT<V>::Instance();
        auto* answers = quiz::AnswersUIInterfaceT<V>::Instance();
        if (!manager || !answers || manager->state != quiz::GameState::DECIDE_STATE) return false;
        for (int i = 0; i < quiz::kRowCount; ++i)
            if (auto* row = answers->OptionAt(i);
                row && row->background && row->background->sprite == manager->trueSprite)
                return true;
        return false;
    }
    static bool HintShown() { return State() == Untouched(); }
    // The rows' backgrounds: neutral, right or wrong.
    static std::string State() {
        auto* manager = quiz::GameManagerT<V>::Instance();
        auto* answers = quiz::AnswersUIInterfaceT<V>::Instance();
        if (!manager || !answers) return "no quiz";
        std::string s;
        for (int i = 0; i < quiz::kRowCount; ++i) {
            auto* row = answers->OptionAt(i);
            const engine::Sprite* shown =
                row && row->background ? &row->background->sprite : nullptr;
            s += !shown                                ? '?'
                 : *shown == manager->trueSprite       ? 'R'
                 : *shown == manager->wrongSprite      ? 'W'
                 : *shown == answers->normalBackground ? '.'
                                                       : '?';
        }
        return s;
    }
    static std::string Untouched() { return std::string(quiz::kRowCount, '.'); }
    // A press on a wrong row once the quiz takes answers.
    static void PlayOnce(gametest::GameScene& play) {
        ASSERT_TRUE(play.StepUntil([] {
            auto* m = quiz::GameManagerT<V>::Instance();
            auto* a = quiz::AnswersUIInterfaceT<V>::Instance();
            return m && a && m->state == quiz::GameState::GAME_ACTIVE && a->RowsInPlace();
        }));
        auto* manager = quiz::GameManagerT<V>::Instance();
        const int wrong = (manager->currentQuestion.correctIndex + 1) % quiz::kRowCount;
        auto at = quiz::AnswersUIInterfaceT<V>::Instance()->RowCentre(wrong);
        ASSERT_TRUE(at);
        play.Tap(*at);
    }
};

} // namespace quiztest
