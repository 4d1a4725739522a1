/*
 * Passes the start of a trigger contact on to the touched tile, provided it has both tag and
 * Block.
 */
#include "games/puzzle/RollerPaint/Part.h"

#include "engine/physics/BoxTrigger3D.h"
#include "games/puzzle/RollerPaint/Block.h"

namespace RollerPaint {

void Part::OnTriggerEnter(engine::Collider3D& other) {
    if (!other.Owner().CompareTag(kBlockTag)) return;
    if (auto* block = other.Owner().GetComponent<Block>()) block->ActivateBlock();
}

} // namespace RollerPaint
