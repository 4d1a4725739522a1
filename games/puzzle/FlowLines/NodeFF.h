#pragma once
// A cell or a dot of the grid. Its pointer area reports presses, entries and releases, which
// start, extend, cut or resume lines through the tracer. Dots pulse when a line starts at them
// and take no press while they pulse.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/render/Curve.h"
#include "engine/render/SpriteRenderer.h"
#include "games/puzzle/FlowLines/NodeColor.h"

namespace FlowLines {

class NodeFF : public engine::Behaviour {
  public:
    // Set per node by the scene.
    engine::ObjectRef<NodeFF> peerNode; // the other dot of a pair; empty for a plain cell
    bool activeNode = false;            // a dot
    NodeColor activeNodeColor = NodeColor::BLUE;
    engine::Curve curve; // shapes the focus pulse over [0, 1]
    bool focusAnimationState = false;
    int32_t rowCount = 0;
    int32_t columnCount = 0;
    // Taken at the first start: the third child's and the first child's drawers.
    engine::ObjectRef<engine::SpriteRenderer> nodeRenderer;
    engine::ObjectRef<engine::SpriteRenderer> littleMarkRenderer;
    // Line membership.
    bool onRoute = false;
    int32_t routeIndex = 0;

    // Seconds of one of the pulse's four scale steps.
    static constexpr float kFocusStepSeconds = 0.175f;

    bool IsEndpoint() const { return peerNode.IsSet(); }

    void Start() override;
    void LateUpdate() override;
    void OnAreaPointerDown() override;
    void OnAreaPointerEnter() override;
    void OnAreaPointerUp() override;

    // The pulse of a dot: four scale steps, then presses are taken again.
    void StartFocus();
    engine::Routine NodeOnFocus();
    engine::Routine NodeOnFocusAnimation(float currentScale, float targetScale, int32_t order);

  private:
    void TakeRenderers();
    engine::RoutineHandle _focus;
};

} // namespace FlowLines
