// The line drawing pieces in a running scene of their own (no catalogue scene carries them):
// the line splitter, the grow-and-fall line and the trigger forwarder.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Scenes.h"
#include "engine/physics/BoxTrigger3D.h"
#include "engine/render/Camera.h"
#include "games/action/LinePieces/GravityController.h"
#include "games/action/LinePieces/LineController.h"
#include "games/action/LinePieces/LineDiviso.h"
#include "games/action/LinePieces/ObjectDetector.h"
#include "games/support/GameScene.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

constexpr const char* kCheckScene = "LinePiecesCheck";

// The scene holds just a tagged camera and one object with a GravityController. Each test adds the
// lines, splitters or triggers it needs after loading.
void RegisterCheck() {
    engine::Scenes::Register(kCheckScene, [] {
        SceneObject& cam = SceneObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.GetTransform().SetPosition({0, 0, -10});
        cam.AddComponent<engine::Camera>();
        SceneObject::Create("Marker").AddComponent<GravityController>();
    });
}

class PiecesTest : public ::testing::Test {
  protected:
    // Loading happens in the constructor, so the scene already runs when SetUp or a test body
    // creates its objects.
    PiecesTest() : play(kCheckScene, &RegisterCheck) { play.Load(0); }

    // A line object of `count` points along a gentle wave, placed at `at`.
    static engine::LineRenderer& Source(const std::string& name, int count, Vec3 at = {}) {
        // The points are stored relative to the object, so a source moved by `at` keeps the same
        // point values and only its transform tells where it stands. x grows by 0.1 per point, so
        // no two points are equal and comparing positions shows which index was copied.
        SceneObject& obj = SceneObject::Create(name);
        obj.GetTransform().SetPosition(at);
        auto& line = obj.AddComponent<engine::LineRenderer>();
        line.useWorldSpace = false;
        std::vector<Vec3> points;
        for (int i = 0; i < count; ++i)
            points.push_back({0.1f * i, std::sin(0.3f * i), 0});
        line.SetPositions(points);
        line.material = std::make_shared<engine::Material>();
        return line;
    }
    // A splitter for `source`, enabled only when asked (so enabling it runs the split).
    static LineDiviso& Splitter(engine::LineRenderer& source, int target) {
        SceneObject& obj = SceneObject::Create("Splitter");
        // The object is made inactive before the component is added. Otherwise the splitter could
        // be enabled while its target, source and gradients are still unset.
        obj.SetActive(false);
        auto& d = obj.AddComponent<LineDiviso>();
        d.targetPoint = target;
        d.sourceLine = engine::ObjectRef<engine::LineRenderer>(source);
        // The two gradients differ at the ends that get checked: the playable one ends in full
        // green, the other starts in full red.
        d.playableGradient = engine::Gradient::TwoColor(engine::Color::White(), {0, 1, 0, 1});
        d.nonPlayableGradient = engine::Gradient::TwoColor({1, 0, 0, 1}, {0.5f, 0, 0, 1});
        return d;
    }
    // Gives null when no object has that name, which the tests use to show that no split took
    // place.
    SceneObject* Find(const std::string& name) const {
        return play.engine->GetWorld().FindByName(name);
    }

    gametest::GameScene play;
};

