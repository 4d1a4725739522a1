#pragma once
// The start-up scene's hand-over: shows the banner once the ad layer has requested its units,
// sets the frame rate and activates the game catalogue after a fixed 5 seconds of game time.
// Two hidden tap areas toggle a stored administrator marker.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

class SceneTransmission : public engine::Behaviour {
  public:
    static constexpr float kHandOverSeconds = 5;
    static constexpr int kAdminOn = 55;
    static constexpr int kAdminOff = 12;

    int _pressCount = 0;
    // Shown after the tap sequence, tinted white (on) or red (off); hidden at start.
    engine::ObjectRef<engine::SceneObject> adminIndicator;

    // Bound to the first and second hidden tap area.
    void OnThreeTapButton();
    void OnOneTapButton();

    void Awake() override;
    void OnEnable() override;

  private:
    engine::Routine LoadRoutine();
    bool _loadStarted = false;
};
