#include "games/action/LineHoop/Ball.h"

#include "games/action/LineHoop/LevelManager.h"

namespace LineHoop {

using engine::Vec2;

void Ball::Throw(float speed) {
    if (engine::Rigidbody2D* body = BallBody.Get()) body->SetVelocity({0, speed});
}

Vec2 Ball::Position() const {
    // The transform: set at the serve, and written back by the body after every step.
    return GetTransform().Position().xy();
}

void Ball::Start() {
    if (positionStack.empty()) positionStack.push_back(Position());
}

void Ball::FixedUpdate() {
    const Vec2 now = Position();
    if (!positionStack.empty() && Vec2::Distance(positionStack.front(), now) > kRestDistance)
        positionStack.clear();
    positionStack.push_back(now);
    if (positionStack.size() > kRestSteps || now.y < kLostHeight) LevelManager::ResetLevel();
}

} // namespace LineHoop
