#pragma once
// The first-visit hint: gone at once on later visits, and at the first press on the game.
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

namespace AA {

class InitialAnimator : public engine::Behaviour, public engine::Singleton<InitialAnimator> {
  public:
    bool initialState = false;

    void Awake() override;
    void Update() override;
    void Deactive();
};

} // namespace AA
