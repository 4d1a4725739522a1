#pragma once
// The flag quiz's scene: a country's flag above four country names.
#include "games/quiz/FlagQuiz/FlagQuiz.h"

namespace FlagQuiz {

// Builds the scene's objects into the current world, with the bot when the shell's bots are on.
void BuildScene();

} // namespace FlagQuiz

// Registers the scene under its name (replaces the shell's placeholder).
void RegisterGame_FlagQuiz();
