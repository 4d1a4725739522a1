#pragma once
// The game catalogue: the eighteen mini-games, the orders that decide which games the player
// owns, which comes next and which are offered for unlocking, and the three ways a level ends
// (pass, skip, fail). One persistent object hosts its routines; the rest are static entry
// points over state kept with the engine.
//
// Contract for the mini-games:
//   - read the level with PrefsManager::GetLevel() (the counter belongs to the scene);
//   - on a won level call GameManager::PassLevel(point) once, with the point in viewport units
//     (0..1 per axis, origin bottom-left); the shell loads the next game itself;
//   - on a lost level call GameManager::FailCallback(seconds) and restart the level yourself;
//   - a scene that reloads itself calls GameManager::RestartCallback() at creation.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/render/Camera.h"

// Two game codes offered at a checkpoint; the second is empty when only one is offered.
using GamePair = std::pair<std::string, std::string>;

class GameManager : public engine::Behaviour, public engine::Singleton<GameManager> {
  public:
    static constexpr const char* DEFAULT_GAME_ORDER =
        "Me,Rs,Mm,50,Bm,Lq,Lo,Aa,Fq,Bf,B,Tc,Iq,Bq,Dl,Dh,Aq,Ff";

    // Shows the overall level number (game index + 1).
    std::string levelText;

    // The run state below is kept with the engine: a new engine starts as a fresh process.
    // Camera of the current mini-game; cleared before every scene change the shell makes.
    static engine::ObjectRef<engine::Camera>& ActiveCamera();
    // Real time (seconds since start) when the current level started.
    static float& _LastStartTime();
    static std::vector<std::string>& _GameOrder();
    // Locked games in offering order; the head is offered next.
    static std::deque<std::string>& _UnlockOrder();
    // Owned games in game order: the tail is the active game, the head the next one.
    static std::deque<std::string>& _UserOrder();
    static std::optional<GamePair>& _LastUnlockCouple();

    // Upper-case game code to scene name, in catalogue order (from GameCatalogue()).
    static const std::vector<std::pair<std::string, std::string>>& _GameCodeDict();

    // Reads the settings, opens the menu, applies the version gate, rebuilds the owned games
    // and loads the active game. Once per run, from the start-up scene.
    static void Activate();
    // As Activate, but the first level played is the scene `sceneName`; after it the cycle
    // goes on from the stored active game.
    static void ActivateWithScene(const std::string& sceneName);
    static void ParseLevelOrder();
    static void SetUserGames();
    static void StartPlaying();
    // actionPoint: viewport units, (0, 0) at the bottom-left of the screen.
    static void PassLevel(engine::Vec2 actionPoint);
    static void SkipLevel();
    // Shows the fail overlay for waitTime seconds; progress does not change.
    static void FailCallback(float waitTime);
    // Fits the current scene's camera to the screen shape (each camera once).
    static void RestartCallback();
    static std::optional<GamePair> GetUnlockOptions();
    static void UnlockAGame(const std::string& choice);
    // Scene name of a code (upper-cased for the lookup); an unknown code gives a random game.
    static std::string GetLevelName(const std::string& code);

    // A dotted version as one number: piece k weighs 10^(15 - 3k), pieces after the sixth
    // weigh nothing. Throws std::invalid_argument ("Invalid conversion: ...") for a piece that
    // is not a whole number.
    static int64_t VersionNumber(std::string_view version, std::string_view label);
    // Reverse catalogue lookup: the code whose scene is `sceneName`, or empty.
    static std::string CodeOfScene(std::string_view sceneName);

    // `--bots`: every scene's bot plays, and the shell answers unlock offers itself.
    static bool BotsEnabled();
    static void SetBotsEnabled(bool enabled);
    // With bots: how often the shell's bot skips a level through a rewarded video (0: never).
    static int& BotSkipEvery();

    void Awake() override;

  private:
    static engine::Routine PassRoutine(engine::Vec2 point);
    static engine::Routine FitCameraRoutine();
    static void StartPlayingScene(const std::string& sceneName);
    static void ActivateSettings();

    struct State {
        engine::ObjectRef<engine::Camera> ActiveCamera;
        float _LastStartTime = 0;
        std::vector<std::string> _GameOrder;
        std::deque<std::string> _UnlockOrder;
        std::deque<std::string> _UserOrder;
        std::optional<GamePair> _LastUnlockCouple;
        bool _botsEnabled = false;
        int _botSkipEvery = 0;
        // The camera fitted last: overlapping fitting routines must not scale it twice.
        engine::ObjectRef<engine::Camera> _fittedCamera;
    };
    static State& Run();
};
