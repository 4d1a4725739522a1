#pragma once
// The landmark quiz's scene: a landmark's picture above four names of its kind.
#include "games/quiz/LandmarkQuiz/LandmarkQuiz.h"

namespace LandmarkQuiz {

// Builds the scene's objects into the current world, with the bot when the shell's bots are on.
void BuildScene();

} // namespace LandmarkQuiz

// Registers the scene under its name (replaces the shell's placeholder).
void RegisterGame_LandmarkQuiz();
