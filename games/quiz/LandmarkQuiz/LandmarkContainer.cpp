/*
 * Claims the singleton instance on Awake and logs only when the claim succeeds.
 */
#include "games/quiz/LandmarkQuiz/LandmarkContainer.h"

#include "engine/core/Log.h"

namespace LandmarkQuiz {

void LandmarkContainer::Awake() {
    if (ClaimInstance(*this, false)) engine::EngineLog::Info("Awake");
}

} // namespace LandmarkQuiz
