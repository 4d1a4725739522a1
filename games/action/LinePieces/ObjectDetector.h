#pragma once
// Hands every 3D body staying inside its trigger area to a listener, once per physics step.
#include <functional>

#include "engine/core/Component.h"
#include "engine/physics/BoxTrigger3D.h"

class ObjectDetector : public engine::Behaviour {
  public:
    std::function<void(engine::Collider3D&)> onTriggerStay;
    std::function<void(engine::Collider3D&)> onCollisionstay; // kept for scenes; never called

    void OnTriggerStay(engine::Collider3D& other) override {
        if (onTriggerStay) onTriggerStay(other);
    }
};
