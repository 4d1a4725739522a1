#pragma once
// Paints its object's mesh when it first starts: the colour goes to the shared material, so
// every mesh using that material changes with it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class SetColor : public engine::Behaviour {
  public:
    engine::Color color = engine::Color::White();

    void Start() override;
};
