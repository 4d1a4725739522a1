#pragma once
// The first-visit hint: a hand that drags along the first line of the grid, shown on the
// scene's first visit until the first press on the game.
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

namespace FlowLines {

class InitialAnimatorv2 : public engine::Behaviour, public engine::Singleton<InitialAnimatorv2> {
  public:
    bool initialState = false; // the hint has hidden itself

    void Awake() override;
    void Update() override;
    void Deactive();
};

} // namespace FlowLines
