/*
 * Checks how rigid bodies move and how they stay in step with the transforms of their scene
 * objects. Each test builds a few objects, changes a body or transform, lets simulated time pass
 * and compares the pose with simple arithmetic. Tolerances allow for motion being computed in
 * discrete steps. The last test adds and removes a body while the scene runs, using a script that
 * reacts to a trigger.
 */
#include "PhysicsFixture.h"
#include "engine/core/Time.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, KinematicBodyHoldsUntilSwitchedToDynamic) {
    SceneObject& ball = Ball({0, 5});
    auto& rb = *ball.GetComponent<Rigidbody2D>();
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    Seconds(1);
    EXPECT_EQ(Pos(ball), Vec2(0, 5)); // gravity does not act on it

    rb.SetVelocity({1, 0});
    Seconds(1);
    // A kinematic body still follows its set velocity: 1 unit per second for 1 second. Its height
    // stays put, as gravity is ignored.
    EXPECT_NEAR(Pos(ball).x, 1, 0.03f);
    EXPECT_FLOAT_EQ(Pos(ball).y, 5);

    rb.SetBodyType(RigidbodyType2D::Dynamic);
    float x0 = Pos(ball).x;
    Seconds(0.5);
    EXPECT_LT(Pos(ball).y, 5 - 0.9f); // about g t^2 / 2 = 1.2
    // Changing the type keeps the velocity set earlier, so the ball goes on sideways while it
    // falls.
    EXPECT_NEAR(rb.Velocity().x, 1, 1e-3f);
    EXPECT_NEAR(Pos(ball).x - x0, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, ImpulseTorqueGravityScaleAndDrag) {
    SceneObject& a = Ball({0, 0});
    auto& rb = *a.GetComponent<Rigidbody2D>();
    rb.SetGravityScale(0);
    rb.SetMass(2);
    engine.Step();
    EXPECT_FLOAT_EQ(rb.Mass(), 2);
    rb.AddForce({4, 0}, ForceMode2D::Impulse);
    // An impulse changes the velocity at once, without a step: 4 / 2 = 2.
    EXPECT_NEAR(rb.Velocity().x, 2, 1e-5f); // J / m

    rb.SetVelocity({});
    rb.SetAngularVelocity(90);
    rb.SetAngularDrag(0);
    Seconds(1);
    EXPECT_NEAR(rb.AngularVelocity(), 90, 1e-3f);
    // Angles are in degrees: 90 per second for 1 second, with drag at zero so that the speed
    // holds. The transform must show the same turn.
    EXPECT_NEAR(rb.Rotation(), 90, 1.5f);
    EXPECT_NEAR(a.GetTransform().EulerAngles().z, 90, 1.5f);

    // Half gravity: half the fall.
    SceneObject& b = Ball({10, 0});
    b.GetComponent<Rigidbody2D>()->SetGravityScale(0.5f);
    SceneObject& c = Ball({20, 0});
    Seconds(1);
    // Both balls start at height 0 and fall for the same time, so the quotient of their heights is
    // the quotient of their gravity scales.
    EXPECT_NEAR(Pos(b).y / Pos(c).y, 0.5f, 0.01f);

    // Drag slows a body that nothing pushes.
    auto& d = *b.GetComponent<Rigidbody2D>();
    d.SetGravityScale(0);
    d.SetVelocity({5, 0});
    d.SetDrag(2);
    Seconds(1);
    // With a drag of 2, about 5 * e^-2 = 0.7 is left after one second, which lies between the two
    // bounds.
    EXPECT_LT(d.Velocity().x, 1.0f);
    EXPECT_GT(d.Velocity().x, 0.3f);
}

TEST_F(PhysicsTest, MovePositionArrivesAndKeepsTheVelocity) {
    SceneObject& k = Ball({0, 0});
    auto& rb = *k.GetComponent<Rigidbody2D>();
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    engine.Step();
    rb.MovePosition({2, 1}); // farther than Box2D lets a body travel in one step
    EXPECT_EQ(rb.Velocity(), Vec2());
    engine.RunFrames(2);
    EXPECT_NEAR(Pos(k).x, 2, 1e-4f);
    EXPECT_NEAR(Pos(k).y, 1, 1e-4f);
    // The move must not leave a velocity behind, or the body would drift on during the following
    // half second.
    EXPECT_EQ(rb.Velocity(), Vec2());
    Seconds(0.5);
    EXPECT_NEAR(Pos(k).x, 2, 1e-4f);
}

