#include "games/action/Mars/Killer.h"

#include "engine/physics/Collider2D.h"
#include "games/action/Mars/GameManager.h"

namespace Mars {

void Killer::OnCollisionEnter2D(const engine::Collision2D&) {
    if (GameManager* manager = GameManager::Instance()) manager->gameOver();
}

void Killer::OnTriggerEnter2D(engine::Collider2D& other) {
    // Only a body can come into contact; a static shape overlapping a trigger is no lander.
    if (!other.AttachedRigidbody()) return;
    if (GameManager* manager = GameManager::Instance()) manager->gameOver();
}

} // namespace Mars
