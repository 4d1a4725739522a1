#pragma once
// The age quiz on the shared game fixture, with readers for its pieces and a keypad tap.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Math.h"
#include "games/quiz/AgeQuiz/AgeQuizBot.h"
#include "games/quiz/AgeQuiz/AgeQuizScene.h"
#include "games/quiz/AgeQuiz/Celeb.h"
#include "games/quiz/AgeQuiz/GameManager.h"
#include "games/support/GameScene.h"

namespace AgeQuiz::testing {

class AgeScene : public gametest::GameScene {
  public:
    explicit AgeScene(gametest::GameOptions options = {})
        : GameScene(kSceneName, &RegisterGame_AgeQuiz, options) {}

    static GameManager& Manager();
    // Gives the person in play this age (the draw picks the person; tests pick the age).
    static void SetAge(int age);
    static std::string Tens();
    static std::string Ones();
    static bool KeypadShown();
    static bool IconShown();
    static bool PointerShown();
    static float PointerX(); // anchored x on the meter
    static engine::Vec2 KeyScreen(int digit);
    // Taps a keypad key (processed: down, then up in the next frame).
    void TapKey(int digit) { Tap(KeyScreen(digit)); }
    // Taps the two digits of a guess.
    void Guess(int age) {
        TapKey(age / 10);
        TapKey(age % 10);
    }
};

} // namespace AgeQuiz::testing