TEST_F(PhysicsTest, SettingTheTransformTeleportsAndParentingKeepsTheWorldPose) {
    SceneObject& ball = Ball({0, 0});
    auto& rb = *ball.GetComponent<Rigidbody2D>();
    rb.SetGravityScale(0);
    rb.SetVelocity({1, 0});
    Seconds(1);
    ball.GetTransform().SetPosition({5, 5, 3});
    engine.RunFrames(2); // at least one fixed step
    // The ball keeps moving at 1 unit per second after the teleport, so the tolerance covers the
    // two frames run since.
    EXPECT_NEAR(rb.Position().x, 5, 0.05f);
    EXPECT_FLOAT_EQ(ball.GetTransform().Position().z, 3); // depth is left alone
    EXPECT_NEAR(rb.Velocity().x, 1, 1e-5f);

    SceneObject& holder = Make("Holder", {2, 0});
    // Offset and rotation make local and world coordinates differ, so keeping the old local pose
    // would show up as a jump.
    holder.GetTransform().SetLocalEulerAngles({0, 0, 30});
    Vec2 before = Pos(ball);
    ball.GetTransform().SetParent(&holder.GetTransform());
    EXPECT_NEAR(Pos(ball).x, before.x, 1e-4f);
    // Stopped so that any later change in height can only come from the re-parenting.
    rb.SetVelocity({});
    float y = Pos(ball).y;
    Seconds(0.5);
    EXPECT_NEAR(Pos(ball).y, y, 1e-4f); // no jump from the re-parenting
}

// An arrow: a trigger area that gets a body to fly, hits, loses its body and sticks.
struct Arrow : Behaviour {
    ObjectRef<SceneObject> stuckTo;
    void OnTriggerEnter2D(Collider2D& other) override {
        // Only the first hit counts; later contacts must not move the arrow to another parent.
        if (stuckTo) return;
        stuckTo = &other.Owner();
        // Runs inside the trigger callback, so the body is removed while its own contact is being
        // reported.
        Owner().RemoveComponent(*Owner().GetComponent<Rigidbody2D>());
        GetTransform().SetParent(&other.Owner().GetTransform());
    }
};

TEST_F(PhysicsTest, BodyAddedAndRemovedAtRunTime) {
    SceneObject& target = Make("Target", {5, 0});
    target.AddComponent<BoxCollider2D>().SetSize({1, 3});
    SceneObject& arrow = Make("Arrow", {0, 0});
    arrow.AddComponent<BoxCollider2D>().SetSize({0.6f, 0.1f});
    arrow.GetComponent<BoxCollider2D>()->SetTrigger(true);
    auto& script = arrow.AddComponent<Arrow>();
    Seconds(0.5);
    EXPECT_EQ(arrow.GetComponent<BoxCollider2D>()->AttachedRigidbody(), nullptr);

    auto& rb = arrow.AddComponent<Rigidbody2D>();
    // The existing collider joins the new body at once, without waiting for a step.
    EXPECT_EQ(arrow.GetComponent<BoxCollider2D>()->AttachedRigidbody(), &rb);
    rb.SetGravityScale(0);
    rb.SetVelocity({10, 0});
    Seconds(1);
    ASSERT_TRUE(script.stuckTo);
    EXPECT_EQ(arrow.GetComponent<Rigidbody2D>(), nullptr);
    EXPECT_EQ(arrow.Parent(), &target);
    // The target's left edge is at 5 - 0.5 = 4.5 and the arrow reaches 0.3 ahead of its centre, so
    // contact begins at 4.2. The tolerance covers the travel at 10 units per second before the hit
    // is handled.
    EXPECT_NEAR(Pos(arrow).x, 4.2f, 0.25f);

    // It rides along with the target now, and its shape follows as a static one.
    Vec2 offset = Pos(arrow) - Pos(target);
    target.GetTransform().SetPosition({5, 3, 0});
    Seconds(0.2);
    EXPECT_NEAR((Pos(arrow) - Pos(target)).x, offset.x, 1e-4f);
    // The point lies 0.2 behind the arrow's centre, within its half length of 0.3 but left of the
    // target, so only the arrow's collider can be found there.
    EXPECT_EQ(Physics2D::OverlapPoint(Pos(arrow) - Vec2{0.2f, 0}),
              arrow.GetComponent<BoxCollider2D>());
}

} // namespace
} // namespace physics_test
