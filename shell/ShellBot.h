#pragma once
// The shell's own bot (with --bots) plays the parts around the games as a player would, by
// scripted taps: it answers each two-game offer with the first option once the unlock panel
// has finished opening, closes ads (an interstitial once its close button shows, a rewarded
// video once its reward is granted), and, when told to, skips a level through a rewarded video
// every so many levels.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

class ShellBot : public engine::Behaviour {
  public:
    // Frames to wait before tapping again when a tap did not do its work.
    static constexpr int64_t kRetryFrames = 30;
    // Seconds a level is on screen before the skip is tapped.
    static constexpr float kSkipAfterSeconds = 0.6f;
    // A level not won after this long is skipped, as a stuck player would (a game's bot that
    // cannot reach a control, say); the log says so.
    static constexpr float kStuckSeconds = 60.f;

    void Update() override;

    // Screen pixels at the centre of a UI element.
    static engine::Vec2 ScreenCentre(const engine::SceneObject& element);

  private:
    bool AnswerOffer();
    bool CloseAd();
    void SkipNow();
    bool TapOnce(const engine::SceneObject& element);

    int64_t _tapFrame = -1;
    int32_t _nextSkip = -1;   // the first level counter at which to skip
    int32_t _levelSeen = -1;  // the level counter when the level on screen started
    float _levelSince = -1;   // when it started
    float _skipTappedAt = -1; // the start of the level the skip was tapped in
};
