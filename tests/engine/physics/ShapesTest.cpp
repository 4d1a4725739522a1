/*
 * Runs real physics steps and checks where bodies end up against shapes whose positions are worked
 * out by hand. Balls and a box fall onto edge colliders with a rounded radius, and point queries
 * probe a scaled box and a concave polygon. The bounce tests look at the ball after every step and
 * keep its smallest distance to the line, because the moment of contact matters there rather than
 * the resting place.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/Geometry2D.h"

namespace physics_test {
namespace {

SceneObject& Line(PhysicsTest&, std::vector<Vec2> points, float radius) {
    SceneObject& line = SceneObject::Create("Line");
    auto& edge = line.AddComponent<EdgeCollider2D>();
    edge.SetPoints(std::move(points));
    edge.SetEdgeRadius(radius);
    return line;
}

// Takes the smallest distance over each pair of neighbouring points. Writing the bound as i + 1
// keeps an empty list from wrapping the unsigned size; with fewer than two points the result stays
// 1e9.
float DistanceToPolyline(Vec2 p, const std::vector<Vec2>& pts) {
    float d = 1e9f;
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        d = std::min(d, SegmentDistance(p, pts[i], pts[i + 1]));
    return d;
}

TEST_F(PhysicsTest, RoundedBandHoldsABallHalfAUnitAboveTheLine) {
    Line(*this, {{-5, 0}, {0, 0}, {5, 0}}, 0.5f);
    SceneObject& ball = Ball({0.1f, 3}, 0.25f);
    Seconds(3);
    // The centre rests at band 0.5 plus ball radius 0.25, so 0.75. One enter event shows that the
    // joint at x = 0 does not count as a second contact.
    EXPECT_NEAR(Pos(ball).y, 0.75f, 0.02f);
    EXPECT_EQ(ball.GetComponent<Recorder>()->Count("enter:Line"), 1);
}

TEST_F(PhysicsTest, RoundedBandDeflectsABallAtHalfAUnit) {
    // A ball dropped just past the end of the line meets the rounded cap and rolls off it.
    std::vector<Vec2> pts{{-5, 0}, {0, 0}};
    Line(*this, pts, 0.5f);
    SceneObject& ball = Ball({0.4f, 3}, 0.25f);
    ball.GetComponent<CircleCollider2D>()->SetBounciness(0.5f);
    float closest = 1e9f;
    for (int i = 0; i < 120; ++i) {
        engine.Step();
        closest = std::min(closest, DistanceToPolyline(Pos(ball), pts));
    }
    EXPECT_NEAR(closest, 0.75f, 0.03f); // band 0.5 plus the ball's radius
    EXPECT_GT(Pos(ball).x, 0.9f);       // pushed away from the line's end
    EXPECT_EQ(ball.GetComponent<Recorder>()->Count("enter:Line"), 1);
}

TEST_F(PhysicsTest, BallBouncesOffADrawnSlopeAtItsRadius) {
    // A 45-degree stroke: a falling ball is turned sideways.
    std::vector<Vec2> pts{{-3, 3}, {3, -3}};
    Line(*this, pts, 0.5f);
    SceneObject& ball = Ball({0, 4}, 0.25f);
    ball.GetComponent<CircleCollider2D>()->SetBounciness(0.8f);
    float closest = 1e9f;
    for (int i = 0; i < 60; ++i) {
        engine.Step();
        closest = std::min(closest, DistanceToPolyline(Pos(ball), pts));
    }
    EXPECT_NEAR(closest, 0.75f, 0.05f);
    // The line is y = -x, so its upper side faces up and right, and the bounce turns falling speed
    // into positive x.
    EXPECT_GT(ball.GetComponent<Rigidbody2D>()->Velocity().x, 1);
}

TEST_F(PhysicsTest, ChangingAnEdgesPointsAtRunTimeMovesIt) {
    // Parked far out of play, then drawn under the ball.
    SceneObject& line = Line(*this, {{5000, 5000}, {5001, 5000}}, 0.5f);
    SceneObject& ball = Ball({0, 0}, 0.25f);
    Seconds(0.5);
    EXPECT_LT(Pos(ball).y, -1);
    line.GetComponent<EdgeCollider2D>()->SetPoints({{-4, -4}, {0, -4}, {4, -4}});
    Seconds(2);
    // Line at -4, plus band 0.5, plus radius 0.25.
    EXPECT_NEAR(Pos(ball).y, -3.25f, 0.02f);
    // A box rests on the band too.
    SceneObject& box = Make("Box", {2, -1});
    box.AddComponent<Rigidbody2D>();
    box.AddComponent<BoxCollider2D>();
    Seconds(2);
    EXPECT_NEAR(Pos(box).y, -3.0f, 0.05f);
}

TEST_F(PhysicsTest, ShapesFollowOffsetScaleAndConcavePolygons) {
    SceneObject& big = Make("Big", {0, 0});
    big.GetTransform().SetLocalScale({2, 2, 1});
    auto& box = big.AddComponent<BoxCollider2D>();
    // The offset is scaled with the object: the centre lands at x = 2 and the box covers x 1 to 3,
    // y -1 to 1.
    box.SetOffset({1, 0});
    SceneObject& l = Make("L", {10, 0});
    auto& poly = l.AddComponent<PolygonCollider2D>();
    poly.SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}); // an L
    engine.Step();
    struct Case {
        Vec2 p;
        Collider2D* expected;
    };
    for (const Case& c : std::vector<Case>{{{2.9f, 0.9f}, &box},
                                           {{1.1f, -0.9f}, &box},
                                           {{0.9f, 0}, nullptr},
                                           {{10.5f, 1.5f}, &poly},
                                           {{11.5f, 0.5f}, &poly},
                                           {{11.5f, 1.5f}, nullptr}})
        EXPECT_EQ(Physics2D::OverlapPoint(c.p), c.expected) << c.p.x << "," << c.p.y;

    // Scaling the object later rebuilds the shape.
    big.GetTransform().SetLocalScale({1, 1, 1});
    // At scale 1 the box covers x 0.5 to 1.5 and y -0.5 to 0.5. No step runs in between, so the
    // query itself must see the new scale.
    EXPECT_EQ(Physics2D::OverlapPoint({2.9f, 0.9f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({1.4f, 0.4f}), &box);
}

} // namespace
} // namespace physics_test