TEST_F(PiecesTest, TheSplitterCutsTheLineAtTheNumberInItsName) {
    // The number stands in the name twice, and the expected "Track_end" has lost both.
    engine::LineRenderer& source = Source("Track29_end29", 40, {1, 2, 0});
    LineDiviso& splitter = Splitter(source, 29);
    splitter.Owner().SetActive(true); // enabling runs the split
    play.Frames(1);
    SceneObject* divided = Find("Track_end");
    ASSERT_TRUE(divided) << "named like the source without the number";
    // The parent stays at the origin and each half carries the source's position itself, so the
    // halves lie where the source line was drawn.
    EXPECT_EQ(divided->GetTransform().Position(), (Vec3{0, 0, 0}));
    SceneObject* playable = Find("Playable");
    SceneObject* rest = Find("NonPlayable");
    ASSERT_TRUE(playable && rest);
    EXPECT_EQ(playable->Parent(), divided);
    EXPECT_EQ(playable->GetTransform().LocalPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(rest->GetTransform().LocalPosition(), (Vec3{1, 2, 0}));
    auto* a = playable->GetComponent<engine::LineRenderer>();
    auto* b = rest->GetComponent<engine::LineRenderer>();
    ASSERT_TRUE(a && b);
    // The target counts points from one: 29 keeps indices 0 to 28. The rest runs from 28 to 39,
    // which is 12 points, so the two halves hold 41 for a source of 40 because the split point is
    // in both.
    ASSERT_EQ(a->PositionCount(), 29);
    ASSERT_EQ(b->PositionCount(), 12);
    EXPECT_EQ(a->GetPosition(28), b->GetPosition(0)) << "they share the split point";
    EXPECT_EQ(a->GetPosition(0), source.GetPosition(0));
    EXPECT_EQ(b->GetPosition(11), source.GetPosition(39));
    EXPECT_FLOAT_EQ(a->startWidth, 0.023f);
    EXPECT_FLOAT_EQ(b->endWidth, 0.023f);
    EXPECT_EQ(a->material, source.material);
    EXPECT_EQ(a->textureMode, engine::LineTextureMode::Tile);
    EXPECT_TRUE(a->useGradient && b->useGradient);
    EXPECT_EQ(a->colorGradient.Evaluate(1).g, 1);
    EXPECT_EQ(b->colorGradient.Evaluate(0).r, 1);
    // After a split the splitter switches itself off, hides the source and drops its reference to
    // it.
    EXPECT_FALSE(splitter.Enabled());
    EXPECT_FALSE(source.Owner().ActiveSelf());
    EXPECT_FALSE(splitter.sourceLine);
}

TEST_F(PiecesTest, TheSplitterLeavesOtherLinesAlone) {
    struct Case {
        const char* name;
        int points, target;
        bool warns;
    } cases[] = {
        {"Track", 40, 29, false},  // no number in the name
        {"Track50", 40, 50, true}, // past the last point
        {"Track0", 40, 0, true},   // before the first
        {"Track-3", 40, -3, true},
    };
    // The cases share one running scene, so the log is cleared before each one and its objects are
    // destroyed after it. A warning or a source left by an earlier case would otherwise blur the
    // next result.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play.log.Clear();
        engine::LineRenderer& source = Source(c.name, c.points);
        LineDiviso& splitter = Splitter(source, c.target);
        splitter.Owner().SetActive(true);
        play.Frames(1);
        EXPECT_FALSE(Find("Playable"));
        // A refused split leaves everything as it was: the source still shows and the reference is
        // still set.
        EXPECT_TRUE(source.Owner().ActiveSelf());
        EXPECT_TRUE(splitter.sourceLine);
        EXPECT_EQ(play.log.Contains("outside the 40 points"), c.warns);
        splitter.Owner().Destroy();
        source.Owner().Destroy();
        play.Frames(1);
    }
}

class GrowTest : public PiecesTest {
  protected:
    // The shape has three segments of length 1: right, up, right. It stands away from the origin
    // so that a test can see the growing line move to the shape's position.
    void SetUp() override {
        SceneObject& shapeObj = SceneObject::Create("Shape");
        shapeObj.GetTransform().SetPosition({-1, -2, 0});
        auto& outline = shapeObj.AddComponent<engine::LineRenderer>();
        outline.useWorldSpace = false;
        outline.SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}});
        SceneObject& lineObj = SceneObject::Create("Growing");
        auto& line = lineObj.AddComponent<engine::LineRenderer>();
        controller = &SceneObject::Create("Controller").AddComponent<DrawIn::LineController>();
        controller->growingLine = engine::ObjectRef<engine::LineRenderer>(line);
        controller->shape = engine::ObjectRef<engine::LineRenderer>(outline);
        growing = &line;
    }
    // Holds the pointer for `frames` frames, then lets go.
    void Hold(int frames) {
        // The press frame is one of `frames`; the extra frame after the release lets the
        // controller see it and start the fall.
        play.Press({360, 640});
        play.Frames(frames);
        play.ReleaseAt({360, 640});
        play.Frames(1);
    }

    DrawIn::LineController* controller = nullptr;
    engine::LineRenderer* growing = nullptr;
};

