#pragma once
// One ball: it waits in the queue, flies straight up when fired, and is pinned to the disc when
// it comes within the pinning distance. A pinned ball touched by a newly arriving one ends the
// attempt.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TextMesh.h"

namespace AA {

inline constexpr const char* kSmallBallTag = "SmallBall";

class SmallBallActionManager : public engine::Behaviour {
  public:
    engine::ObjectRef<engine::Rigidbody2D> body;
    engine::ObjectRef<engine::LineRenderer> pinLine;
    engine::ObjectRef<engine::TextMesh> text;
    float moveSpeed = 1;
    // The ball's radius, for the touch at the moment of pinning (the trigger's radius).
    float radius = 0.2f;
    bool joined = false;
    // The queue's step forward under way, and where it ends.
    bool stepping = false;
    engine::Vec3 stepTarget;

    void Start() override;
    void SetText(int32_t number);
    engine::Routine StartToMoveUp();
    void Joined();
    void UpdatePinLine();
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    bool Flying() const { return _flying; }

  private:
    engine::Routine RedrawPin();
    bool _flying = false;
};

} // namespace AA
