#include "sdk/rater/VexAppRater.h"

#include "engine/core/EngineState.h"

namespace {
struct RaterState {
    int32_t minimumGamesPlayed = 0;
};
} // namespace

void VexAppRater::Initialize(int32_t minimumGamesPlayed) {
    engine::EngineState<RaterState>().minimumGamesPlayed = minimumGamesPlayed;
}

int32_t VexAppRater::MinimumGamesPlayed() {
    return engine::EngineState<RaterState>().minimumGamesPlayed;
}
