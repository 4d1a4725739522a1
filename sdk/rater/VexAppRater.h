#pragma once
// The SDK's own one-time rating prompt: it counts games through the start-up object's
// games-played event while enabled and, once the minimum is reached, shows the rate panel of
// the SDK's canvas, at most once per device. Its threshold is set by the start-up object's
// InitAppRater; nothing in the game sets it, so it stays 0.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Listeners.h"

class VexAppRater : public engine::Behaviour {
  public:
    static constexpr const char* kTag = "VexAppRater";
    static constexpr const char* kShownKey = "Vex.AppRaterShown";

    int32_t gameCount = 0; // games seen while enabled

    static void Initialize(int32_t minimumGamesPlayed);
    static int32_t MinimumGamesPlayed();
    // Shows the rate panel unless it was shown on this device before.
    static void Show();
    // Shows the rate panel whatever was shown before.
    static void ForceShow();

    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnGamePlayed();
    engine::Subscription _gamePlayed;
};
