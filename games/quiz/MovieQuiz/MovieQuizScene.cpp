#include "games/quiz/MovieQuiz/MovieQuizScene.h"

#include "engine/core/Scenes.h"
#include "games/quiz/common/SortingScene.h"

namespace MovieQuiz {

void BuildScene() {
    quiz::SortingLook look;
    look.title = "Which film came out first?";
    look.subtitle = "Sort by release year, oldest on top";
    look.slotCaptions = {"Oldest", "", "Newest"};
    look.top = engine::Color::RGBA8(140, 150, 255);
    look.bottom = engine::Color::RGBA8(54, 44, 150);
    look.hintText = "Drag each film to its place";
    look.dataName = kDataName;
    look.showNumber = false; // the years stay unseen
    // The title has the whole card: the number's place is never used.
    look.nameWidth = kNameWidth;
    look.nameFontSize = kNameFontSize;
    look.nameBesideNumber = false;
    quiz::BuildSortingScene<Variant>(look);
}

} // namespace MovieQuiz

void RegisterGame_MovieQuiz() {
    engine::Scenes::Register(MovieQuiz::kSceneName, MovieQuiz::BuildScene);
}
