#pragma once
// The follower quiz's scene: three ranked slots, three name cards to drag onto them, the
// title, and the first-visit hint, on one game canvas.
#include "games/quiz/InstagramQuiz/InstagramQuiz.h"

namespace InstagramQuiz {

inline constexpr const char* kSceneName = "InstagramQuiz";
// The data file under the assets folder: "name;followers in millions", most followed first.
inline constexpr const char* kDataName = "data/followers.txt";

// The room the name takes on a card: its left part, the number's place kept free at the right.
inline constexpr float kNameWidth = 390;
inline constexpr int kNameFontSize = 36;

void BuildScene();

} // namespace InstagramQuiz

// Registers the scene under its name (replaces the shell's placeholder).
void RegisterGame_InstagramQuiz();
