#pragma once
// An early grow-and-fall line: holding the pointer grows a straight line upward from the
// shape's first point at 2 units per second; on release the line falls onto the shape, bend by
// bend, and its tip comes to rest on the segment it reaches. Nothing is won or lost.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/render/LineRenderer.h"

namespace DrawIn {

// How a grown length lies along a shape's segments of `lengths`.
struct Split {
    std::vector<float> joints;    // lengths at which whole segments end, in order
    float tip = 0;                // the grown length
    int32_t completedSegment = 0; // whole segments; the tip lies on the next one
    float lastSegmentLength = 0;  // the part past the last joint
};
Split SplitLength(const std::vector<float>& lengths, float grown);

// Where the tip comes to rest: on its segment at the part past the last joint; past the last
// segment, further along that segment's direction. `points` are the shape's points.
engine::Vec3 TipPoint(const std::vector<engine::Vec3>& points, const Split& split);

class LineController : public engine::Behaviour {
  public:
    static constexpr float kGrowSpeed = 2;  // units per second while held
    static constexpr float kFallSpeed = 10; // units per second of each move of the fall

    // Set per scene.
    engine::ObjectRef<engine::LineRenderer> growingLine, shape;

    std::vector<float> _lengths;
    std::vector<engine::Vec3> Points; // the shape's points from its first one
    float _lastSegmentLength = 0, _completedSegmentLength = 0;
    int32_t _completedSegment = 0;

    void Update() override;
    bool Falling() const { return _falling; }

  private:
    void Begin();
    void Grow();
    void Release();
    engine::Routine Fall(Split split);

    bool _pressed = false; // the press under way started a line
    bool _falling = false;
};

} // namespace DrawIn
