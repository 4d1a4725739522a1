/*
 * While something touches the landing pad, its contact callback reports the win once that body has
 * almost stopped.
 */
#include "games/action/Mars/Platform.h"

#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "games/action/Mars/GameManager.h"

namespace Mars {

void Platform::OnCollisionStay2D(const engine::Collision2D& collision) {
    if (type != PlatformType::End) return;
    if (!collision.rigidbody) return; // a static shape cannot be the lander
    // Squares are compared: 0.3 units per second gives 0.09 and passes.
    if (collision.rigidbody->Velocity().SqrLength() < kRestSqrSpeed)
        if (GameManager* manager = GameManager::Instance()) manager->gameWin();
}

} // namespace Mars
