#pragma once
// The follower quiz on the shared game fixture, with readers for its slots and cards and a drag
// helper. A scene variant reads another data file, from a copy of the assets folder, for the
// cases a shipped file never has.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/TempDir.h"
#include "games/quiz/InstagramQuiz/DraggableUI.h"
#include "games/quiz/InstagramQuiz/InstagramQuizBot.h"
#include "games/quiz/InstagramQuiz/InstagramQuizScene.h"
#include "games/quiz/InstagramQuiz/SortingController.h"
#include "games/support/GameScene.h"

namespace InstagramQuiz::testing {

class SortScene : public gametest::GameScene {
  public:
    explicit SortScene(gametest::GameOptions options = {},
                       void (*registerGame)() = &RegisterGame_InstagramQuiz)
        : GameScene(kSceneName, registerGame, options) {}

    static SortingController& Controller();
    static DraggableUI& Card(int index);
    // The card showing this name.
    static DraggableUI& CardNamed(const std::string& name);
    // The index of the slot that wants this card's name.
    static int RightSlot(const DraggableUI& card);
    // A slot other than the card's own.
    static int WrongSlot(const DraggableUI& card);
    static engine::Vec2 SlotScreen(int slot);
    // Drags the card by its centre to `to` (screen pixels) and releases it there.
    void DragCard(DraggableUI& card, engine::Vec2 to);
    void DragToSlot(DraggableUI& card, int slot) { DragCard(card, SlotScreen(slot)); }
};

// A copy of the shipped assets with one data file more, used by the scene while it lives.
class AssetsWithData {
  public:
    AssetsWithData(const std::string& name, const std::string& text);
    ~AssetsWithData();

  private:
    testing_support::TempDir _dir;
    std::unique_ptr<testing_support::ScopedEnv> _env;
};

// The data file the scene registered by RegisterWithOtherData reads.
std::string& OtherDataName();
// Registers the quiz reading OtherDataName() instead of its own file.
void RegisterWithOtherData();

engine::Color CardColor(const DraggableUI& card);

} // namespace InstagramQuiz::testing
