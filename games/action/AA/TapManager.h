#pragma once
// Fires a ball at each new press: holding fires once, and the next shot needs the pointer
// released for more than `secondThreshold` seconds first.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"

namespace AA {

class TapManager : public engine::Behaviour, public engine::Singleton<TapManager> {
  public:
    float secondThreshold = 0.05f;

    void Start() override;
    int Shots() const { return _shots; }

  private:
    engine::Routine Watch();
    float _timer = 0;
    int _shots = 0;
};

} // namespace AA
