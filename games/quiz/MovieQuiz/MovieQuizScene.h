#pragma once
// The movie quiz's scene: three ranked slots, three film cards to drag onto them, the
// title, and the first-visit hint, on one game canvas.
#include "games/quiz/MovieQuiz/MovieQuiz.h"

namespace MovieQuiz {

inline constexpr const char* kSceneName = "MovieQuiz";
// The data file under the assets folder: "title;release year", oldest first.
inline constexpr const char* kDataName = "data/movies.txt";

// The room the title takes on a card: all of it but the rounded ends.
inline constexpr float kNameWidth = 480;
inline constexpr int kNameFontSize = 34;

void BuildScene();

} // namespace MovieQuiz

// Registers the scene under its name (replaces the shell's placeholder).
void RegisterGame_MovieQuiz();
