#pragma once
// The player's archer: turns its upper body against the drag while the pointer is held and
// shoots the arrow on the bow on release, with a speed set by the drag's power. Three arrows;
// the next one is on the bow 0.2 s after a shot.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"

namespace ArrowDuel {

class Arrow;

class PlayerController : public engine::Behaviour, public engine::Singleton<PlayerController> {
  public:
    static constexpr int32_t kArrows = 3;
    static constexpr float kReloadSeconds = 0.2f;

    // Set by the scene.
    engine::ObjectRef<engine::SceneObject> upperBody;   // turns with the aim, holds the bow
    engine::ObjectRef<engine::SceneObject> arrowHolder; // where a new arrow sits on the bow
    engine::Template arrowTemplate;

    engine::ObjectRef<Arrow> currentArrow; // on the bow, or none
    engine::Vec2 startPosition;            // screen pixels of the last press
    float maxForce = 25;                   // arrow speed at full power, units per second
    int32_t shootCount = 0;                // arrows shot so far

    void Awake() override;
    void Start() override;
    void Update() override;

    void handleMouseDown(engine::Vec2 position);
    void handleShoot(float power);
    void shoot(float power);
    // Puts a new arrow from the template on the bow.
    void reload();
};

} // namespace ArrowDuel
