/*
 * Presses, drags and releases a pointer over 2D colliders and checks which pointer events their
 * objects receive, and in what order. World points are turned into screen points by the test
 * camera, handed to the input system, and followed by one engine frame. The AreaLog components all
 * write to one list, so the order between different objects is checked as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem2D.h"
#include "engine/render/Camera.h"
#include "engine/standard/StandardEngine.h"

namespace engine {
namespace {

struct AreaLog : Behaviour {
    // Must be set before the first pointer event, because Note writes through it without a check.
    // Cell does this as soon as it adds the component.
    std::vector<std::string>* out = nullptr;
    void Note(const char* what) { out->push_back(std::string(what) + ":" + Owner().Name()); }
    void OnAreaPointerDown() override { Note("down"); }
    void OnAreaPointerEnter() override { Note("enter"); }
    void OnAreaPointerExit() override { Note("exit"); }
    void OnAreaPointerUp() override { Note("up"); }
};

class PointerAreasTest : public ::testing::Test {
  protected:
    // Declared ahead of the references below, which are bound to its parts in declaration order.
    StandardEngine built = MakeStandardEngine(UndrawnOptions());
    Engine& engine = *built.engine;
    InputSystem& input = *built.input;
    PhysicsSystem2D& physics = *built.physics;
    Camera* camera = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        SceneObject& cam = SceneObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.GetTransform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<Camera>();
        camera->orthographicSize = 5;
    }
    // A row of ten cells 0.45 wide, 0.05 apart, centred on y = 0.
    void Row() {
        for (int i = 0; i < 10; ++i)
            Cell("Cell" + std::to_string(i), {-2.25f + 0.5f * i, 0});
    }
    SceneObject& Cell(const std::string& name, Vec2 at, float size = 0.45f) {
        SceneObject& c = SceneObject::Create(name);
        c.GetTransform().SetPosition(Vec3(at));
        c.AddComponent<BoxCollider2D>().SetSize({size, size});
        c.AddComponent<AreaLog>().out = &events;
        return c;
    }
    Vec2 Screen(Vec2 world) const { return camera->WorldToScreenPoint(Vec3(world)).xy(); }
    // Each of the three pointer helpers runs one frame, so two calls in a row are never merged
    // into one frame.
    void Press(Vec2 world) {
        input.Press(0, Screen(world));
        engine.Step();
    }
    void MoveTo(Vec2 world) {
        input.Move(0, Screen(world));
        engine.Step();
    }
    void Release() {
        input.Release(0);
        engine.Step();
    }
};

TEST_F(PointerAreasTest, FastDragAcrossARowEntersEveryCellInOrder) {
    Row();
    engine.Step();
    Press({-2.25f, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"down:Cell0"}));
    events.clear();

    MoveTo({2.25f, 0}); // the whole row in one frame
    std::vector<std::string> expected;
    // The pointer leaves a cell before it reaches the next because of the 0.05 gap between them.
    // That gives nine exit and enter pairs, from Cell0 to Cell9.
    for (int i = 1; i < 10; ++i) {
        expected.push_back("exit:Cell" + std::to_string(i - 1));
        expected.push_back("enter:Cell" + std::to_string(i));
    }
    EXPECT_EQ(events, expected);
    events.clear();

    Release();
    // The up goes to the cell where the press began, although the pointer is now over Cell9.
    // Releasing also ends the hover there.
    EXPECT_EQ(events, (std::vector<std::string>{"up:Cell0", "exit:Cell9"}));
}

TEST_F(PointerAreasTest, PressOffTheCellsThenDragInAndReleaseOutside) {
    Row();
    engine.Step();
    Press({-2.25f, 2}); // above the row: nothing pressed
    // This is the centre of Cell1, and the slanted path down to it stays clear of Cell0. As the
    // press hit nothing, no cell gets an up later.
    MoveTo({-1.75f, 0});
    MoveTo({-1.75f, 0}); // holding still reports nothing new
    MoveTo({-1.75f, 3});
    Release();
    EXPECT_EQ(events, (std::vector<std::string>{"enter:Cell1", "exit:Cell1"}));
}

TEST_F(PointerAreasTest, EveryShapeUnderThePointerTakesPart) {
    Cell("Grid", {0, 0}, 1);
    Cell("Dot", {0, 0}, 0.4f);
    SceneObject& hidden = Cell("Hidden", {0, 0}, 0.4f);
    hidden.SetLayer(2); // "Ignore Raycast"
    engine.Step();
    Press({0, 0});
    // At x = 0.45 the pointer is outside Dot, which reaches to 0.2, but still inside Grid, which
    // reaches to 0.5. Dot gets its exit now and still gets an up on release.
    MoveTo({0.45f, 0});
    Release();
    EXPECT_EQ(events, (std::vector<std::string>{"down:Grid", "down:Dot", "exit:Dot", "up:Grid",
                                                "up:Dot", "exit:Grid"}));
}

TEST_F(PointerAreasTest, ShapesMovedThisFrameAreFoundWhereTheyAre) {
    SceneObject& cell = Cell("Cell", {5, 5});
    engine.Step();
    // No frame runs between this move and the press, so the press has to find the cell at its new
    // place and not at (5, 5).
    cell.GetTransform().SetPosition({0, 0, 0});
    Press({0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"down:Cell"}));
}

} // namespace
} // namespace engine
