/*
 * Counts finished games through an event subscription that lasts while the component is enabled,
 * and asks VexCanvas for the rate panel once the threshold is met; a stored key keeps Show from
 * asking twice.
 */
#include "sdk/rater/VexAppRater.h"

#include <string>

#include "engine/core/EngineState.h"
#include "engine/platform/PlayerPrefs.h"
#include "sdk/bootstrap/VexBehaviour.h"
#include "sdk/bootstrap/VexLog.h"
#include "sdk/rater/VexCanvas.h"

namespace {
// Held outside the component, so Initialize can set the threshold before any rater exists.
struct RaterState {
    int32_t minimumGamesPlayed = 0;
};
} // namespace

void VexAppRater::Initialize(int32_t minimumGamesPlayed) {
    engine::EngineState<RaterState>().minimumGamesPlayed = minimumGamesPlayed;
}

int32_t VexAppRater::MinimumGamesPlayed() {
    return engine::EngineState<RaterState>().minimumGamesPlayed;
}

void VexAppRater::OnEnable() {
    engine::ObjectRef<VexAppRater> self(this);
    _gamePlayed = VexBehaviour::OnGamePlayedEvent().Add([self] {
        if (VexAppRater* r = self.Get()) r->OnGamePlayed();
    });
}

void VexAppRater::OnDisable() {
    _gamePlayed = {};
}

void VexAppRater::OnGamePlayed() {
    ++gameCount;
    // With a minimum of 3, games 1 and 2 return here and game 3 goes on to Show. Later games get
    // there too, and the stored key stops them.
    if (gameCount < MinimumGamesPlayed()) return;
    VexLog::Info(kTag, "Game count: " + std::to_string(gameCount));
    Show();
}

void VexAppRater::Show() {
    if (engine::PlayerPrefs::HasKey(kShownKey)) return;
    VexCanvas* canvas = VexCanvas::Instance();
    // Marked only once the player really saw it, so a start without the canvas asks again.
    if (!canvas || !canvas->ActivateRateUs()) {
        VexLog::Error(kTag, "No rate panel to show");
        return;
    }
    engine::PlayerPrefs::SetInt(kShownKey, 1);
}

// Neither reads nor writes the stored key, so Show can still prompt afterwards.
void VexAppRater::ForceShow() {
    VexCanvas* canvas = VexCanvas::Instance();
    if (!canvas || !canvas->ActivateRateUs()) VexLog::Error(kTag, "No rate panel to show");
}
