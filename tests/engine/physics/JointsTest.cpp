#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/Joint2D.h"

namespace physics_test {
namespace {

constexpr float kLength = 1.2f;

// A small bob started 5 degrees to the side of a pivot at the origin.
SceneObject& Bob(PhysicsTest&, bool hinge) {
    float a = 5 * kDeg2Rad;
    Vec2 pos{kLength * std::sin(a), -kLength * std::cos(a)};
    SceneObject& bob = SceneObject::Create("Bob");
    bob.GetTransform().SetPosition(Vec3(pos));
    bob.AddComponent<Rigidbody2D>();
    bob.AddComponent<CircleCollider2D>().SetRadius(0.05f);
    if (hinge) {
        bob.AddComponent<HingeJoint2D>().SetAnchor(-pos); // the pivot, in the bob's space
    } else {
        bob.AddComponent<DistanceJoint2D>().SetConnectedAnchor({0, 0});
    }
    return bob;
}

class PendulumTest : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PendulumTest, PeriodMatchesTheSmallSwingFormula) {
    SceneObject& bob = Bob(*this, GetParam());
    std::vector<double> crossings;
    double lastT = 0;
    float lastX = Pos(bob).x;
    while (engine.GetClock().fixedTime < 12) {
        engine.Step();
        double t = engine.GetClock().fixedTime;
        if (t == lastT) continue;
        float x = Pos(bob).x;
        if ((lastX > 0) != (x > 0)) crossings.push_back(lastT + (t - lastT) * lastX / (lastX - x));
        lastT = t, lastX = x;
        EXPECT_NEAR(Pos(bob).Length(), kLength, 0.01f);
    }
    ASSERT_GE(crossings.size(), 8u);
    double period = 2 * (crossings.back() - crossings.front()) / (crossings.size() - 1);
    double expected = 2 * kPi * std::sqrt(kLength / 9.81);
    EXPECT_NEAR(period, expected, 0.05 * expected);
}

INSTANTIATE_TEST_SUITE_P(DistanceAndHinge, PendulumTest, ::testing::Values(false, true));

TEST_F(PhysicsTest, CuttingTheRopeLetsTheBallFlyOn) {
    SceneObject& bob = Bob(*this, false);
    auto& rope = *bob.GetComponent<DistanceJoint2D>();
    auto& rb = *bob.GetComponent<Rigidbody2D>();
    Seconds(0.55); // about a quarter swing: moving fast at the bottom
    EXPECT_TRUE(rope.IsActive());
    EXPECT_NEAR(rope.Distance(), kLength, 1e-4f);
    Vec2 v = rb.Velocity();
    ASSERT_GT(v.Length(), 0.2f);

    rope.SetEnabled(false);
    EXPECT_FALSE(rope.IsActive());
    Seconds(1);
    EXPECT_GT(Pos(bob).Length(), kLength + 2);
    EXPECT_NEAR(rb.Velocity().x, v.x, 0.05f); // free flight keeps the sideways speed

    // Back on: a new rope of the present length.
    rope.SetAutoConfigureDistance(true);
    rope.SetEnabled(true);
    engine.RunFrames(2);
    EXPECT_TRUE(rope.IsActive());
    EXPECT_GT(rope.Distance(), kLength + 2);
}

TEST_F(PhysicsTest, JointFollowsItsBodyBeingRemovedAndAdded) {
    SceneObject& bob = Bob(*this, true);
    engine.RunFrames(2);
    auto& hinge = *bob.GetComponent<HingeJoint2D>();
    EXPECT_TRUE(hinge.IsActive());
    bob.GetComponent<Rigidbody2D>()->SetEnabled(false);
    EXPECT_FALSE(hinge.IsActive());
    bob.GetComponent<Rigidbody2D>()->SetEnabled(true);
    engine.RunFrames(2);
    EXPECT_TRUE(hinge.IsActive());
}

TEST_F(PhysicsTest, HingeLimitsAndMotor) {
    // A bar pinned at its left end, let fall from level: the limit stops it 30 degrees down.
    SceneObject& bar = Make("Bar", {1, 0});
    bar.AddComponent<Rigidbody2D>();
    bar.AddComponent<BoxCollider2D>().SetSize({2, 0.2f});
    auto& hinge = bar.AddComponent<HingeJoint2D>();
    hinge.SetAnchor({-1, 0});
    hinge.SetLimits(true, -30, 30);
    Seconds(2);
    EXPECT_NEAR(hinge.JointAngle(), -30, 2);
    EXPECT_NEAR(bar.GetComponent<Rigidbody2D>()->Rotation(), -30, 2);

    // A motor turns it back up at 45 degrees a second, against gravity.
    hinge.SetLimits(false);
    hinge.SetMotor(true, 45, 1000);
    Seconds(1);
    EXPECT_NEAR(bar.GetComponent<Rigidbody2D>()->AngularVelocity(), 45, 1);
    EXPECT_NEAR(hinge.JointAngle(), 15, 4); // measured from level still
    EXPECT_NEAR(bar.GetComponent<Rigidbody2D>()->Rotation(), 15, 4);
}

} // namespace
} // namespace physics_test
