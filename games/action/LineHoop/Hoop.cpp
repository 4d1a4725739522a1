#include "games/action/LineHoop/Hoop.h"

namespace LineHoop {

void Hoop::PlayNetAnim() {
    // Off and on again restarts the swish from its first key.
    if (engine::AnimationPlayer* anim = netAnim.Get()) {
        anim->SetEnabled(false);
        anim->SetEnabled(true);
    }
    engine::SceneObject* first = basketParticle0.Get();
    if (first && first->ActiveSelf()) {
        if (engine::SceneObject* second = basketParticle1.Get()) second->SetActive(true);
    } else if (first) {
        first->SetActive(true);
    }
}

} // namespace LineHoop
