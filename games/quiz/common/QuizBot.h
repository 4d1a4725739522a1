#pragma once
// Plays a picture quiz as a player would: once the intro hint is gone, the rows have come to
// rest and answers are taken, it reads the right option from the quiz's question and taps its
// row through the input system.
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/input/InputSystem.h"
#include "games/quiz/common/PictureQuiz.h"

namespace quiz {

template <class V> class QuizBotT : public engine::Behaviour {
  public:
    // Seconds from the question being ready to the tap, long enough for a player to follow.
    float thinkPause = 0.5f;

    void Start() override { this->StartRoutine(Play()); }
    int Taps() const { return _taps; }

    static bool Ready() {
        if constexpr (V::kHasHint) {
            if (auto* animator = InitialAnimatorT<V>::Instance(); animator && animator->HintShown())
                return false;
        }
        GameManagerT<V>* manager = GameManagerT<V>::Instance();
        AnswersUIInterfaceT<V>* answers = AnswersUIInterfaceT<V>::Instance();
        return manager && answers && manager->state == GameState::GAME_ACTIVE &&
               answers->RowsInPlace();
    }

  private:
    engine::Routine Play() {
        while (true) {
            co_await engine::WaitUntil{[] { return Ready(); }};
            co_await engine::WaitSeconds{thinkPause};
            if (!Ready()) continue;
            const int32_t right = GameManagerT<V>::Instance()->currentQuestion.correctIndex;
            const std::optional<engine::Vec2> at =
                AnswersUIInterfaceT<V>::Instance()->RowCentre(right);
            engine::InputSystem* input = engine::InputSystem::Current();
            if (!at || !input) {
                // No row names the picture: only the menu's skip moves on.
                engine::EngineLog::Warning(std::string(V::kScene) + " bot: no row to answer");
                co_return;
            }
            input->Tap(0, *at);
            ++_taps;
            co_await engine::WaitWhile{[] { return Ready(); }};
        }
    }
    int _taps = 0;
};

} // namespace quiz
