/*
 * Returns a reference into per-engine state, so callers assign the level through it.
 */
#include "games/action/Mars/GameConfig.h"

#include "engine/core/EngineState.h"

namespace Mars {
namespace {
struct LevelState {
    int32_t level = 1;
};
} // namespace

int32_t& GameConfig::Level() {
    return engine::EngineState<LevelState>().level;
}

} // namespace Mars
