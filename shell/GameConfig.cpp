/*
 * Loads the unlock settings from remote configuration, passing the present value of each as the
 * fallback, and corrects the two counts before storing them. The getters return references to the
 * stored values, so Set has to run before code that relies on the corrected ranges.
 */
#include "shell/GameConfig.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "sdk/config/VexRemoteConfigManager.h"

void GameConfig::Set() {
    // A remote 25 becomes 10 here, while 0 or -3 passes through and is raised to 1 below.
    int32_t interval = std::min(
        10, VexRemoteConfigManager::GetIntValue("unlock_game_interval", UnlockGameInterval()));
    // The checkpoint strip and the progress arithmetic need at least one pass per checkpoint.
    if (interval < 1) {
        engine::EngineLog::Warning("unlock_game_interval " + std::to_string(interval) +
                                   " is below 1; using 1");
        interval = 1;
    }
    UnlockGameInterval() = interval;
    int32_t initial = VexRemoteConfigManager::GetIntValue("initial_game_count", InitialGameCount());
    // The player owns at least one game.
    if (initial < 1) {
        engine::EngineLog::Warning("initial_game_count " + std::to_string(initial) +
                                   " is below 1; using 1");
        initial = 1;
    }
    InitialGameCount() = initial;
    ChooseToUnlock() = VexRemoteConfigManager::GetBoolValue("choose_to_unlock", ChooseToUnlock());
    ConstantGameCount() =
        VexRemoteConfigManager::GetBoolValue("constant_game_count", ConstantGameCount());
}
