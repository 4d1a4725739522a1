/*
 * Falling, sleeping, teleported and kinematic 2D bodies run through a headless engine, and the
 * collision and trigger reports that reach their Recorders are checked, often on both sides of a
 * pair. A scene is built first, run for some simulated time with Seconds or RunFrames, and then
 * its logs are read. Collision entries start with "enter", "stay" or "exit", and trigger entries
 * put a t in front. Two tests change the world from inside a handler through onEvent, so objects
 * go inactive or are destroyed while reports are being delivered.
 */
#include <stdexcept>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, BallFallingOnFloorEntersOnceAndRests) {
    SceneObject& floor = Floor(0);
    auto& floorLog = floor.AddComponent<Recorder>();
    SceneObject& ball = Ball({0, 3});
    Seconds(4);

    auto& log = *ball.GetComponent<Recorder>();
    EXPECT_EQ(log.Count("enter:Floor"), 1);
    EXPECT_EQ(log.Count("exit:Floor"), 0);
    EXPECT_EQ(floorLog.Count("enter:Ball"), 1);
    EXPECT_EQ(floorLog.Count("exit:Ball"), 0);
    EXPECT_GT(log.Count("stay:Floor"), 0);
    // The floor's top is at y = 0 and the radius is 0.5, so the centre comes to rest at 0.5, give
    // or take what the solver leaves.
    EXPECT_NEAR(Pos(ball).y, 0.5f, 0.02f);
    EXPECT_NEAR(ball.GetComponent<Rigidbody2D>()->Velocity().Length(), 0, 1e-3f);
    EXPECT_TRUE(ball.GetComponent<Rigidbody2D>()->IsSleeping());
    // The ball's normal points from the floor up into the ball.
    ASSERT_EQ(log.enterNormals.size(), 1u);
    EXPECT_NEAR(log.enterNormals[0].y, 1, 1e-3f);
    ASSERT_EQ(floorLog.enterNormals.size(), 1u);
    // The floor gets the same contact with the normal turned round, pointing from the ball down
    // into the floor.
    EXPECT_NEAR(floorLog.enterNormals[0].y, -1, 1e-3f);
    EXPECT_EQ(log.enters[0].Tag(), "Floor");
    // The floor has a collider but no Rigidbody2D, so the ball's report carries a null rigidbody.
    EXPECT_EQ(log.enters[0].rigidbody, nullptr);
}

TEST_F(PhysicsTest, StaysStopWhileTheBodySleeps) {
    Floor(0);
    SceneObject& ball = Ball({0, 0.5f});
    Seconds(3);
    auto& log = *ball.GetComponent<Recorder>();
    // The comparison below only means something if the body is asleep by now, as a waking contact
    // would go on adding stays.
    ASSERT_TRUE(ball.GetComponent<Rigidbody2D>()->IsSleeping());
    size_t before = log.log.size();
    Seconds(1);
    EXPECT_EQ(log.log.size(), before);
}

TEST_F(PhysicsTest, RelativeVelocityIsReadAfterTheBounce) {
    Floor(0);
    SceneObject& ball = Ball({0, 3});
    ball.GetComponent<CircleCollider2D>()->SetBounciness(0.8f);
    // The ball drops 2.5 units before it touches, which takes about 0.7 s, and the next landing
    // would come at about 1.9 s. At 1.2 s only the first bounce has happened.
    Seconds(1.2);
    auto& log = *ball.GetComponent<Recorder>();
    ASSERT_FALSE(log.enters.empty());
    // Falling at about 7 units/s; the report comes after the contact pushed it back up.
    EXPECT_GT(log.enters[0].relativeVelocity.y, 3);
}

