#pragma once
// The shell's overlays over every mini-game: the menu with the level number, the checkpoint
// strip and the skip button; settings; the unlock panel; the fail overlay. Persistent, one
// live copy; the game catalogue drives them through the static operations.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Canvas.h"
#include "shell/GameManager.h"
#include "shell/MenuPanel.h"
#include "shell/SettingsPanel.h"

class UnlockPanel;

class UIManager : public engine::Behaviour, public engine::Singleton<UIManager> {
  public:
    engine::ObjectRef<MenuPanel> menuPanel;
    engine::ObjectRef<SettingsPanel> settingsPanel;
    engine::ObjectRef<UnlockPanel> unlockPanel;
    engine::ObjectRef<engine::SceneObject> fail; // hidden at rest
    // The shell's canvas, rendered through the camera of the game just passed at an unlock.
    engine::ObjectRef<engine::ui::Canvas> canvas;

    static void OpenMenu();
    static void CloseMenu();
    static void OpenUnlock(const GamePair& gamePair);
    static void FillCheckpointNodes();
    // Shows the fail overlay for waitTime seconds of game time; run on the catalogue's object.
    static engine::Routine ShowFail(float waitTime);

    void Awake() override;
};
