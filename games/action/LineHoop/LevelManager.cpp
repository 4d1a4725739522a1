/*
 * Runs an attempt from basket placement through throws to a reset. Start picks a level type and
 * places the baskets before it starts GenerateBall, because each throw's speed comes from the
 * height of a basket already in the list. ResetLevel is the static way in for a failing ball; its
 * routine clears balls and lines, waits, then starts a new GenerateBall with the same type and
 * baskets. The _resetting flag spans that whole time.
 */
#include "games/action/LineHoop/LevelManager.h"

#include "engine/core/EngineState.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "games/action/LineHoop/Ball.h"
#include "games/action/LineHoop/LineDrawer.h"
#include "games/action/LineHoop/NetTrigger.h"
#include "shell/GameManager.h"

namespace LineHoop {

namespace {

// Kept per engine: a new engine starts as a fresh process would.
struct LevelState {
    LevelType active;
};

float Sign() {
    return engine::Random::Range(0, 2) == 0 ? -1.f : 1.f;
}

} // namespace

const std::vector<LevelType>& LevelManager::_LevelTypes() {
    static const std::vector<LevelType> types = {
        {1, 1, false},
        {2, 1, false},
        {1, 1, true},
        {2, 2, true},
    };
    return types;
}

LevelType& LevelManager::ActiveType() {
    return engine::EngineState<LevelState>().active;
}

void LevelManager::Awake() {
    ClaimInstance(*this, false);
}

void LevelManager::Start() {
    // Only the manager holding the instance builds a level; another would add a second set of
    // baskets and balls.
    if (Instance() != this) return;
    const auto& types = _LevelTypes();
    ActiveType() = types[engine::Random::Range(0, static_cast<int>(types.size()))];
    GenerateBasket();
    _generator = StartRoutine(GenerateBall());
}

void LevelManager::GenerateBasket() {
    if (!basketTemplate) return;
    const LevelType& type = ActiveType();
    float s = Sign();
    for (int i = 0; i < type.BasketCount; ++i) {
        // Flipped before each use, so two edge baskets land on opposite sides: with s starting at
        // 1, the first x lies in -14 to -10, the second in 10 to 14.
        s = -s;
        const float x = type.EdgeBasket ? engine::Random::Range(10.f, 14.f) * s
                                        : engine::Random::Range(-5.f, 5.f);
        const float y = static_cast<float>(engine::Random::Range(-6, 15));
        engine::SceneObject& basket = engine::Instantiate(basketTemplate, &Owner());
        basket.GetTransform().SetPosition({x, y, 0});
        _baskets.emplace_back(basket);
    }
}

float LevelManager::BasketHeight(int index) const {
    // A bad index gives height 0, so GenerateBall still throws, at ThrowSpeed(0), about 89 units
    // per second.
    if (index < 0 || index >= static_cast<int>(_baskets.size())) return 0;
    const engine::SceneObject* basket = _baskets[index].Get();
    return basket ? basket->GetTransform().Position().y : 0;
}

Ball* LevelManager::ServeBall(float x, float speed) {
    if (!ballTemplate) return nullptr;
    engine::SceneObject& obj = engine::Instantiate(ballTemplate, &Owner());
    obj.GetTransform().SetPosition({x, kServeHeight, kServeDepth});
    Ball* ball = obj.GetComponent<Ball>();
    if (!ball) return nullptr;
    _balls.emplace_back(ball);
    ball->Throw(speed);
    return ball;
}

engine::Routine LevelManager::GenerateBall() {
    const LevelType type = ActiveType();
    float s = Sign();
    int aimed = 0;
    for (int i = 0; i < type.BallCount; ++i) {
        s = -s;
        co_await engine::WaitSeconds{0.5f};
        const float x = type.EdgeBasket ? engine::Random::Range(-6.f, 6.f)
                                        : engine::Random::Range(9.f, 14.f) * s;
        ServeBall(x, ThrowSpeed(BasketHeight(aimed)));
        // Alternates between two baskets (0, 1, 0) and stays on 0 with one, since 1 - 0 - 1 = 0.
        aimed = type.BasketCount - aimed - 1;
        co_await engine::WaitSeconds{engine::Random::Range(0.f, 1.5f)};
    }
}

void LevelManager::ResetLevel() {
    LevelManager* manager = Instance();
    if (!manager || manager->_resetting) return;
    // Set before the routine starts, so a second ball failing in the same step returns above.
    manager->_resetting = true;
    manager->StartRoutine(manager->ResetLevelRoutine());
}

engine::Routine LevelManager::ResetLevelRoutine() {
    _resetting = true;
    ::GameManager::FailCallback(kFailSeconds);
    NetTrigger::DunkedBallCount() = 0;
    LineDrawer::IsDrawing() = false;
    // Stopped before the balls are cleared, otherwise a series still waiting between throws would
    // serve more balls into the failed attempt.
    StopRoutine(_generator);
    _generator = {};
    for (auto& ball : _balls)
        if (Ball* b = ball.Get()) b->Owner().Destroy();
    _balls.clear();
    if (LineHoop::LineDrawer* drawer = LineDrawer.Get()) {
        for (auto& line : drawer->Lines)
            if (engine::SceneObject* l = line.Get()) l->Destroy();
        drawer->Lines.clear();
    }
    co_await engine::WaitSeconds{kFailSeconds};
    _generator = StartRoutine(GenerateBall());
    // Cleared only once the new series is running; until then further ResetLevel calls are
    // ignored.
    _resetting = false;
}

} // namespace LineHoop