TEST_F(PhysicsTest, TriggerReportsEnterThenStaysThenExit) {
    SceneObject& zone = Make("Zone", {0, 0});
    zone.AddComponent<BoxCollider2D>().SetSize({4, 1});
    zone.GetComponent<BoxCollider2D>()->SetTrigger(true);
    auto& zoneLog = zone.AddComponent<Recorder>();
    // The zone spans y from -0.5 to 0.5. With radius 0.25 the ball touches it from a centre height
    // of 0.75 down to -0.75, and two seconds of falling carry it far past that.
    SceneObject& ball = Ball({0, 2}, 0.25f);
    Seconds(2);

    auto& log = *ball.GetComponent<Recorder>();
    EXPECT_EQ(log.Folded(), (std::vector<std::string>{"tenter:Zone", "tstay:Zone", "texit:Zone"}));
    EXPECT_EQ(zoneLog.Folded(),
              (std::vector<std::string>{"tenter:Ball", "tstay:Ball", "texit:Ball"}));
    EXPECT_GE(log.Count("tstay:Zone"), 2);
    EXPECT_EQ(log.Count("tenter:Zone"), 1);
    EXPECT_LT(Pos(ball).y, -1); // a trigger holds nothing up
}

TEST_F(PhysicsTest, TeleportedBodyEntersTriggerAtTheNextStep) {
    SceneObject& zone = Make("Zone", {0, 0});
    zone.AddComponent<BoxCollider2D>().SetTrigger(true);
    SceneObject& ball = Ball({10, 0}, 0.25f);
    // Without gravity the ball stays at x = 10 until it is teleported, so the log must still be
    // empty half a second later.
    ball.GetComponent<Rigidbody2D>()->SetGravityScale(0);
    Seconds(0.5);
    auto& log = *ball.GetComponent<Recorder>();
    EXPECT_TRUE(log.log.empty());

    ball.GetTransform().SetPosition({0, 0, 0});
    // Two frames are run because a single frame may contain no fixed step, and reports come from
    // fixed steps.
    engine.RunFrames(2);
    EXPECT_EQ(log.Count("tenter:Zone"), 1);
    EXPECT_NEAR(Pos(ball).x, 0, 1e-5f);

    ball.GetTransform().SetPosition({-10, 0, 0});
    engine.RunFrames(2);
    EXPECT_EQ(log.Count("texit:Zone"), 1);
}

// The zone has no rigidbody and the ball is asleep, so neither moves through simulation. Setting
// the zone's transform alone has to bring about the enter.
TEST_F(PhysicsTest, StaticTriggerMovedOntoASleepingBodyReports) {
    Floor(0);
    SceneObject& ball = Ball({0, 0.5f});
    Seconds(2);
    ASSERT_TRUE(ball.GetComponent<Rigidbody2D>()->IsSleeping());
    SceneObject& zone = Make("Zone", {10, 0.5f});
    zone.AddComponent<CircleCollider2D>().SetTrigger(true);
    auto& zoneLog = zone.AddComponent<Recorder>();
    // These frames put the zone into the world away from the ball first, so that the later enter
    // comes from the move and not from its creation.
    engine.RunFrames(3);
    zone.GetTransform().SetPosition({0, 0.5f, 0});
    engine.RunFrames(3);
    EXPECT_EQ(zoneLog.Count("tenter:Ball"), 1);
}

TEST_F(PhysicsTest, KinematicTriggersMeetStaticAndKinematicShapes) {
    // Box2D alone makes no contact without a dynamic body: such trigger pairs are tested here.
    SceneObject& wall = Make("Wall", {3, 0});
    wall.AddComponent<BoxCollider2D>();
    SceneObject& pin = Make("Pin", {0, 3});
    pin.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    pin.AddComponent<CircleCollider2D>().SetTrigger(true);
    SceneObject& shot = Make("Shot", {0, 0});
    auto& body = shot.AddComponent<Rigidbody2D>();
    body.SetBodyType(RigidbodyType2D::Kinematic);
    shot.AddComponent<CircleCollider2D>().SetTrigger(true);
    auto& log = shot.AddComponent<Recorder>();
    auto& pinLog = pin.AddComponent<Recorder>();

    // At 4 units a second for 1.5 s the shot travels 6 units. Both circles have radius 0.5, so it
    // enters the pin at y = 2 and leaves it at y = 4.
    body.SetVelocity({0, 4});
    Seconds(1.5);
    body.SetVelocity({4, 0});
    // Setting the position is a jump and not a sweep: the way back from y = 6 leads over the pin,
    // yet the pin is counted once. The shot then goes right and crosses the wall between x = 2 and
    // x = 4.
    shot.GetTransform().SetPosition({0, 0, 0});
    Seconds(1.5);
    EXPECT_EQ(log.Count("tenter:Pin"), 1);
    EXPECT_EQ(log.Count("texit:Pin"), 1);
    EXPECT_EQ(pinLog.Count("tenter:Shot"), 1);
    EXPECT_EQ(log.Count("tenter:Wall"), 1);
    EXPECT_EQ(log.Count("texit:Wall"), 1);
}

