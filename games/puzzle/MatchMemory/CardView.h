#pragma once
// The card's look around its picture: a white face that shows exactly while the picture does,
// and the card back otherwise. Only one of the two is drawn at a time.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/render/SpriteRenderer.h"

namespace MatchMemory {

class CardView : public engine::Behaviour {
  public:
    engine::ObjectRef<engine::SpriteRenderer> picture;
    engine::ObjectRef<engine::SpriteRenderer> face;
    engine::ObjectRef<engine::SpriteRenderer> back;

    void Start() override { LateUpdate(); }
    void LateUpdate() override;
};

} // namespace MatchMemory
