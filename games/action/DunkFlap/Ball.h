#pragma once
// The ball: wraps from one side of the screen to the other, slaps the floor with a small
// effect on a hard bounce, jiggles the net when it touches it and scores when it falls into
// the scoring area under the rim from above (not through the net's side or bottom).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"

namespace DunkFlap {

class Ball : public engine::Behaviour {
  public:
    // The side edges (world x) past which the ball comes back at the other side.
    static constexpr float kWrapX = 3.14f;
    // Seconds before the first wrap to the left, and between a wrap and the next.
    static constexpr float kStartDelay = 0.2f;
    static constexpr float kWrapPause = 0.5f;
    // A floor contact faster than this upward (units per second) shows the slap.
    static constexpr float kSlapSpeed = 3;
    static constexpr float kSlapDrop = 0.5f; // the slap shows this far under the ball's centre
    static constexpr float kSlapTime = 0.1f;

    engine::ObjectRef<engine::SceneObject> pat; // the slap effect

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    bool Ready() const { return _ready; }
    bool InJiggleNet() const { return _fromJiggleNet; }
    engine::Vec3 LastWrap() const { return _posBeforeInvis; }

  private:
    engine::Routine ReadyAfterStart();
    engine::Routine Wrap();
    engine::Routine Slap();

    bool _ready = false;
    engine::Vec3 _posBeforeInvis{};
    bool _fromJiggleNet = false;
};

} // namespace DunkFlap
