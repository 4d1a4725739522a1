/*
 * Scenes of 3D trigger boxes run in a headless engine, and the entries each box's Recorder wrote
 * are compared with the expected ones. The scenes have no rigidbodies: a box moves when its
 * transform is set, and the next frames pick up the new overlap. An entry such as "3enter:Tile"
 * names the other box, so a pair is checked from both sides.
 */
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// The box is centred on pos, so two boxes of the default size overlap while their centres are less
// than 1 apart on x, y and z.
SceneObject& Box3(const std::string& name, Vec3 pos, Vec3 size = {1, 1, 1}) {
    SceneObject& o = SceneObject::Create(name);
    o.GetTransform().SetPosition(pos);
    o.AddComponent<BoxTrigger3D>().size = size;
    o.AddComponent<Recorder>();
    return o;
}

Recorder& Log(SceneObject& o) {
    return *o.GetComponent<Recorder>();
}

TEST_F(PhysicsTest, BoxTriggersReportEnterStayExitAsPositionsAreSet) {
    SceneObject& tile = Box3("Tile", {0, 0, 0});
    SceneObject& ball = Box3("Ball", {0.5f, 0, 0}); // overlapping from the start
    engine.RunFrames(2); // the first fixed step (in the second frame) reports it
    EXPECT_EQ(Log(ball).log, (std::vector<std::string>{"3enter:Tile"}));
    EXPECT_EQ(Log(tile).log, (std::vector<std::string>{"3enter:Ball"}));

    engine.RunFrames(6);
    EXPECT_GE(Log(ball).Count("3stay:Tile"), 4);

    ball.GetTransform().SetPosition({1, 0, 0}); // faces touch: no overlap
    engine.RunFrames(2);
    EXPECT_EQ(Log(ball).log.back(), "3exit:Tile");
    EXPECT_EQ(Log(tile).log.back(), "3exit:Ball");

    // With centres 0.99 apart on each axis, the unit boxes still share 0.01 on each, enough for a
    // second enter.
    ball.GetTransform().SetPosition({0.99f, 0.99f, -0.99f});
    engine.RunFrames(2);
    // Folding removes the number of stays, which depends on how many fixed steps fell into the
    // frames run.
    EXPECT_EQ(Log(ball).Folded(),
              (std::vector<std::string>{"3enter:Tile", "3stay:Tile", "3exit:Tile", "3enter:Tile",
                                        "3stay:Tile"}));
}

TEST_F(PhysicsTest, BoxMovedAlongARowEntersEveryTileOnce) {
    std::vector<SceneObject*> tiles;
    for (int i = 0; i < 6; ++i)
        tiles.push_back(
            &Box3("Tile" + std::to_string(i), {static_cast<float>(i), 0.1f, 0}, {1, 0.2f, 1}));
    SceneObject& ball = Box3("Ball", {0, 1, 0}, {0.8f, 1.9f, 0.8f}); // reaches down to 0.05
    std::vector<std::string> entered;
    Log(ball).onEvent = [&](const std::string& what, const std::string& other) {
        if (what == "3enter") entered.push_back(other);
    };
    // Rolled 12 cells a second, one position per frame.
    for (float x = 0; x <= 5.0001f; x += 0.2f) {
        // Ball and tile meet while their centres are less than 0.4 + 0.5 = 0.9 apart in x, so near
        // a border the ball is inside two tiles at once. Steps of 0.2 must still enter each tile
        // once, in row order.
        ball.GetTransform().SetPosition({x, 1, 0});
        engine.Step();
    }
    EXPECT_EQ(entered,
              (std::vector<std::string>{"Tile0", "Tile1", "Tile2", "Tile3", "Tile4", "Tile5"}));
    for (SceneObject* t : tiles)
        EXPECT_EQ(Log(*t).Count("3enter:Ball"), 1);
}

TEST_F(PhysicsTest, DisabledBoxExitsDestroyedBoxLeavesSilently) {
    SceneObject& a = Box3("A", {0, 0, 0});
    SceneObject& b = Box3("B", {0, 0, 0});
    SceneObject& c = Box3("C", {0, 0, 0});
    engine.RunFrames(2);
    b.GetComponent<BoxTrigger3D>()->SetEnabled(false);
    c.Destroy();
    engine.RunFrames(2);
    EXPECT_EQ(Log(a).Count("3exit:B"), 1);
    // Destroying a box differs from disabling it: A hears an exit for B but nothing for C.
    EXPECT_EQ(Log(a).Count("3exit:C"), 0);
    EXPECT_EQ(Log(b).Count("3exit:A"), 1); // its object is still active
    b.SetActive(false);
    b.GetComponent<BoxTrigger3D>()->SetEnabled(true);
    size_t before = Log(a).log.size();
    engine.RunFrames(2);
    EXPECT_EQ(Log(a).log.size(), before); // B's object is inactive: no new enter
}

} // namespace
} // namespace physics_test
