#pragma once
// Screens are drawn in a later change.
// The shell's overlays over every mini-game: the menu with the level number, the checkpoint
// strip and the skip button; the unlock panel; the fail overlay. Persistent, one live copy.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/render/Camera.h"
#include "shell/GameManager.h"
#include "shell/ShellPanel.h"

class UnlockPanel;

class MenuPanel : public ShellPanel {
  public:
    // Enough nodes for the largest checkpoint interval (10).
    static constexpr int kNodeCount = 9;
    std::array<engine::ObjectRef<engine::SceneObject>, kNodeCount> checkpointNodes;
    std::array<engine::ObjectRef<engine::SceneObject>, kNodeCount> checkpointNodeInners;

    // Inner markers hidden for the passes counted in this checkpoint, shown for those to come.
    void FillCheckpointNodes();
    // Skip button: a rewarded video; only a video watched to the end skips the level.
    void OnSkipLevelButtonClick();

  protected:
    void OnSceneLoad() override {}
    void OnStartedOpening() override;
    void OnCompletedOpening() override {}
    void OnStartedClosing() override {}
    void OnCompletedClosing() override {}
};

class UIManager : public engine::Behaviour, public engine::Singleton<UIManager> {
  public:
    engine::ObjectRef<MenuPanel> menuPanel;
    engine::ObjectRef<UnlockPanel> unlockPanel;
    engine::ObjectRef<engine::SceneObject> fail; // hidden at rest
    // Camera the shell canvas is rendered through.
    engine::ObjectRef<engine::Camera> canvasCamera;

    static void OpenMenu();
    static void CloseMenu();
    static void OpenUnlock(const GamePair& gamePair);
    static void FillCheckpointNodes();
    // Shows the fail overlay for waitTime seconds of game time; run on the catalogue's object.
    static engine::Routine ShowFail(float waitTime);

    void Awake() override;
};
