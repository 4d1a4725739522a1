#pragma once
// The queue of waiting balls under the disc: five at the start of an attempt, the front one
// fired at each tap, the others stepping up, and one new ball added behind them per shot until
// the level has handed out its number of balls.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"

namespace AA {

class SmallBallActionManager;

inline constexpr int32_t kQueueStart = 5;
inline constexpr float kQueueStep = 0.6f;

class QueueManager : public engine::Behaviour, public engine::Singleton<QueueManager> {
  public:
    std::vector<engine::ObjectRef<SmallBallActionManager>> smallBalls;
    engine::Template ballTemplate;
    // The template's own position: the front slot of the queue.
    engine::Vec3 ballTemplatePosition;
    int32_t totalCount = 0;

    void Start() override;
    void InitialArrangement();
    void TapInvoked();
    void OneAhead();

  private:
    SmallBallActionManager* MakeBall(engine::Vec3 at, int32_t number);
};

} // namespace AA
