/*
 * Polls the pointer once a frame and, while the disc is in play, turns a press into one call to
 * the queue. The timer grows only in frames with no held pointer or outside play, and a shot
 * clears it, so a pointer kept down cannot fire again.
 */
#include "games/action/AA/TapManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "games/action/AA/InitialAnimator.h"
#include "games/action/AA/QueueManager.h"
#include "games/action/AA/RotateManager.h"
#include "games/common/GamePointer.h"

namespace AA {

void TapManager::Start() {
    ClaimInstance(*this, false);
    StartRoutine(Watch());
}

engine::Routine TapManager::Watch() {
    _timer = 0;
    while (true) {
        RotateManager* disc = RotateManager::Instance();
        if (games::GamePointer::Held() && disc && disc->state == GameState::ON_PLAY) {
            if (std::fmod(_timer, 60.f) > secondThreshold) {
                engine::EngineLog::Info("Initial state control");
                InitialAnimator* hint = InitialAnimator::Instance();
                if (hint && !hint->initialState) hint->Deactive();
                // Cleared even without a queue, while the shot count rises only after a queue got
                // the tap.
                _timer = 0;
                if (QueueManager* queue = QueueManager::Instance()) {
                    queue->TapInvoked();
                    ++_shots;
                }
            }
        } else {
            _timer += engine::Time::DeltaTime();
        }
        co_await engine::NextFrame{};
    }
}

} // namespace AA
