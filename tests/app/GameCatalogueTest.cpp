// The shell's catalogue against the games that exist: every scene a game registers is a
// catalogue game, and the codes still served by the placeholder are exactly the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Program.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/standard/StandardEngine.h"
#include "shell/GameCatalogue.h"
#include "shell/Placeholder.h"
#include "shell/Shell.h"

namespace {

engine::StandardEngine QuietEngine() {
    engine::StandardEngineOptions eo;
    eo.render.drawEveryFrame = false;
    return engine::MakeStandardEngine(eo);
}

TEST(GameCatalogue, EveryGameSceneIsInTheCatalogueAndThePlaceholderServesTheRest) {
    engine::StandardEngine built = QuietEngine();
    app::RegisterAllGames(); // without the shell: only the games' own scenes
    const std::vector<std::string> gameScenes = built.engine->GetScenes().RegisteredNames();
    ASSERT_FALSE(gameScenes.empty());
    std::vector<std::string> unbuilt;
    for (const GameRecord& g : GameCatalogue())
        if (std::find(gameScenes.begin(), gameScenes.end(), g.scene) == gameScenes.end())
            unbuilt.push_back(g.code);
    for (const std::string& scene : gameScenes)
        EXPECT_NE(FindGameByScene(scene), nullptr) << scene << " is not a catalogue game";
    EXPECT_EQ(PlaceholderCodes(), unbuilt);
}

TEST(GameCatalogue, AsTheProgramRegistersThemOnlyThePlaceholderCodesPlayThePlaceholder) {
    engine::StandardEngine built = QuietEngine();
    ASSERT_TRUE(shell::InstallShell(*built.engine, {}).error.empty());
    app::RegisterAllGames();
    const std::vector<std::string> placeholders = PlaceholderCodes();
    engine::EngineLog::SetQuiet(true); // game scenes built without the shell's objects
    for (const GameRecord& g : GameCatalogue()) {
        built.engine->GetScenes().LoadNow(g.scene);
        const bool placeholder =
            built.engine->GetWorld().FindComponent<PlaceholderGame>() != nullptr;
        EXPECT_EQ(placeholder, std::count(placeholders.begin(), placeholders.end(), g.code) == 1)
            << g.code << " plays " << g.scene;
    }
    engine::EngineLog::SetQuiet(false);
}

} // namespace
