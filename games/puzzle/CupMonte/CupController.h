#pragma once
// The cup game: a ball shown under one of three cups, twelve half-circle swaps, and one pick.
// The right cup lifts to show the ball and passes the level; a wrong one lifts empty, lowers,
// and the show and the shuffle run again with the ball under the same cup. Every object is a
// UI element placed by its anchored position on the game's canvas, which the scene camera
// renders, so the ball's world position is a point that camera sees.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace CupMorte {

// Where the round stands; it steers the line over the table and lets the bot and the tests
// follow the game without reading its routines.
enum class Stage : int32_t {
    Waiting = 0,   // for the first press
    Showing = 1,   // the ball's cup lifts and lowers
    Shuffling = 2, // the twelve swaps
    Picking = 3,   // a pick is accepted
    Lifting = 4,   // the picked cup goes up (and, when empty, down again)
    Won = 5,       // the ball was found
};

class CupController : public engine::Behaviour, public engine::Singleton<CupController> {
  public:
    // Set by the scene: the cups (each one's first child shows only while it is lifted), the
    // ball, the first-visit hint and the line over the table.
    std::vector<engine::ObjectRef<engine::ui::RectTransform>> CupRects;
    engine::ObjectRef<engine::ui::RectTransform> Ball;
    engine::ObjectRef<engine::SceneObject> Tutorial;
    engine::ObjectRef<engine::ui::Text> message;

    int32_t selectedCupIndex = 0;
    bool selectionReady = false;
    bool isPlaying = false;

    void Awake() override;
    void Update() override;

    // Bound to each cup's button with that cup's index.
    void OnCupClick(int32_t i);
    engine::Routine MoveCups();
    engine::Routine OpenAndCloseCup(int32_t index, bool finishGame);

    Stage GetStage() const { return _stage; }
    // Shows begun so far (the first one, and one after every wrong pick).
    int32_t Rounds() const { return _rounds; }
    int32_t WrongPicks() const { return _wrongPicks; }
    // The viewport point the pass reported, once the level is won.
    engine::Vec2 PassPoint() const { return _passPoint; }
    // The swap running now; valid while shuffling.
    int32_t SwapsDone() const { return _swapsDone; }

  private:
    engine::ui::RectTransform* Cup(int32_t index) const;
    void SetStage(Stage stage);
    void ShowFirstChild(engine::ui::RectTransform& cup, bool shown);

    Stage _stage = Stage::Waiting;
    int32_t _rounds = 0;
    int32_t _wrongPicks = 0;
    int32_t _swapsDone = 0;
    int32_t _pendingLift = -1;
    engine::Vec2 _passPoint;
};

} // namespace CupMorte
