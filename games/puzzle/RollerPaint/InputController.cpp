/*
 * Turns a held drag into rolls of the ball. A press starts calculateDirection, which compares the
 * pointer with the anchor each frame and passes a long enough drag to CalculateStep; that measures
 * the free run in partList and starts Move. isMoving allows one roll at a time, and _speedCount
 * carries the cell count from CalculateStep to Move. A release or disabling the component ends the
 * drag but leaves a running roll alone.
 */
#include "games/puzzle/RollerPaint/InputController.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "games/common/GamePointer.h"
#include "games/puzzle/RollerPaint/PlatformController.h"
#include "games/puzzle/RollerPaint/UIController.h"

namespace RollerPaint {

Vector3Int SwipeDirection(engine::Vec2 drag) {
    // A drag of (30, -50) is mostly vertical and gives z = -1, one row down.
    if (std::fabs(drag.x) > std::fabs(drag.y)) return {drag.x > 0 ? 1 : -1, 0, 0};
    return {0, 0, drag.y > 0 ? 1 : -1};
}

void InputController::Awake() {
    _sensitivity = 0.04f;
    // On a screen 1080 pixels wide the threshold is 43.2 pixels.
    Step = _sensitivity * engine::Input::ScreenSize().x;
    ClaimInstance(*this, false);
}

void InputController::OnEnable() {
    checkTouch();
}

void InputController::OnDisable() {
    // A drag still held when input stops (the win) must not roll the ball any more.
    onMouseUp();
}

void InputController::Update() {
    checkTouch();
}

void InputController::checkTouch() {
    // A press made during a roll starts no drag, so the player must press again after it ends.
    if (games::GamePointer::Down() && !isMoving) {
        if (auto* ui = UIController::Instance()) ui->CloseTutorial();
        _startPos = engine::Vec3(games::GamePointer::Position(), 0);
        directionRoutine = StartRoutine(calculateDirection());
    }
    if (games::GamePointer::Up()) onMouseUp();
}

void InputController::onMouseUp() {
    if (directionRoutine.IsValid()) StopRoutine(directionRoutine);
    directionRoutine = {};
    dir = {};
}

engine::Routine InputController::calculateDirection() {
    while (true) {
        engine::Vec3 d = engine::Vec3(games::GamePointer::Position(), 0) - _startPos;
        d.z = 0;
        if (d.Length() >= Step) {
            dir = SwipeDirection(d.xy());
            // The anchor moves even if no roll follows, so a swipe made against a wall or during a
            // roll is used up, not kept for later.
            _startPos = engine::Vec3(games::GamePointer::Position(), 0);
            CalculateStep();
        }
        co_await engine::NextFrame{};
    }
}

void InputController::CalculateStep() {
    auto* controller = PlatformController::Instance();
    Part* part = playerPart.Get();
    if (!controller || !part || dir == Vector3Int{}) return;
    const bool alongX = dir.x != 0;
    const int sign = alongX ? dir.x : dir.z;
    const int index = alongX ? part->column : part->row;
    const int size = alongX ? controller->Columns() : controller->Rows();
    // The number of cells up to the grid's edge bounds the loop: at column 1 of 5 that is 3 to the
    // right and 1 to the left.
    const int count = sign < 0 ? index : size - index - 1;

    engine::Vec3 displacement;
    int column = part->column, row = part->row;
    for (int k = 0; k < count; ++k) {
        column += dir.x;
        row += dir.z;
        if (controller->PartAt(column, row)) break;
        displacement += engine::Vec3(static_cast<float>(dir.x), 0, static_cast<float>(dir.z));
        _speedCount += 1;
    }
    if (!(displacement == engine::Vec3{}) && !isMoving)
        movementRoutine = StartRoutine(Move(displacement));
}

engine::Routine InputController::Move(engine::Vec3 direction) {
    isMoving = true;
    engine::SceneObject* ballObject = ball.Get();
    if (!ballObject) {
        isMoving = false;
        co_return;
    }
    // Two cells take 2/12 of a second. The value is fixed here, so swipes that raise _speedCount
    // during the roll do not change its speed.
    const float duration = _speedCount / 12;
    const engine::Vec3 start = ballObject->GetTransform().Position();
    const engine::Vec3 end = start + direction;
    float elapsed = 0;
    while (elapsed < duration) {
        co_await engine::NextFrame{};
        // The physics step, not the frame time: 12 cells per accumulated step second.
        elapsed += engine::Time::FixedDeltaTime();
        // The reference is fetched again after each wait because the ball may have gone meanwhile.
        if (auto* b = ball.Get())
            b->GetTransform().SetPosition(engine::Vec3::Lerp(start, end, elapsed / duration));
    }
    _speedCount = 0;
    // The last step can overshoot the duration, so the ball is set exactly on its target; the cell
    // below is read from the same point.
    if (auto* b = ball.Get()) b->GetTransform().SetPosition(end);
    if (auto* part = playerPart.Get()) {
        auto* controller = PlatformController::Instance();
        // Frees the cell being left; otherwise the start cell, where GenerateParts entered the
        // ball, would block later rolls.
        if (controller && part->column >= 0 && part->row >= 0 &&
            part->column < static_cast<int>(controller->partList.size()) &&
            part->row < static_cast<int>(controller->partList[part->column].size()))
            controller->partList[part->column][part->row].Reset();
        part->column = static_cast<int>(end.x);
        part->row = static_cast<int>(end.z);
    }
    isMoving = false;
}

} // namespace RollerPaint
