#pragma once
// The follower quiz's scene: three ranked slots, three name cards to drag onto them, the
// title, and the first-visit hint, on one game canvas.
#include "engine/core/Math.h"

namespace InstagramQuiz {

inline constexpr const char* kSceneName = "InstagramQuiz";
// The data file under the assets folder: "name;followers in millions", most followed first.
inline constexpr const char* kDataName = "data/followers.txt";

// The layout, in canvas units from the canvas centre (y up), shared with the tests and the bot.
inline constexpr engine::Vec2 kCardSize{540, 104};
inline constexpr engine::Vec2 kSlotSize{568, 126};
inline constexpr float kSlotX = 36;
inline constexpr float kSlotY[3] = {236, 90, -56};
inline constexpr float kHomeY[3] = {-250, -384, -518};
// The room the name takes on a card: its left part, the number's place kept free at the right.
inline constexpr float kNameWidth = 390;
inline constexpr int kNameFontSize = 36;

void BuildScene();

} // namespace InstagramQuiz

// Registers the scene under its name (replaces the shell's placeholder).
void RegisterGame_InstagramQuiz();
