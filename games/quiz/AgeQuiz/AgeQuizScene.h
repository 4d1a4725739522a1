#pragma once
// The age quiz's scene: a person's avatar card, the hot-cold meter, the two digit boxes with
// the meter icon, the keypad, and the first-visit hint, on one canvas drawn through the main
// camera, whose centre is world x 0 (the meter's centre).
#include <cstdint>
#include <vector>

namespace AgeQuiz {

inline constexpr const char* kSceneName = "AgeQuiz";

// One person of the quiz: an emoji portrait, a name and an age in whole years.
struct Person {
    const char* emoji;
    const char* name;
    int32_t age;
};
const std::vector<Person>& People();

// The meter's scale on the canvas: its 800 units either side fit the 720-unit reference width.
inline constexpr float kMeterScale = 0.8f;

void BuildScene();

} // namespace AgeQuiz

// Registers the scene under its name (replaces the shell's placeholder).
void RegisterGame_AgeQuiz();
