#pragma once
// The shell's progress, kept in the preference store under fixed keys. Per-scene keys are
// built from the name of the scene that is current when the call runs, so every mini-game
// has its own level counter and tutorial flag.
#include <cstdint>
#include <deque>
#include <string>

class PrefsManager {
  public:
    static constexpr const char* kGameIndex = "game_index";
    static constexpr const char* kActiveGameCode = "active_game_code";
    static constexpr const char* kCheckpointProgress = "checkpoint_progress";
    static constexpr const char* kCheckpointNo = "checkpoint_no";
    static constexpr const char* kUnlockedGames = "unlocked_games";
    static constexpr const char* kLastlyAskedGame = "lastly_asked_game";
    static constexpr const char* kLevelOrder = "level_order";
    static constexpr const char* kUnlockOrder = "unlock_order";
    static constexpr const char* kAdminRights = "admRights";
    static constexpr const char* kLevelSuffix = "_level";
    static constexpr const char* kTutorialSuffix = "_tutorial";

    // Levels of the current scene's game passed or skipped so far.
    static int32_t GetLevel();
    static void SetLevel(int32_t level);
    // Levels passed or skipped overall; the level number shown is this + 1.
    static int32_t GetTotalLevel();
    static void SetTotalLevel(int32_t index);
    static std::string GetActiveGame();
    static void SetActiveGame(const std::string& code);
    // Passes counted in the current checkpoint (0 to interval - 1).
    static int32_t GetCheckpointProgress();
    static void SetCheckpointProgress(int32_t checkpoint);
    static int32_t GetCheckpointNo();
    static void SetCheckpointNo(int32_t checkpoint);
    // Owned game codes joined with ",", in ownership order.
    static std::string GetUnlockedGames();
    static void SetUnlockedGames(const std::string& code);
    static std::string GetLastlyAskedGame();
    static void SetLastlyAskedGame(const std::string& code);

    // True exactly once per scene for the lifetime of the installation.
    static bool GetTutorialReady();

    // One passed (checkpointProgress true) or skipped level: the scene's counter and the game
    // index go up, the head of `gameOrder` moves to its tail and becomes the active game, and
    // for a pass the checkpoint advances. True when a checkpoint has just been completed.
    static bool IncrementLevelAndCheckpoint(std::deque<std::string>& gameOrder,
                                            bool checkpointProgress);
};
