/*
 * Hands the sorting suites this quiz's scene, data file and expectations at compile time.
 */
#pragma once
// The follower quiz as the sorting quiz suites see it.
#include <string>
#include <vector>

#include "games/quiz/InstagramQuiz/InstagramQuizScene.h"

struct InstagramSortTraits {
    using V = InstagramQuiz::Variant;
    static constexpr const char* kScene = InstagramQuiz::kSceneName;
    static constexpr const char* kDataName = InstagramQuiz::kDataName;
    static void Register() { RegisterGame_InstagramQuiz(); }
    static void Build() { InstagramQuiz::BuildScene(); }
    static constexpr bool kShowsNumber = true;
    // Each text has one defect, in order: only two entries, a line without a number, a repeated
    // name, a number that is not numeric.
    static std::vector<std::string> RefusedFiles() {
        return {"A;3\nB;2", "A;3\nB\nC;1", "A;3\nA;2\nC;1", "A;3\nB;x\nC;1"};
    }
};
