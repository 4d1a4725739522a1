#pragma once
// The line dunk's level: the level type drawn at each scene load, the baskets placed once, the
// balls served and thrown, and the reset after a failed attempt (same baskets, new balls).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "games/action/LineHoop/DunkPlanner.h"

namespace LineHoop {

class Ball;
class LineDrawer;

struct LevelType {
    int32_t BallCount = 1;
    int32_t BasketCount = 1;
    // Baskets near the sides and balls near the middle (else baskets in the middle).
    bool EdgeBasket = false;
};

class LevelManager : public engine::Behaviour, public engine::Singleton<LevelManager> {
  public:
    // The level types, drawn from uniformly at each load.
    static const std::vector<LevelType>& _LevelTypes();
    // The level type of this scene load.
    static LevelType& ActiveType();
    static LevelManager* _Instance() { return Instance(); }

    static constexpr float kServeHeight = -35; // balls start far below the baskets
    static constexpr float kServeDepth = 2;
    static constexpr float kFailSeconds = 0.5f;

    // Set by the scene.
    engine::ObjectRef<LineHoop::LineDrawer> LineDrawer;
    engine::Template ballTemplate, basketTemplate;
    Court court; // the physical values the templates are built with, for the bot

    std::vector<engine::ObjectRef<Ball>> _balls;
    std::vector<engine::ObjectRef<engine::SceneObject>> _baskets;
    engine::RoutineHandle _generator;

    void Awake() override;
    void Start() override;

    void GenerateBasket();
    engine::Routine GenerateBall();
    // Fails the attempt once, however many balls fail together.
    static void ResetLevel();
    engine::Routine ResetLevelRoutine();

    // One ball from the template at height kServeHeight and `x`, thrown up at `speed`.
    Ball* ServeBall(float x, float speed);
    // The height of basket `index` (0 without baskets).
    float BasketHeight(int index) const;
    bool Resetting() const { return _resetting; }

  private:
    bool _resetting = false;
};

} // namespace LineHoop
