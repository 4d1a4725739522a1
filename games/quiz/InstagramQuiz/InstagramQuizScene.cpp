/*
 * Describes the follower quiz's texts, colours and card layout in a SortingLook and passes it to
 * the shared sorting builder, which is instantiated for this quiz's Variant.
 */
#include "games/quiz/InstagramQuiz/InstagramQuizScene.h"

#include "engine/core/Scenes.h"
#include "games/quiz/common/SortingScene.h"

namespace InstagramQuiz {

void BuildScene() {
    quiz::SortingLook look;
    look.title = "Who has more followers?";
    look.subtitle = "Put the most followed on top";
    // Captions run from the top slot down; the middle one is blank.
    look.slotCaptions = {"Most followers", "", "Fewest followers"};
    look.top = engine::Color::RGBA8(255, 128, 170);
    look.bottom = engine::Color::RGBA8(120, 60, 214);
    look.hintText = "Drag each name to its place";
    look.dataName = kDataName;
    look.showNumber = true;
    look.nameWidth = kNameWidth;
    look.nameFontSize = kNameFontSize;
    look.nameBesideNumber = true;
    quiz::BuildSortingScene<Variant>(look);
}

} // namespace InstagramQuiz

void RegisterGame_InstagramQuiz() {
    engine::Scenes::Register(InstagramQuiz::kSceneName, InstagramQuiz::BuildScene);
}
