/*
 * Casts rays into a fixed scene of boxes, a circle, a rounded edge and a triangle, and checks the
 * object, point, normal and distance of the first hit. SetUp builds the scene and runs one frame,
 * and a table then lists the rays with what each should find. A last test moves a shape and casts
 * again without running a frame in between.
 */
#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class RaycastTest : public PhysicsTest {
  protected:
    // Along y = 0 the trigger covers x from 1 to 2, A from 2.5 to 3.5 and B from 5.5 to 6.5, with
    // the circle on the left ending at -3.5. The band's edge at y = 5 is thickened by 0.5, so its
    // surface lies at 4.5 and 5.5 and its left cap reaches x = -0.5.
    void SetUp() override {
        Box("A", {3, 0});
        Box("B", {6, 0});
        SceneObject& t = Box("Trigger", {1.5f, 0});
        t.GetComponent<BoxCollider2D>()->SetTrigger(true);
        SceneObject& c = Make("C", {-4, 0});
        c.AddComponent<CircleCollider2D>();
        SceneObject& hidden = Box("Hidden", {0, -3});
        hidden.SetLayer(2); // "Ignore Raycast"
        SceneObject& band = Make("Band", {0, 0});
        auto& edge = band.AddComponent<EdgeCollider2D>();
        edge.SetPoints({{0, 5}, {2, 5}});
        edge.SetEdgeRadius(0.5f);
        SceneObject& tri = Make("Tri", {0, 10});
        tri.AddComponent<PolygonCollider2D>().SetPoints({{-1, -1}, {1, -1}, {0, 1}});
        engine.Step();
    }
    SceneObject& Box(const std::string& name, Vec2 p) {
        SceneObject& o = Make(name, p);
        o.AddComponent<BoxCollider2D>();
        return o;
    }
};

struct RayCase {
    const char* name;
    Vec2 origin, direction;
    float distance;
    uint32_t mask;
    const char* hit; // null: nothing
    // A zero normal means that it is not compared, as for the slanted side of the triangle.
    Vec2 point, normal;
};

TEST_F(RaycastTest, FirstSolidShapeAlongTheRay) {
    const float inf = Physics2D::kInfinity;
    const uint32_t all = Physics2D::kDefaultRaycastLayers;
    const RayCase cases[] = {
        {"nearest first, trigger skipped", {0, 0}, {1, 0}, inf, all, "A", {2.5f, 0}, {-1, 0}},
        {"from the other side", {10, 0}, {-1, 0}, inf, all, "B", {6.5f, 0}, {1, 0}},
        {"backwards", {0, 0}, {-2, 0}, inf, all, "C", {-3.5f, 0}, {1, 0}},
        {"too short", {0, 0}, {1, 0}, 2, all, nullptr, {}, {}},
        {"just long enough", {0, 0}, {1, 0}, 2.6f, all, "A", {2.5f, 0}, {-1, 0}},
        {"from far away", {-5000, 0}, {1000, 0}, inf, all, "C", {-4.5f, 0}, {-1, 0}},
        {"starting inside", {3, 0.2f}, {1, 0}, inf, all, "A", {3, 0.2f}, {-1, 0}},
        {"masked out", {0, 0}, {1, 0}, inf, ~(1u << 0), nullptr, {}, {}},
        {"Ignore Raycast is skipped", {0, -10}, {0, 1}, inf, all, "Band", {0, 4.5f}, {0, -1}},
        {"asked for explicitly", {0, -10}, {0, 1}, inf, 1u << 2, "Hidden", {0, -3.5f}, {0, -1}},
        {"rounded band", {1, 8}, {0, -1}, inf, all, "Band", {1, 5.5f}, {0, 1}},
        {"band cap", {-3, 5}, {1, 0}, inf, all, "Band", {-0.5f, 5}, {-1, 0}},
        {"polygon from afar", {-3000, 9.5f}, {1, 0}, inf, all, "Tri", {-0.75f, 9.5f}, {}},
        {"into the band's end", {0, 0}, {0, 1}, inf, all, "Band", {0, 4.5f}, {0, -1}},
        {"empty sky", {20, 20}, {0, 1}, inf, all, nullptr, {}, {}},
    };
    // A ray that starts inside a shape hits at its own origin with a normal against the ray. The
    // mask without bit 0 drops the shapes left on layer 0. For the triangle, the left side runs
    // from (-1, 9) to (0, 11), which puts x at -0.75 for y = 9.5.
    for (const RayCase& c : cases) {
        auto hit = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask);
        if (!c.hit) {
            EXPECT_FALSE(hit) << c.name;
            continue;
        }
        ASSERT_TRUE(hit) << c.name;
        ASSERT_NE(hit->Object(), nullptr);
        EXPECT_EQ(hit->Object()->Name(), c.hit) << c.name;
        EXPECT_NEAR(hit->point.x, c.point.x, 1e-3f) << c.name;
        EXPECT_NEAR(hit->point.y, c.point.y, 1e-3f) << c.name;
        // Distance is in world units whatever the length of the direction: the ray with direction
        // (1000, 0) still reports about 4995.5.
        EXPECT_NEAR(hit->distance, (hit->point - c.origin).Length(), 1e-2f) << c.name;
        if (c.normal != Vec2{}) {
            EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-3f) << c.name;
            EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-3f) << c.name;
        }
    }
}

TEST_F(RaycastTest, ZeroDirectionFindsNothingAndMovedShapesAreSeen) {
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));
    // A is lifted off the ray and no frame follows, so the cast itself must see the new position.
    // It then passes the trigger and reaches B.
    engine.GetWorld().FindByName("A")->GetTransform().SetPosition({3, 20, 0});
    auto hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Object()->Name(), "B");
}

} // namespace
} // namespace physics_test
