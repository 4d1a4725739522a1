#pragma once
// The reset timer after a fail: its count-down ends by clearing the disc and the queue and
// starting the same level again.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"

namespace AA {

class TryAgainPanel : public engine::Behaviour, public engine::Singleton<TryAgainPanel> {
  public:
    void Awake() override;
    engine::Routine StartCountDown(float duration);
    void Close();
};

} // namespace AA