TEST_F(PhysicsTest, DeactivatingInsideAHandlerEndsReportsToThatObject) {
    SceneObject& zone = Make("Zone", {0, 0});
    zone.AddComponent<BoxCollider2D>().SetTrigger(true);
    auto& zoneLog = zone.AddComponent<Recorder>();
    SceneObject& ball = Ball({0, 2}, 0.25f);
    // The ball is switched off while its own enter is being reported, so its recorder may or may
    // not have been told already.
    zoneLog.onEvent = [&](const std::string& what, const std::string&) {
        if (what == "tenter") ball.SetActive(false);
    };
    Seconds(2);
    auto& log = *ball.GetComponent<Recorder>();
    // The zone still gets its exit although the ball went inactive, and no stay comes between the
    // two.
    EXPECT_EQ(zoneLog.log, (std::vector<std::string>{"tenter:Ball", "texit:Ball"}));
    EXPECT_LE(log.log.size(), 1u); // at most its own enter, if it was told first
    float y = Pos(ball).y;
    Seconds(0.5);
    EXPECT_EQ(Pos(ball).y, y); // an inactive body does not move

    // Back in play it falls on with the velocity it had.
    zoneLog.onEvent = nullptr;
    // The velocity can be read while the object is inactive. The ball fell 1.25 units before
    // touching the zone, which gives about 5 units a second.
    EXPECT_LT(ball.GetComponent<Rigidbody2D>()->Velocity().y, -4);
    // The handler was cleared above, as otherwise entering the zone again would switch the ball
    // off a second time.
    ball.SetActive(true);
    Seconds(1);
    EXPECT_LT(Pos(ball).y, y - 0.5f);
}

TEST_F(PhysicsTest, DestroyingInsideAHandlerIsSafeAndSilent) {
    SceneObject& floor = Floor(0);
    auto& floorLog = floor.AddComponent<Recorder>();
    for (int i = 0; i < 3; ++i)
        Ball({static_cast<float>(i) * 2, 2.f + static_cast<float>(i)}, 0.5f,
             "Ball" + std::to_string(i));
    // The handler looks the ball up by name, so the three names must be distinct. Starting heights
    // of 2, 3 and 4 make the balls land one after another, which fixes the order of the log.
    floorLog.onEvent = [&](const std::string& what, const std::string& other) {
        if (what == "enter") engine.GetWorld().FindByName(other)->Destroy();
    };
    Seconds(3);
    // A ball destroyed in the middle of its enter leaves neither a stay nor an exit behind.
    EXPECT_EQ(floorLog.log,
              (std::vector<std::string>{"enter:Ball0", "enter:Ball1", "enter:Ball2"}));
    // Just the floor is left, as the fixture itself puts no objects into the world.
    EXPECT_EQ(engine.GetWorld().ObjectCount(), 1u);
}

// The rigidbody sits on the parent and the shape on the child, and both objects must hear of the
// same contact.
TEST_F(PhysicsTest, ReportsReachTheBodysObjectFromAChildShape) {
    Floor(0);
    SceneObject& body = Make("Body", {0, 2});
    body.AddComponent<Rigidbody2D>();
    auto& bodyLog = body.AddComponent<Recorder>();
    // The part lies at its parent's own position, so the body comes to rest at half the box's
    // height, y = 0.5.
    SceneObject& part = Make("Part", {0, 2}, &body);
    part.AddComponent<BoxCollider2D>();
    auto& partLog = part.AddComponent<Recorder>();
    Seconds(2);
    EXPECT_EQ(bodyLog.Count("enter:Floor"), 1);
    EXPECT_EQ(partLog.Count("enter:Floor"), 1);
    EXPECT_NEAR(Pos(body).y, 0.5f, 0.02f);
    EXPECT_EQ(part.GetComponent<BoxCollider2D>()->AttachedRigidbody(),
              body.GetComponent<Rigidbody2D>());
}

