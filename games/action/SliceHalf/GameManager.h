#pragma once
// The slicer's level keeper: the shape templates, the first-visit hint, and the verdict on a
// cut (a pass for an even one; for an uneven one the fail overlay, then the same level again).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Text.h"

namespace SliceHalf {

class GameManager : public engine::Behaviour, public engine::Singleton<GameManager> {
  public:
    // Template index of the current level; the levels repeat the templates in order.
    static int32_t& Level();
    // The largest allowed difference between the two percentages.
    static constexpr float WinLimit = 10;

    // The first-visit hint.
    engine::ObjectRef<engine::SceneObject> tutorial;
    // Shape templates: a flat polygon mesh and a 2D shape over the same outline each.
    std::vector<engine::Template> levels;
    // The two shares of an uneven cut, shown while the fail overlay covers the pieces and
    // their labels: a readout drawn over the overlay, beside its card.
    engine::ObjectRef<engine::SceneObject> failReadout;
    engine::ObjectRef<engine::ui::Text> failShares;

    void Awake() override;
    void Start() override;

    // A and B are the two pieces' shares in percent.
    void checkGameEnd(float A, float B);
    void gameWin();
    void gameOver();
    void openTutorial();
};

} // namespace SliceHalf
