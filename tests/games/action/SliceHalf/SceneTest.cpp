/*
 * Plays strokes in the slicer's scene and checks what follows: the shares on the labels, the
 * pieces' meshes, the stored level, the fail overlay and whether the touch controller still
 * listens. The fixture class gives each test its own SliceScene, and a level has to be loaded
 * before the helpers have a slicer or controller to ask. They look both up again on each call,
 * because a failed cut reloads the scene and pointers kept from before would be stale.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SliceFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "games/action/SliceHalf/SliceHalfScene.h"

using namespace SliceHalf;
using engine::Vec2;
using engine::Vec3;
using SliceHalf::testing::SliceScene;

namespace {

// Level 0 is the square: any line through its centre halves it.
constexpr int kSquareLevel = 0;

// A missing controller reads as off, and so does one whose parent is inactive.
bool TouchOn() {
    TouchController* touch = TouchController::Instance();
    return touch && touch->Owner().ActiveInHierarchy();
}

bool ShapeShown() {
    Slicer* slicer = Slicer::Instance();
    return slicer && slicer->original && slicer->original->Owner().ActiveInHierarchy();
}

// Zero means the piece has no mesh yet, which is how a test sees that nothing was cut. The slicer
// itself is not checked for null, so a level must be loaded first.
size_t PieceCorners(int which) {
    Slicer* slicer = Slicer::Instance();
    engine::MeshRenderer* piece = which == 1 ? slicer->half1.Get() : slicer->half2.Get();
    return piece && piece->mesh ? piece->mesh->vertices.size() : 0;
}

class SliceSceneTest : public ::testing::Test {
  protected:
    SliceScene scene;
};

} // namespace

TEST_F(SliceSceneTest, ACutThroughTheMiddleWinsAndShowsFiftyFifty) {
    scene.Load(kSquareLevel);
    EXPECT_TRUE(ShapeShown());
    EXPECT_EQ(scene.Label1(), "");
    // The two ends are mirror images through the origin, so the line crosses the square's centre
    // and the halves are equal.
    scene.Stroke({-2.8f, 0.6f}, {2.8f, -0.6f});
    EXPECT_EQ(scene.Label1(), "50%");
    EXPECT_EQ(scene.Label2(), "50%");
    EXPECT_FALSE(ShapeShown());
    // Three corners are the fewest a piece with any area can have.
    EXPECT_GE(PieceCorners(1), 3u);
    EXPECT_GE(PieceCorners(2), 3u);
    EXPECT_EQ(scene.StoredLevel(), kSquareLevel + 1);
    EXPECT_FALSE(scene.FailShown());
}

TEST_F(SliceSceneTest, AnUnevenCutShowsTheFailOverlayThenTheSameShapeIsOfferedAgain) {
    scene.Load(3);
    // Counted after the load above, so the reload that follows the fail must bring it to exactly
    // one more.
    const int loads = scene.engine->GetScenes().LoadCount();
    const std::vector<Vec2> before = scene.ShapeOutline();
    // Near the top of the gem: a small cap against the rest.
    scene.Stroke({-2.9f, 1.3f}, {2.9f, 1.3f});
    EXPECT_EQ(scene.StoredLevel(), 3);
    EXPECT_TRUE(scene.FailShown());
    EXPECT_NE(scene.Label1(), "");
    // The overlay shows for a second, then the scene loads again with the same shape.
    scene.Frames(50);
    // Fifty frames fall short of the overlay's second and the next thirty must reach its end, so a
    // reload that comes too early fails here and one that comes too late fails below.
    EXPECT_EQ(scene.engine->GetScenes().LoadCount(), loads);
    ASSERT_TRUE(
        scene.StepUntil([&] { return scene.engine->GetScenes().LoadCount() == loads + 1; }, 30));
    scene.Frames(2);
    EXPECT_FALSE(scene.FailShown());
    EXPECT_EQ(scene.Scene(), kSceneName);
    EXPECT_EQ(GameManager::Level(), 3);
    // An exact comparison: the reload has to build the same corners in the same order and at the
    // same place.
    EXPECT_EQ(scene.ShapeOutline(), before);
    EXPECT_TRUE(TouchOn());
    EXPECT_EQ(scene.Label1(), "");
    // And it can be won this time.
    scene.Stroke({0.4f, 2.9f}, {-0.4f, -2.9f});
    // Stops at a win or a fail, whichever comes first; the result is not used because the next
    // line decides.
    scene.StepUntil([&] { return scene.StoredLevel() == 4 || scene.FailShown(); }, 5);
    EXPECT_EQ(scene.StoredLevel(), 4);
}

TEST_F(SliceSceneTest, TheSharesAreJudgedExactlyNotByTheirLabels) {
    struct Case {
        float a, b;
        bool wins;
    };
    // A share of 55 still wins, whichever piece has it. 55.1 loses although it rounds to 55, so
    // judging by a rounded label would let it through.
    const Case cases[] = {{55, 45, true}, {45, 55, true}, {55.1f, 44.9f, false}};
    int level = 0;
    for (const Case& c : cases) {
        scene.Load(level);
        // Called directly because a stroke could not be aimed to give shares this exact.
        GameManager::Instance()->checkGameEnd(c.a, c.b);
        EXPECT_EQ(scene.StoredLevel(), c.wins ? level + 1 : level) << c.a;
        EXPECT_EQ(scene.FailShown(), !c.wins) << c.a;
        scene.Frames(90); // the overlay, or the celebration, ends
        // A win moves on and a fail stays: the cases run on levels 0, 1 and 2, and the stored
        // level ends at 2.
        level = scene.StoredLevel();
    }
}

TEST_F(SliceSceneTest, AStrokeBesideTheShapeCutsAlongItsExtension) {
    scene.Load(kSquareLevel);
    // Short, left of the square, level with its centre.
    scene.Stroke({-3.3f, 0}, {-2.9f, 0}, 3);
    // The stroke ends before it reaches the square. Only its extension along y = 0 passes through
    // the centre, which gives the even halves.
    EXPECT_EQ(scene.Label1(), "50%");
    EXPECT_FALSE(TouchOn());
    EXPECT_EQ(scene.StoredLevel(), kSquareLevel + 1);
}

TEST_F(SliceSceneTest, AStrokeWhoseLineMissesChangesNothingAndTheNextOneCuts) {
    scene.Load(kSquareLevel);
    scene.Stroke({-3, 3.2f}, {3, 3.4f}); // above the square, rising
    // A miss must leave the controller on, or the second stroke below would never be taken.
    EXPECT_TRUE(TouchOn());
    EXPECT_TRUE(ShapeShown());
    EXPECT_EQ(PieceCorners(1), 0u);
    EXPECT_EQ(scene.Label1(), "");
    // The drawn line goes back to its hidden place after a miss too, not only after a cut.
    EXPECT_EQ(TouchController::Instance()->points[0], TouchController::kHidden);
    scene.Stroke({0.3f, 2.9f}, {-0.3f, -2.9f});
    EXPECT_FALSE(TouchOn());
    EXPECT_EQ(scene.StoredLevel(), kSquareLevel + 1);
}

TEST_F(SliceSceneTest, ATapOrATinyDragCountsAsAMiss) {
    scene.Load(kSquareLevel);
    scene.Tap({0.5f, 0.2f});
    EXPECT_TRUE(TouchOn());
    // Three pixels, inside the square.
    scene.Stroke({0.5f, 0.2f}, {0.53f, 0.2f}, 2);
    // Extended like the stroke beside the shape, this drag would cut the square along y = 0.2, so
    // its shortness alone has to make it a miss.
    EXPECT_TRUE(TouchOn());
    EXPECT_TRUE(ShapeShown());
    EXPECT_EQ(scene.StoredLevel(), kSquareLevel);
    scene.Stroke({-2.8f, -0.2f}, {2.8f, 0.2f});
    EXPECT_FALSE(TouchOn());
    EXPECT_EQ(scene.StoredLevel(), kSquareLevel + 1);
}

TEST_F(SliceSceneTest, TheLineFollowsTheFingerAndHidesOnRelease) {
    scene.Load(kSquareLevel);
    // Driven by hand instead of through Stroke, which releases before it returns and would leave
    // no line to look at.
    scene.input->Press(0, SliceHalf::testing::ToScreen({-1, 3}));
    scene.Frames(1);
    scene.input->Move(0, SliceHalf::testing::ToScreen({1, 3.2f}));
    scene.Frames(1);
    engine::LineRenderer* line = TouchController::Instance()->line.Get();
    ASSERT_TRUE(line);
    ASSERT_EQ(line->PositionCount(), 2);
    // The first point stays where the finger went down while the second follows it.
    EXPECT_NEAR(line->GetPosition(0).x, -1, 1e-3f);
    EXPECT_NEAR(line->GetPosition(1).y, 3.2f, 1e-3f);
    // A screen point carries no depth, so this checks that the line's end is put on the plane z =
    // 0.
    EXPECT_EQ(line->GetPosition(1).z, 0);
    scene.input->Release(0);
    scene.Frames(1);
    EXPECT_EQ(line->GetPosition(0), TouchController::kHidden);
    EXPECT_EQ(line->GetPosition(1), TouchController::kHidden);
}

TEST_F(SliceSceneTest, AfterACutNoStrokeIsTakenWhileThePiecesStillMove) {
    scene.Load(4); // the half moon
    scene.Stroke({-2.9f, -0.3f}, {2.9f, 0.5f});
    const std::string first = scene.Label1();
    const size_t corners = PieceCorners(1);
    EXPECT_FALSE(TouchOn());
    // With two moves the whole stroke takes four frames, so it is over well within the half second
    // the pieces drift.
    scene.Stroke({0.2f, 2.9f}, {-0.2f, -2.9f}, 2);
    EXPECT_EQ(scene.Label1(), first);
    EXPECT_EQ(PieceCorners(1), corners);
    EXPECT_FALSE(TouchOn());
}

TEST_F(SliceSceneTest, ThePiecesAndLabelsDriftAwayFromTheCutsMiddle) {
    scene.Load(kSquareLevel);
    scene.Stroke({-2.8f, 0}, {2.8f, 0});
    Slicer& slicer = *Slicer::Instance();
    // Taken from the mesh, whose points do not change when the piece's transform moves, so c1 and
    // c2 remain the starting centres for the checks after the drift.
    const Vec3 c1 = Slicer::calculateCenterOfMass(*slicer.half1->mesh);
    const Vec3 c2 = Slicer::calculateCenterOfMass(*slicer.half2->mesh);
    // The labels start over their pieces' corner averages.
    const Vec2 at1 = SliceHalf::testing::ToScreen(c1.xy());
    EXPECT_NEAR(slicer.text1->GetTransform().Position().x, at1.x, 0.5f);
    EXPECT_NEAR(slicer.text1->GetTransform().Position().y, at1.y, 0.5f);
    // Half-way the pieces are on their way; after half a second they rest 0.2 further out.
    scene.Frames(15);
    const float mid = slicer.half1->GetTransform().Position().Length();
    // After 15 frames more than half of the 0.2 is covered, but the piece has not yet come to
    // rest.
    EXPECT_GT(mid, 0.1f);
    EXPECT_LT(mid, 0.2f - 1e-3f);
    scene.Frames(30);
    const Vec3 p1 = slicer.half1->GetTransform().Position();
    const Vec3 p2 = slicer.half2->GetTransform().Position();
    // The difference of the vectors is measured, so a piece that went the right distance in the
    // wrong direction fails as well.
    EXPECT_NEAR((p1 - c1.Normalized() * 0.2f).Length(), 0, 1e-3f);
    EXPECT_NEAR((p2 - c2.Normalized() * 0.2f).Length(), 0, 1e-3f);
    const Vec2 end1 = SliceHalf::testing::ToScreen((c1 + c1.Normalized() * 0.2f).xy());
    EXPECT_NEAR(slicer.text1->GetTransform().Position().y, end1.y, 0.5f);
}

TEST_F(SliceSceneTest, LevelsBeyondTheTemplatesStartOverInOrder) {
    const size_t count = ShapeTemplates().size();
    // The counter wraps round the list: with ten templates, 12 would give 2, and the -3 below
    // would give 7.
    scene.Load(static_cast<int>(count) + 2);
    EXPECT_EQ(GameManager::Level(), 2);
    ASSERT_TRUE(Slicer::Instance()->original);
    EXPECT_EQ(Slicer::Instance()->original->Owner().Name(), "Shape " + ShapeTemplates()[2].name);
    scene.Load(-3); // a damaged store still plays a shape
    EXPECT_EQ(GameManager::Level(), static_cast<int>(count) - 3);
}

TEST_F(SliceSceneTest, TheHintShowsOnTheFirstVisitUntilThePressThatAlsoCuts) {
    scene.Load(kSquareLevel, /*firstVisit=*/true);
    engine::SceneObject* hint = GameManager::Instance()->tutorial.Get();
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->ActiveSelf());
    // Time alone must not close the hint.
    scene.Frames(30);
    EXPECT_TRUE(hint->ActiveSelf());
    scene.Stroke({-2.8f, 0.3f}, {2.8f, -0.3f});
    EXPECT_FALSE(hint->ActiveSelf());
    EXPECT_EQ(scene.StoredLevel(), kSquareLevel + 1);

    // Lets everything that follows the win run out before the next level is loaded.
    scene.Frames(200);
    scene.Load(kSquareLevel + 1);
    EXPECT_FALSE(GameManager::Instance()->tutorial->ActiveSelf());
}

TEST_F(SliceSceneTest, MultiTouchIsSwitchedOffAtCreation) {
    // Switched on first, so that the off state checked below can only come from loading the scene.
    engine::Input::SetMultiTouchEnabled(true);
    scene.Load(kSquareLevel);
    EXPECT_FALSE(engine::Input::MultiTouchEnabled());
}