TEST_F(PhysicsTest, CollisionMatrixLetsIgnoredLayersPass) {
    SceneObject& floor = Floor(0);
    floor.SetLayer(9);
    SceneObject& ghost = Ball({-2, 2}, 0.5f, "Ghost");
    ghost.SetLayer(8);
    SceneObject& ball = Ball({2, 2});
    Physics2D::IgnoreLayerCollision(8, 9);
    // The pair is asked for in the opposite order to show that ignoring layers works both ways.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    Seconds(2);
    EXPECT_LT(Pos(ghost).y, -3);
    EXPECT_NEAR(Pos(ball).y, 0.5f, 0.02f);
    EXPECT_TRUE(ghost.GetComponent<Recorder>()->log.empty());

    // Changing the matrix takes effect for shapes already in the world.
    Physics2D::IgnoreLayerCollision(8, 9, false);
    ghost.GetTransform().SetPosition({-2, 2, 0});
    // After two seconds of free fall the ghost moves down at nearly 20 units a second. Moving its
    // transform does not clear that, so the velocity is set to zero for a fresh drop.
    ghost.GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
    Seconds(2);
    EXPECT_NEAR(Pos(ghost).y, 0.5f, 0.02f);
}

// Its exception must be caught and logged by whatever delivers the reports, or the recorder on the
// same object would miss its enter.
struct Thrower : Behaviour {
    void OnCollisionEnter2D(const Collision2D&) override { throw std::runtime_error("boom"); }
};

TEST_F(PhysicsTest, BehavioursComeAndGoAndAFailingOneStopsNoOther) {
    Floor(0);
    SceneObject& ball = Make("Ball", {0, 2});
    // A sleeping body gets no stays, and the recorder that joins later depends on them still
    // coming.
    ball.AddComponent<Rigidbody2D>().SetSleepingAllowed(false);
    ball.AddComponent<CircleCollider2D>();
    ball.AddComponent<Thrower>();
    auto& first = ball.AddComponent<Recorder>();
    // The capture has to exist before the ball lands, about 0.55 s into the run, to see the logged
    // error.
    LogCapture capture;
    Seconds(1.5);
    EXPECT_EQ(first.Count("enter:Floor"), 1);
    EXPECT_TRUE(capture.Contains("boom", LogLevel::Error));

    auto& second = ball.AddComponent<Recorder>(); // joins while the contact lasts
    engine.RunFrames(3);
    EXPECT_GE(second.Count("stay:Floor"), 2);
    // The contact began before this recorder was added, so it gets stays without an enter.
    EXPECT_EQ(second.Count("enter:Floor"), 0);
    // The count is kept outside the component because first must not be read once it has been
    // removed.
    int firstCalls = 0;
    first.onEvent = [&](const std::string&, const std::string&) { ++firstCalls; };
    ball.RemoveComponent(first); // gone at the end of the frame, silent from now on
    engine.RunFrames(3);
    EXPECT_EQ(firstCalls, 0);
    second.SetEnabled(false);
    size_t had = second.log.size();
    engine.RunFrames(3);
    EXPECT_EQ(second.log.size(), had);
}

// The ball lands while reports are off. When they are switched on again, the contact that already
// exists is reported as a new enter.
TEST_F(PhysicsTest, ReportsSwitchedBackOnCatchUpWithTheWorld) {
    Floor(0);
    SceneObject& ball = Ball({0, 2});
    physics.SetContactReports(false);
    Seconds(1.5);
    auto& log = *ball.GetComponent<Recorder>();
    EXPECT_TRUE(log.log.empty());
    physics.SetContactReports(true);
    engine.RunFrames(2);
    EXPECT_EQ(log.Count("enter:Floor"), 1);
}

} // namespace
} // namespace physics_test