TEST_F(GrowTest, HoldingGrowsTheLineThenItFallsOntoTheShape) {
    play.Press({360, 640});
    play.Frames(61); // the press frame and a second of holding
    EXPECT_EQ(growing->GetTransform().Position(), (Vec3{-1, -2, 0}));
    // Growth is 2 units per second, so 60 frames give 2. The tolerance is one frame of growth,
    // 2/60.
    EXPECT_NEAR(controller->_completedSegmentLength, 2, 2.f / 60 + 1e-4f);
    // While the pointer is held the line is straight and upright, so the height of its second
    // point is its whole length.
    EXPECT_NEAR(growing->GetPosition(1).y, controller->_completedSegmentLength, 1e-5f);
    // 2.5 in all: two whole segments (1 + 1), then half of the third.
    play.Frames(15);
    play.ReleaseAt({360, 640});
    play.Frames(1);
    EXPECT_TRUE(controller->Falling());
    EXPECT_EQ(controller->_completedSegment, 2);
    EXPECT_NEAR(controller->_lastSegmentLength, 0.5f, 2.f / 60);
    // The start, the two joints at lengths 1 and 2, and the tip.
    ASSERT_EQ(growing->PositionCount(), 4);
    play.Seconds(1);
    EXPECT_FALSE(controller->Falling());
    // The exact remainder depends on the frame in which growth stopped, so the resting tip is
    // checked against the controller's own value instead of 0.5.
    const float rest = controller->_lastSegmentLength;
    EXPECT_NEAR(growing->GetPosition(1).x, 1, 1e-4f);
    EXPECT_NEAR(growing->GetPosition(1).y, 0, 1e-4f);
    EXPECT_NEAR(growing->GetPosition(2).x, 1, 1e-4f);
    EXPECT_NEAR(growing->GetPosition(2).y, 1, 1e-4f);
    EXPECT_NEAR(growing->GetPosition(3).x, 1 + rest, 1e-4f);
    EXPECT_NEAR(growing->GetPosition(3).y, 1, 1e-4f);
}

TEST_F(GrowTest, ALineLongerThanTheShapeRunsOnAlongItsLastSegment) {
    Hold(60 * 2); // about 4 units on a shape of 3
    play.Seconds(1.5);
    ASSERT_FALSE(controller->Falling());
    // About 4 units cover all three segments and leave about 1. The line then has five points: the
    // start, three joints and a tip that carries on to the right from the shape's end at x = 2.
    EXPECT_EQ(controller->_completedSegment, 3);
    ASSERT_EQ(growing->PositionCount(), 5);
    EXPECT_NEAR(growing->GetPosition(3).x, 2, 1e-4f);
    EXPECT_NEAR(growing->GetPosition(4).x, 2 + controller->_lastSegmentLength, 1e-4f);
    EXPECT_NEAR(growing->GetPosition(4).y, 1, 1e-4f);
}

TEST_F(GrowTest, APressDuringTheFallIsIgnoredAndANewPressStartsFromNothing) {
    Hold(60 * 2);
    ASSERT_TRUE(controller->Falling());
    const float grown = controller->_completedSegmentLength;
    // If this press counted, the length would start over or grow by about 0.67; it must stay
    // exactly as it was.
    Hold(20);
    EXPECT_FLOAT_EQ(controller->_completedSegmentLength, grown);
    play.Seconds(1.5);
    ASSERT_FALSE(controller->Falling());
    EXPECT_EQ(growing->PositionCount(), 5) << "the fall went on undisturbed";
    Hold(15);
    // 15 frames at 2 units per second give 0.5. A length carried over from the first hold would
    // come out near 4.5. Half a unit is also less than the first segment, so none is completed.
    EXPECT_NEAR(controller->_completedSegmentLength, 0.5f, 2.f / 60 + 1e-4f);
    EXPECT_EQ(controller->_completedSegment, 0);
}

TEST_F(PiecesTest, TheDetectorHandsOnWhatStaysInItsArea) {
    SceneObject& area = SceneObject::Create("Area");
    // The area reaches 1 unit from its centre along each axis, so a body centred at x = 0.5 is
    // inside and one at x = 5 is well clear.
    area.AddComponent<engine::BoxTrigger3D>().size = {2, 2, 2};
    auto& detector = area.AddComponent<ObjectDetector>();
    SceneObject& body = SceneObject::Create("Body");
    body.GetTransform().SetPosition({0.5f, 0, 0});
    auto& box = body.AddComponent<engine::BoxTrigger3D>();
    play.Frames(3); // no listener yet: nothing to call
    int calls = 0;
    detector.onTriggerStay = [&](engine::Collider3D& other) {
        EXPECT_EQ(&other, &box);
        ++calls;
    };
    play.Frames(6);
    // A lower bound is enough: the test asks for repeated calls while the body stays, not for a
    // fixed number per frame.
    EXPECT_GE(calls, 3);
    body.GetTransform().SetPosition({5, 0, 0});
    // These frames let the move take effect before the count is noted, so a last call for the old
    // position does not fail the check.
    play.Frames(2);
    const int after = calls;
    play.Frames(6);
    EXPECT_EQ(calls, after);
}

} // namespace
