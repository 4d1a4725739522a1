#pragma once
// The card's look around its picture: a white face plate that shows exactly while the picture
// does, drawn over the card back, so a face-down card shows its back and a face-up card its
// picture on white.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/render/SpriteRenderer.h"

namespace MatchMemory {

class CardView : public engine::Behaviour {
  public:
    engine::ObjectRef<engine::SpriteRenderer> picture;
    engine::ObjectRef<engine::SpriteRenderer> plate;

    void Start() override { LateUpdate(); }
    void LateUpdate() override;
};

} // namespace MatchMemory
