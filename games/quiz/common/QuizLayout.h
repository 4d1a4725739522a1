#pragma once
// Keeps a quiz's play area under the shell's menu bar: the element is stretched over its canvas
// with the bar's share of the screen left free at the top, on any screen shape.
#include "engine/core/Component.h"

namespace quiz {

class BelowMenuBar : public engine::Behaviour {
  public:
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Apply();
};

} // namespace quiz
