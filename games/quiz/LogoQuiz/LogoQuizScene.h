#pragma once
// The logo quiz's scene: a brand's logo on its colour above four brand names.
#include "games/quiz/LogoQuiz/LogoQuiz.h"

namespace LogoQuiz {

// Builds the scene's objects into the current world, with the bot when the shell's bots are on.
void BuildScene();

} // namespace LogoQuiz

// Registers the scene under its name (replaces the shell's placeholder).
void RegisterGame_LogoQuiz();
