/*
 * Runs the cup game as a chain of routines. The first press picks the ball's cup and starts
 * MoveCups, which shows the ball through OpenAndCloseCup, swaps the cups and then sets
 * selectionReady. A click is held in _pendingLift until Update lifts that cup; a right pick ends
 * the chain with PassLevel, a wrong one starts MoveCups again. Cups are known by their index in
 * CupRects, which stays the same wherever they move.
 */
#include "games/puzzle/CupMonte/CupController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "games/common/FirstVisitHint.h"
#include "games/common/GamePointer.h"
#include "games/puzzle/CupMonte/CupRules.h"
#include "shell/GameManager.h"
#include "toolkit/Roll.h"

namespace CupMorte {
namespace {

using engine::Vec2;
using engine::ui::RectTransform;
using Orra::Quickhand::Roll;

// A null result tells SetStage to keep the line already shown, while an empty string would clear
// it.
const char* MessageFor(Stage stage, int32_t wrongPicks) {
    switch (stage) {
    case Stage::Waiting:
        return "Tap to play";
    case Stage::Showing:
    case Stage::Shuffling:
        return wrongPicks > 0 ? "Not there! Watch again" : "Watch the ball";
    case Stage::Picking:
        return "Where is the ball?";
    case Stage::Lifting:
        return nullptr; // the question stays up while the cup rises
    case Stage::Won:
        return "Found it!";
    }
    return "";
}

// Scale follows from x, so the two are set together to keep them in step.
void Place(RectTransform& cup, Vec2 at) {
    cup.SetAnchoredPosition(at);
    const float s = CupScale(at.x);
    cup.GetTransform().SetLocalScale({s, s, 1});
}

} // namespace

void CupController::Awake() {
    if (!ClaimInstance(*this, false)) return;
    games::ShowHintOnFirstVisit(Tutorial.Get());
    for (size_t i = 0; i < CupRects.size(); ++i)
        if (RectTransform* cup = Cup(static_cast<int32_t>(i))) {
            Place(*cup, cup->AnchoredPosition());
            ShowFirstChild(*cup, false);
        }
    if (RectTransform* ball = Ball.Get()) ball->SetAnchoredPosition(kBallAway);
    SetStage(Stage::Waiting);
}

void CupController::Update() {
    // Handled before the isPlaying test, which returns on every frame once the game has begun. The
    // index is cleared first so that one click gives one lift.
    if (_pendingLift >= 0) {
        const int32_t index = _pendingLift;
        _pendingLift = -1;
        StartRoutine(OpenAndCloseCup(index, true));
    }
    if (isPlaying || CupRects.empty()) return;
    // The game's view of the pointer: a press on the game's own canvas (the table, the hint)
    // is the game's, one on the shell's overlay is not.
    if (!games::GamePointer::Down()) return;
    isPlaying = true;
    if (engine::SceneObject* hint = Tutorial.Get()) hint->SetActive(false);
    // Rolled once per game: a replay starts MoveCups directly and skips this line.
    selectedCupIndex = Roll::Integer(0, static_cast<int32_t>(CupRects.size()));
    StartRoutine(MoveCups());
}

// The index is checked before selectionReady is cleared, so a click with no cup behind it does not
// use up the pick. Clearing it makes further clicks do nothing until the next shuffle ends.
void CupController::OnCupClick(int32_t i) {
    if (!selectionReady) return;
    if (!Cup(i)) return;
    selectionReady = false;
    // Clicks arrive while the frame's input is read, before its clock moves on: a lift begun
    // there would take its second step in this same frame. It begins in this frame's update.
    _pendingLift = i;
}

engine::Routine CupController::MoveCups() {
    ++_rounds;
    SetStage(Stage::Showing);
    co_await engine::WaitSeconds{kShowPause};
    co_await OpenAndCloseCup(selectedCupIndex, false);
    co_await engine::WaitSeconds{kShowPause};

    SetStage(Stage::Shuffling);
    const int32_t n = static_cast<int32_t>(CupRects.size());
    // A swap needs two cups, so with a single one the round goes straight to the pick.
    for (_swapsDone = 0; _swapsDone < kSwapCount && n > 1; ++_swapsDone) {
        const int32_t a = Roll::Integer(0, n);
        const int32_t b = Roll::Integer(0, n, a);
        const float speed = SwapSpeed(Roll::Integer(0, 2));
        RectTransform* cupA = Cup(a);
        RectTransform* cupB = Cup(b);
        if (!cupA || !cupB) co_return;
        Swap swap = Swap::Begin(a, b, speed, cupA->AnchoredPosition(), cupB->AnchoredPosition());
        // The last sibling draws over the others. This reorders the drawing only; the indices in
        // CupRects still hold.
        for (RectTransform* cup : {cupA, cupB})
            if (DrawnInFront(cup->AnchoredPosition())) cup->GetTransform().SetAsLastSibling();
        // One step a frame; the next swap is set up in the frame this one ends.
        while (!swap.finished) {
            co_await engine::NextFrame{};
            swap.Advance(engine::Time::DeltaTime());
            // Looked up again after each wait, since a cup may have gone in the meantime; the
            // routine then ends with picking still closed.
            cupA = Cup(a);
            cupB = Cup(b);
            if (!cupA || !cupB) co_return;
            Place(*cupA, swap.PositionA());
            Place(*cupB, swap.PositionB());
        }
    }
    // Puts the cups exactly on their places, so small errors from the swaps do not carry into the
    // next round.
    for (int32_t i = 0; i < n; ++i)
        if (RectTransform* cup = Cup(i)) Place(*cup, RestingPlace(cup->AnchoredPosition()));
    selectionReady = true;
    SetStage(Stage::Picking);
}

// Serves both the show (finishGame false) and the player's pick (true). Each pose is worked out
// from the starting position, not from the previous pose, so the cup comes down where it stood.
engine::Routine CupController::OpenAndCloseCup(int32_t index, bool finishGame) {
    RectTransform* cup = Cup(index);
    if (!cup) co_return;
    if (finishGame) SetStage(Stage::Lifting);
    ShowFirstChild(*cup, true);
    const Vec2 from = cup->AnchoredPosition();
    const bool ballHere = index == selectedCupIndex;
    if (ballHere)
        if (RectTransform* ball = Ball.Get()) ball->SetAnchoredPosition(from + kBallUnderCup);

    // One step a frame, whatever the frame rate: the lift always takes 45 frames.
    auto pose = [&](float fraction) {
        if (RectTransform* c = Cup(index)) {
            const LiftPose p = LiftAt(from, fraction);
            c->SetAnchoredPosition(p.position);
            c->GetTransform().SetLocalEulerAngles({0, 0, p.angle});
        }
    };
    for (int step = 0; step < kLiftFrames; ++step) {
        pose(RaiseFraction(step));
        co_await engine::NextFrame{};
    }

    // The win returns here, leaving the cup up and the ball in view.
    if (finishGame && ballHere) {
        SetStage(Stage::Won);
        RectTransform* ball = Ball.Get();
        engine::Camera* camera = engine::Camera::Main();
        if (ball && camera) {
            ball->SyncChain();
            const engine::Vec3 v = camera->WorldToViewportPoint(ball->GetTransform().Position());
            _passPoint = {v.x, v.y};
        } else {
            // The middle of the view stands in when there is no ball or camera to measure from.
            _passPoint = {0.5f, 0.5f};
        }
        ::GameManager::PassLevel(_passPoint);
        co_return;
    }

    co_await engine::WaitSeconds{kLiftedPause};
    for (int step = 0; step < kLiftFrames; ++step) {
        pose(LowerFraction(step));
        co_await engine::NextFrame{};
    }
    // Put away only after the cup is down, so the ball vanishes behind it.
    if (RectTransform* ball = Ball.Get()) ball->SetAnchoredPosition(kBallAway);
    co_await engine::WaitSeconds{kAfterLowerPause};
    if (RectTransform* c = Cup(index)) ShowFirstChild(*c, false);
    if (finishGame) {
        // Counted before the new round starts, because its Showing line depends on it: at 1 it
        // reads "Not there! Watch again".
        ++_wrongPicks;
        StartRoutine(MoveCups());
    }
}

RectTransform* CupController::Cup(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(CupRects.size())) return nullptr;
    return CupRects[static_cast<size_t>(index)].Get();
}

void CupController::SetStage(Stage stage) {
    _stage = stage;
    const char* line = MessageFor(stage, _wrongPicks);
    if (engine::ui::Text* text = message.Get(); text && line) text->text = line;
}

void CupController::ShowFirstChild(RectTransform& cup, bool shown) {
    engine::Transform& t = cup.GetTransform();
    if (t.ChildCount() > 0) t.Child(0).Owner().SetActive(shown);
}

} // namespace CupMorte
