/*
 * Moves itself to the lander before emitting, plays only once, and skips the step of each
 * reference that is unset.
 */
#include "games/action/Mars/CrashEffect.h"

namespace Mars {

void CrashEffect::Play() {
    if (_played) return;
    _played = true;
    if (auto* from = lander.Get()) GetTransform().SetPosition(from->GetTransform().Position());
    if (auto* e = sparks.Get()) e->Emit(sparkCount);
    if (auto* e = dust.Get()) e->Emit(dustCount);
    if (auto* hidden = look.Get()) hidden->SetActive(false);
}

} // namespace Mars
