/*
 * Reveals a tile on contact and counts its first touch.
 */
#include "games/puzzle/RollerPaint/Block.h"

#include "games/puzzle/RollerPaint/GameManager.h"

namespace RollerPaint {

void Block::ActivateBlock() {
    StartRoutine(Reveal());
    if (_isCounted) return;
    _isCounted = true;
    --GameManager::blockCounter();
    // The start tile is left out of the total: with 9 counted tiles, the tenth first touch gives
    // -1 and wins.
    if (GameManager::blockCounter() < 0)
        if (auto* manager = GameManager::Instance()) manager->GameWin();
}

engine::Routine Block::Reveal() {
    co_await engine::WaitSeconds{0.02f};
    if (auto* look = mesh.Get()) look->SetActive(true);
    co_await engine::WaitSeconds{0.08f};
}

} // namespace RollerPaint
