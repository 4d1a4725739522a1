#pragma once
// The shell's overlays over every mini-game: the menu with the level number, the checkpoint
// strip and the skip button; settings; the unlock panel; the fail overlay. Persistent, one
// live copy; the game catalogue drives them through the static operations.
//
// The screens are built the first time something asks for one (start-up only records how), so
// the first frame is not held up by screens a player may not see for minutes.
#include <functional>
#include <utility>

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
namespace Orra::Acclaim {
class RatePanel;
}

// A screen that is built when first asked for. Get (and -> and *) build it then; Peek only
// looks, for code that merely watches a screen that may not exist yet.
template <class T> class LazyScreen {
  public:
    void SetBuilder(std::function<T*()> build) { _build = std::move(build); }
    // The screen, built now if it never was; null once it has been destroyed.
    T* Get() {
        if (_build) {
            // Cleared first: whatever the builder asks for is never built twice.
            std::function<T*()> build = std::move(_build);
            _build = nullptr;
            _ref = build();
        }
        return _ref.Get();
    }
    T* Peek() const { return _ref.Get(); }
    bool IsBuilt() const { return !_build; }
    T* operator->() { return Get(); }
    T& operator*() { return *Get(); }

  private:
    engine::ObjectRef<T> _ref;
    std::function<T*()> _build;
};

class UIManager : public engine::Behaviour, public engine::Singleton<UIManager> {
  public:
    LazyScreen<MenuPanel> menuPanel;
    LazyScreen<SettingsPanel> settingsPanel;
    LazyScreen<UnlockPanel> unlockPanel;
    LazyScreen<engine::SceneObject> fail; // hidden at rest
    // The rating prompt's panels, under its entry point (which is built at start-up).
    LazyScreen<Orra::Acclaim::RatePanel> ratePrompt;
    // The shell's canvas, rendered through the camera of the game just passed at an unlock.
    engine::ObjectRef<engine::ui::Canvas> canvas;

    static void OpenMenu();
    static void CloseMenu();
    static void OpenUnlock(const GamePair& gamePair);
    static void FillCheckpointNodes();
    // Asks the rating prompt to show (building its panels first); whether it showed. With
    // `evenIfWaiting` it shows even while the prompt's waiting time runs.
    static bool RequestReview(bool evenIfWaiting = false);
    // Shows the fail overlay for waitTime seconds of game time; run on the catalogue's object.
    static engine::Routine ShowFail(float waitTime);

    // Frames the menu stays open over a game before the unlock panel is built ahead (and as
    // many again before its cards' shared pieces are painted).
    static constexpr int kUnlockAheadFrames = 60;

    void Awake() override;
    void Update() override;

  private:
    int _menuFrames = 0;
    bool _unlockReady = false;
};
