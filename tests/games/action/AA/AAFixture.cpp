/*
 * Reads the ring and the queue straight from the live scene objects and drives the scene by taps
 * and frames, so tests see what the game holds.
 */
#include "AAFixture.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/World.h"

namespace AA::testing {

std::vector<int> RingScene::QueueNumbers() {
    std::vector<int> out;
    // References whose ball is gone are skipped; a ball without a label gives -1.
    for (auto& ref : Queue().smallBalls)
        if (SmallBallActionManager* b = ref.Get())
            out.push_back(b->text ? std::stoi(b->text->text) : -1);
    return out;
}

std::vector<SmallBallActionManager*> RingScene::Pinned() {
    std::vector<SmallBallActionManager*> out;
    for (engine::Transform* child : Disc().GetTransform().Children())
        if (!child->Owner().IsDestroyed())
            if (auto* b = child->Owner().GetComponent<SmallBallActionManager>()) out.push_back(b);
    return out;
}

void RingScene::PlayRecord(LevelInfo info) {
    // Replaced before the disc starts, so that the attempt begins on this record.
    LevelManager::Instance()->levels = {info};
    Disc().StartRotating();
    // The first shot needs the pointer up for more than 0.05 s since the game began.
    Frames(5);
}

bool RingScene::ShootAndPin() {
    const size_t before = Pinned().size();
    Shoot();
    // Gives up after 120 steps.
    return StepUntil([&] { return Pinned().size() > before; }, 120);
}

} // namespace AA::testing
