#pragma once
// Screens are drawn in a later change.
// The unlock offer: one game ("New Game Unlocked", taken at once) or two ("New Games
// Unlocked", the player taps one). Closing starts the chosen game and asks for an interstitial.
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "shell/GameManager.h"
#include "shell/ShellPanel.h"

class UnlockPanel : public ShellPanel {
  public:
    struct OptionButton {
        bool shown = true;
        bool interactable = true;
        std::string picture; // name of the game picture shown on it
    };

    // Seconds a single offer stays before the panel closes itself.
    static constexpr float kSingleOfferSeconds = 2.5f;

    OptionButton optionButton0, optionButton1;
    std::string gamesUnlockedText;
    bool chooseTextShown = false;
    // Anchored position of the first choice, relative to the panel's centre (canvas units).
    engine::Vec2 optionRect0Position{0, 140};
    // One picture per game code, in the case the codes are stored.
    std::map<std::string, std::string> gameSpritesDict;
    GamePair gameOptions;
    float _option0PosY = 0;
    engine::RoutineHandle _sunRoutine;
    // The sun behind the offer: rotation and scale of this transform's object.
    engine::ObjectRef<engine::SceneObject> sunRect;

    static inline bool Enlarging = true;
    static inline bool Bouncing = false;
    static inline int Frame = 0;

    void OpenWithParam(const GamePair& options);
    // Bound to the two option buttons; a button that is hidden or locked takes no click.
    void OnButtonClickGame0();
    void OnButtonClickGame1();

    // The picture for a code; a neutral question mark when there is none.
    std::string PictureFor(const std::string& code) const;

  protected:
    void OnSceneLoad() override;
    void OnStartedOpening() override;
    void OnCompletedOpening() override {}
    void OnStartedClosing() override;
    void OnCompletedClosing() override;

  private:
    engine::Routine SingleGameRoutine(std::string code);
    engine::Routine SunRoutine();
};
