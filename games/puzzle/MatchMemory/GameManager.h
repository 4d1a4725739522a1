#pragma once
// The memory game's turn keeper: records turned cards, judges each pair at the tap on its
// second card, and ends the level at the sixth match. The turn state is kept per engine and is
// cleared whenever a play starts.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"

namespace MatchMemory {

class Face;

class GameManager : public engine::Behaviour, public engine::Singleton<GameManager> {
  public:
    // Hint shown on the first visit of the scene, until the first tap.
    engine::ObjectRef<engine::SceneObject> tutorial;

    // Turn state.
    static int32_t& openedImageCount();
    static int32_t& matchCount();
    static std::vector<engine::ObjectRef<Face>>& openedList();

    void Awake() override;
    void Start() override;

    // Records a turned card; the second of a pair is judged at once.
    void Opened(Face& face);
    void CloseTutorial();
    void GameWin();

  private:
    struct Turn {
        int32_t openedImageCount = 0;
        int32_t matchCount = 0;
        std::vector<engine::ObjectRef<Face>> openedList;
    };
    static Turn& TurnState();
};

} // namespace MatchMemory
