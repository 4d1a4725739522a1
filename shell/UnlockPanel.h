#pragma once
// The unlock offer: one game ("New Game Unlocked", taken at once) or two ("New Games
// Unlocked", the player taps one). Closing starts the chosen game and asks for an interstitial.
#include <map>
#include <string>

#include "engine/core/EngineState.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/ShellEffects.h"
#include "ui/UIPanel.h"

class UnlockPanel : public Orra::Lattice::UIPanel {
  public:
    // Seconds a single offer stays before the panel closes itself.
    static constexpr float kSingleOfferSeconds = 2.5f;

    engine::ObjectRef<engine::ui::RectTransform> sunRect; // the sun behind the offer
    engine::ObjectRef<GlowBackdrop> sky;
    engine::ObjectRef<RayBurst> rays;
    engine::ObjectRef<engine::ui::Button> optionButton0, optionButton1;
    engine::ObjectRef<engine::ui::Text> gamesUnlockedText;
    engine::ObjectRef<engine::SceneObject> chooseTextObject;
    engine::ObjectRef<engine::ui::RectTransform> optionRect0;
    // The pictures of the offer on show, by upper-case code ("" for the neutral card): painted
    // when first asked for, released when the panel has closed.
    std::map<std::string, engine::Sprite> gameSpritesDict;
    engine::ObjectRef<engine::SceneObject> firework1, firework2;
    GamePair gameOptions;
    float _option0PosY = 0;
    engine::RoutineHandle _sunRoutine;

    // The panel's own sun animation state, kept with the engine.
    static bool& Enlarging() { return SunState().Enlarging; }
    static bool& Bouncing() { return SunState().Bouncing; }
    static int& Frame() { return SunState().Frame; }

    void OpenWithParam(const GamePair& options);
    // Bound to the two option buttons; a click on a closed panel or a locked or hidden
    // choice is ignored.
    void OnButtonClickGame0();
    void OnButtonClickGame1();

    // The picture for a code in any letter case, at the screen's scale; a neutral question mark
    // for a code the catalogue lacks.
    engine::Sprite PictureFor(const std::string& code);
    // Paints ahead, a piece per call, what the first opening would otherwise paint at once: what
    // every card shares (its body, shadow and lettering; the card itself is let go), the sky and
    // the rays' fan. True once all is painted.
    bool PaintAhead();
    // Hands the panel's pictures to the drawing face ahead of their first drawing (and keeps
    // them there while the panel waits), drawing no pixel.
    void HandOverPictures(engine::RenderBackend& backend);

  protected:
    void OnSceneLoad() override;
    void OnStartedOpening() override;
    void OnCompletedOpening() override {}
    void OnStartedClosing() override;
    void OnCompletedClosing() override;

  private:
    engine::Routine SingleGameRoutine(std::string code);
    engine::Routine SunRoutine();
    bool Takes(const engine::ObjectRef<engine::ui::Button>& button) const;
    void KeepPicturesOf(const GamePair& options);

    bool _cardsAhead = false;
    struct Pulse {
        bool Enlarging = true;
        bool Bouncing = false;
        int Frame = 0;
    };
    static Pulse& SunState() { return engine::EngineState<Pulse>(); }
};
