#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PrefStore.h"
#include "engine/standard/StandardEngine.h"
#include "games/puzzle/MatchMemory/MatchMemoryScene.h"
#include "shell/GameManager.h"
#include "shell/Shell.h"

// The game as the program runs it: the shell hands over to the memory scene, the bot plays,
// the pass is counted once and the shell loads the next game.
TEST(MatchMemoryThroughTheShell, TheBotsPassIsCountedAndTheCycleMovesOn) {
    {
        engine::StandardEngineOptions eo;
        eo.render.drawEveryFrame = false;
        engine::StandardEngine built = engine::MakeStandardEngine(eo);
        engine::Engine& engine = *built.engine;
        shell::ShellOptions options;
        options.bots = true;
        options.scene = MatchMemory::kSceneName;
        shell::InstallResult installed = shell::InstallShell(engine, options);
        ASSERT_TRUE(installed.error.empty()) << installed.error;
        RegisterGame_MatchMemory();
        engine.GetScenes().LoadNow(installed.firstScene);

        const std::string levelKey = std::string(MatchMemory::kSceneName) + "_level";
        bool played = false;
        for (int frame = 0; frame < 60 * 40 && engine::PlayerPrefs::GetInt(levelKey) == 0;
             ++frame) {
            engine.Step();
            played = played || engine.GetScenes().ActiveName() == MatchMemory::kSceneName;
        }
        EXPECT_TRUE(played);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(levelKey), 1);
        // After the celebration the shell loads the next owned game.
        engine.RunFrames(60 * 3);
        EXPECT_NE(engine.GetScenes().ActiveName(), MatchMemory::kSceneName);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(levelKey), 1);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("game_index"), 1);
    }
}
