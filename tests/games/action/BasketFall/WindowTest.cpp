// In the game's own physics: from every starting angle, for every basket place, some frames
// in a row of the swing cut the ball into the basket. The swing is recorded once per angle;
// each cut then flies from the recorded state of its frame.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "games/action/BasketFall/Ball.h"
#include "games/action/BasketFall/BasketFallScene.h"
#include "games/action/BasketFall/Hoop.h"
#include "games/action/BasketFall/Rope.h"
#include "games/support/GameScene.h"

namespace BasketFall::test {
namespace {

using engine::Vec2;

struct Recorded {
    Vec2 position, velocity;
    float rotation, spin;
};

class WindowTest : public ::testing::TestWithParam<float> {
  protected:
    WindowTest() {
        stage = BuildStage(); // the stage alone: no manager, so nothing is passed or failed
        engine->Step();
    }

    // One and a half swings from the start, a frame at a time.
    std::vector<Recorded> RecordSwing(float angle) {
        stage.ball->Hang(angle);
        std::vector<Recorded> out;
        for (int i = 0; i < 140; ++i) {
            engine->Step();
            const engine::Rigidbody2D& b = Body();
            out.push_back({b.Position(), b.Velocity(), b.Rotation(), b.AngularVelocity()});
        }
        return out;
    }

    // Cuts at a recorded frame: true when the ball lands in the basket.
    bool CutAt(float angle, const Recorded& at) {
        stage.ball->Hang(angle);
        engine->Step();
        engine::Rigidbody2D& b = Body();
        b.SetPosition(at.position);
        b.SetRotation(at.rotation);
        b.SetVelocity(at.velocity);
        b.SetAngularVelocity(at.spin);
        stage.ball->Dive();
        for (int i = 0; i < 60 * 4; ++i) {
            engine->Step();
            if (stage.ball->Scored()) return true;
            // Under the net's bottom and not in: a miss (the floor is further down).
            if (b.Position().y < kRingY - 0.9f || stage.ball->Fell()) return false;
        }
        return false;
    }

    engine::Rigidbody2D& Body() { return *stage.ball->rb; }

    gametest::GameScene play{kSceneName, nullptr};
    engine::Engine* engine = play.engine.get();
    Stage stage;
};

TEST_P(WindowTest, EveryBasketPlaceHasAWindowOfCutFrames) {
    const float angle = GetParam();
    const std::vector<Recorded> swing = RecordSwing(angle);
    for (float x : Hoop::kPositions) {
        stage.hoop->GetTransform().SetPosition({x, kRingY, 0});
        // The longest run of frames in a row that land in.
        int best = 0, run = 0;
        std::ostringstream frames;
        for (size_t k = 0; k < swing.size(); ++k) {
            // Only frames whose plain flight comes down within a unit of the ring can land.
            const Recorded& r = swing[k];
            const float g = 9.81f * Ball::kFlightGravityScale;
            const float a = 0.5f * g, bq = -r.velocity.y, c = kRingY - r.position.y;
            const float t = (-bq + std::sqrt(bq * bq - 4 * a * c)) / (2 * a);
            const bool near = std::abs(r.position.x + r.velocity.x * t - x) < 1;
            const bool in = near && CutAt(angle, r);
            if (in) frames << k << ' ';
            run = in ? run + 1 : 0;
            best = std::max(best, run);
        }
        // Three frames in a row at least (50 ms): a window a player can hit, not a lucky frame.
        EXPECT_GE(best, 3) << "angle " << angle << ", basket at " << x
                           << "; frames in: " << frames.str();
    }
}

INSTANTIATE_TEST_SUITE_P(StartAngles, WindowTest, ::testing::ValuesIn(Ball::kStartAngles));

} // namespace
} // namespace BasketFall::test
