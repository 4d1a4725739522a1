#include "shell/PrefsManager.h"

#include <limits>

#include "engine/core/Scenes.h"
#include "engine/platform/PlayerPrefs.h"
#include "shell/GameConfig.h"

using engine::PlayerPrefs;

namespace {
std::string SceneKey(const char* suffix) {
    return engine::Scenes::ActiveName() + suffix;
}
} // namespace

int32_t PrefsManager::GetLevel() {
    return PlayerPrefs::GetInt(SceneKey(kLevelSuffix), 0);
}
void PrefsManager::SetLevel(int32_t level) {
    PlayerPrefs::SetInt(SceneKey(kLevelSuffix), level);
}
int32_t PrefsManager::GetTotalLevel() {
    return PlayerPrefs::GetInt(kGameIndex, 0);
}
void PrefsManager::SetTotalLevel(int32_t index) {
    PlayerPrefs::SetInt(kGameIndex, index);
}
std::string PrefsManager::GetActiveGame() {
    return PlayerPrefs::GetString(kActiveGameCode, "");
}
void PrefsManager::SetActiveGame(const std::string& code) {
    PlayerPrefs::SetString(kActiveGameCode, code);
}
int32_t PrefsManager::GetCheckpointProgress() {
    return PlayerPrefs::GetInt(kCheckpointProgress, 0);
}
void PrefsManager::SetCheckpointProgress(int32_t checkpoint) {
    PlayerPrefs::SetInt(kCheckpointProgress, checkpoint);
}
int32_t PrefsManager::GetCheckpointNo() {
    return PlayerPrefs::GetInt(kCheckpointNo, 0);
}
void PrefsManager::SetCheckpointNo(int32_t checkpoint) {
    PlayerPrefs::SetInt(kCheckpointNo, checkpoint);
}
std::string PrefsManager::GetUnlockedGames() {
    return PlayerPrefs::GetString(kUnlockedGames, "");
}
void PrefsManager::SetUnlockedGames(const std::string& code) {
    PlayerPrefs::SetString(kUnlockedGames, code);
}
std::string PrefsManager::GetLastlyAskedGame() {
    return PlayerPrefs::GetString(kLastlyAskedGame, "");
}
void PrefsManager::SetLastlyAskedGame(const std::string& code) {
    PlayerPrefs::SetString(kLastlyAskedGame, code);
}

bool PrefsManager::GetTutorialReady() {
    const std::string key = SceneKey(kTutorialSuffix);
    if (PlayerPrefs::GetInt(key, 0) == 1) return false;
    PlayerPrefs::SetInt(key, 1);
    return true;
}

bool PrefsManager::IncrementLevelAndCheckpoint(std::deque<std::string>& gameOrder,
                                               bool checkpointProgress) {
    // A counter at the largest 32-bit value stays there: wrapping would give a negative level.
    auto plusOne = [](int32_t v) {
        return v == std::numeric_limits<int32_t>::max() ? v : static_cast<int32_t>(v + 1);
    };
    SetLevel(plusOne(GetLevel()));
    SetTotalLevel(plusOne(GetTotalLevel()));
    // With no owned game there is nothing to rotate; the active game stays as it is.
    if (!gameOrder.empty()) {
        std::string next = std::move(gameOrder.front());
        gameOrder.pop_front();
        gameOrder.push_back(next);
        SetActiveGame(next);
    }
    bool completed = false;
    if (checkpointProgress) {
        // The interval is at least 1 after GameConfig::Set; a smaller one is treated as 1.
        const int32_t interval =
            GameConfig::UnlockGameInterval() >= 1 ? GameConfig::UnlockGameInterval() : 1;
        const int32_t progress = plusOne(GetCheckpointProgress()) % interval;
        SetCheckpointProgress(progress);
        if (progress == 0) {
            SetCheckpointNo(plusOne(GetCheckpointNo()));
            completed = true;
        }
    }
    // Committed now rather than at the end of the frame: the frame that shows the pass (the
    // sun, the unlock offer) is drawn before that commit, and a process killed in between
    // would lose a level the player saw won. One commit keeps the counters together.
    PlayerPrefs::Save();
    return completed;
}
