/*
 * Plugs this quiz into the sorting suites, which read everything from static members.
 */
#pragma once
// The movie quiz as the sorting quiz suites see it.
#include <string>
#include <vector>

#include "games/quiz/MovieQuiz/MovieQuizScene.h"

struct MovieSortTraits {
    using V = MovieQuiz::Variant;
    static constexpr const char* kScene = MovieQuiz::kSceneName;
    static constexpr const char* kDataName = MovieQuiz::kDataName;
    static void Register() { RegisterGame_MovieQuiz(); }
    static void Build() { MovieQuiz::BuildScene(); }
    static constexpr bool kShowsNumber = false;
    // The first text has a single entry; the second has three but repeats the name A.
    static std::vector<std::string> RefusedFiles() { return {"A;1990", "A;1990\nB;2000\nA;2010"}; }
};
