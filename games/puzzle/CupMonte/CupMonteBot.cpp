/*
 * Plays the game through the input system, without reading which cup the controller chose. Two
 * parts run side by side and share _followed: Watch, called on each update, notes the open cup
 * during the show, and Play sends the taps and waits on the controller's state between them. Play
 * ends when the game is won, the controller is gone or a tap cannot be sent.
 */
#include "games/puzzle/CupMonte/CupMonteBot.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "games/puzzle/CupMonte/CupController.h"
#include "games/puzzle/CupMonte/CupRules.h"

namespace CupMorte {
namespace {

engine::ui::RectTransform* CupAt(int32_t index) {
    CupController* c = CupController::Instance();
    if (!c || index < 0 || index >= static_cast<int32_t>(c->CupRects.size())) return nullptr;
    return c->CupRects[static_cast<size_t>(index)].Get();
}

bool Tap(engine::Vec2 at) {
    engine::InputSystem* input = engine::InputSystem::Current();
    if (!input) {
        engine::EngineLog::Error("CupMonte bot: no input system to tap with");
        return false;
    }
    input->Tap(0, at);
    return true;
}

} // namespace

// Falls back to the middle of the screen without a cup, and to the plain world position without a
// canvas.
engine::Vec2 CupScreenPoint(int32_t index) {
    engine::ui::RectTransform* cup = CupAt(index);
    if (!cup) return engine::ui::Canvas::ScreenSize() * 0.5f;
    cup->SyncChain();
    const engine::Vec3 world = cup->GetTransform().Position();
    if (engine::ui::Canvas* canvas = engine::ui::Canvas::Find(cup->Owner()))
        return canvas->WorldToScreen(world);
    return {world.x, world.y};
}

void CupMonteBot::Start() {
    StartRoutine(Play());
}

// While the ball shows, the lifted cup (its open end showing) is the ball's; the cup object
// carries the ball through the swaps, so following the object follows the ball.
void CupMonteBot::Watch() {
    CupController* c = CupController::Instance();
    if (!c || c->GetStage() != Stage::Showing) return;
    engine::ui::RectTransform* ball = c->Ball.Get();
    // A ball beyond half the distance to kBallAway counts as put away, and then no cup is noted.
    if (!ball || ball->AnchoredPosition().x > kBallAway.x / 2) return;
    for (int32_t i = 0; i < static_cast<int32_t>(c->CupRects.size()); ++i) {
        engine::ui::RectTransform* cup = CupAt(i);
        if (!cup || cup->GetTransform().ChildCount() == 0) continue;
        if (cup->GetTransform().Child(0).Owner().ActiveSelf()) _followed = i;
    }
}

engine::Routine CupMonteBot::Play() {
    co_await engine::WaitSeconds{startPause};
    // Any press on the game starts it; the table's middle is where a player would tap.
    if (!Tap(CupScreenPoint(1))) co_return;
    while (true) {
        co_await engine::WaitUntil{[] {
            CupController* c = CupController::Instance();
            return !c || c->selectionReady || c->GetStage() == Stage::Won;
        }};
        // Fetched again because the wait also ends when the controller is gone.
        CupController* c = CupController::Instance();
        if (!c || c->GetStage() == Stage::Won) co_return;
        co_await engine::WaitSeconds{pickPause};
        int32_t pick = _followed;
        // The next cup round is a wrong one: with three cups, following 2 gives (2 + 1) % 3 = 0.
        if (_picks < wrongPicks) pick = (_followed + 1) % static_cast<int32_t>(c->CupRects.size());
        if (!Tap(CupScreenPoint(pick))) co_return;
        ++_picks;
        // Waits until the tap has been taken as a pick; otherwise the loop would find
        // selectionReady still true and tap a second time.
        co_await engine::WaitUntil{[] {
            CupController* now = CupController::Instance();
            return !now || !now->selectionReady;
        }};
    }
}

} // namespace CupMorte
