#pragma once
// The memory game's turn keeper: records turned cards, judges each pair at the tap on its
// second card, and ends the level at the sixth match. The turn state is process-wide and is
// cleared whenever a play starts.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"

namespace MatchMemory {

class Face;

class GameManager : public engine::Behaviour {
  public:
    static inline engine::ObjectRef<GameManager> Instance;

    // Hint shown on the first visit of the scene, until the first tap.
    engine::ObjectRef<engine::SceneObject> tutorial;

    // Turn state.
    static inline int32_t openedImageCount = 0;
    static inline int32_t matchCount = 0;
    static inline std::vector<engine::ObjectRef<Face>> openedList;

    void Awake() override;
    void Start() override;

    // Records a turned card; the second of a pair is judged at once.
    void Opened(Face& face);
    void CloseTutorial();
    void GameWin();
};

} // namespace MatchMemory
