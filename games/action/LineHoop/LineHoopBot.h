#pragma once
// Plays the line dunk through scripted input: for every ball that rises it asks the planner
// for a line that deflects it into a basket (with the lines already drawn left in place) and
// draws that line ahead of the ball with a quick stroke. A ball the drawn lines already send
// in gets no line.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "games/action/LineHoop/DunkPlanner.h"

namespace LineHoop {

class Ball;

class LineHoopBot : public engine::Behaviour {
  public:
    int strokeFrames = 4; // moves from the press to the release

    void Start() override;
    int Strokes() const { return _strokes; }

    // The planner's limits for a line drawn now with a stroke of `strokeFrames` moves.
    static PlanLimits LimitsFor(int strokeFrames);

  private:
    engine::Routine Play();
    std::optional<Deflector> PlanFor(const Ball& ball) const;

    std::vector<engine::ObjectRef<Ball>> _handled;
    int _strokes = 0;
};

// The drawn lines as the balls meet them (world points).
std::vector<Polyline> DrawnLines();
// The baskets' centres.
std::vector<engine::Vec2> BasketCentres();

} // namespace LineHoop
