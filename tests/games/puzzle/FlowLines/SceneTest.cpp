// The tracer's judgement of stored lines, and the scene's pieces: the dots' pulse, the
// finger's indicator, the segments and the first-visit hint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FlowFixture.h"
#include "engine/render/TextMesh.h"
#include "games/puzzle/FlowLines/InitialAnimatorv2.h"
#include "games/puzzle/FlowLines/Layouts.h"

namespace FlowLines::test {
namespace {

// The two cast values, 7 and -1, lie past both ends of the palette, and their rows repeat the
// numbers of the blue row, so an unknown colour must come out as blue with full alpha. Channels
// are stored as fractions: 135 becomes 135 / 255, about 0.53.
TEST(FlowColors, TakeColorGivesThePaletteAndBlueForAnythingElse) {
    struct Case {
        NodeColor color;
        int r, g, b;
    };
    const Case cases[] = {
        {NodeColor::BLUE, 68, 135, 255},
        {NodeColor::RED, 255, 66, 66},
        {NodeColor::GREEN, 107, 207, 66},
        {NodeColor::YELLOW, 242, 255, 1},
        {NodeColor::ORANGE, 255, 175, 0},
        {static_cast<NodeColor>(7), 68, 135, 255},
        {static_cast<NodeColor>(-1), 68, 135, 255},
    };
    for (const Case& c : cases) {
        const engine::Color got = Tracer::TakeColor(c.color);
        EXPECT_FLOAT_EQ(got.r, c.r / 255.f) << int(c.color);
        EXPECT_FLOAT_EQ(got.g, c.g / 255.f) << int(c.color);
        EXPECT_FLOAT_EQ(got.b, c.b / 255.f) << int(c.color);
        EXPECT_FLOAT_EQ(got.a, 1.f);
    }
}

// The order of the points matters, since swapping them turns the result by half a circle: (0,0) to
// (1,0) gives 0 and (1,0) to (0,0) gives 180. Upward is positive and downward negative, and a
// direction straight left must come out as +180, not -180.
TEST(FlowAngle, IsTheDirectionFromTheFirstPointToTheSecondInDegrees) {
    EXPECT_NEAR(Tracer::Angle({0, 0, 0}, {1, 0, 0}), 0, 1e-4);
    EXPECT_NEAR(Tracer::Angle({0, 0, 0}, {0, 1, 0}), 90, 1e-3);
    EXPECT_NEAR(Tracer::Angle({0, 1, 0}, {0, 0, 0}), -90, 1e-3);
    EXPECT_NEAR(Tracer::Angle({1, 0, 0}, {0, 0, 0}), 180, 1e-3);
}

// Layout 0: blue (0,0)-(2,0), red (0,1)-(1,4).
TEST_F(FlowScene, SuccessControlCountsJoinedLinesOfThreeNodesOrMoreOncePerPair) {
    Load(0);
    const GridCell blueA{0, 0}, blueB{2, 0}, between{1, 0};
    const Cells red = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 4}};
    struct Case {
        const char* what;
        std::vector<Cells> lines;
        int32_t complete;
    };
    // Length alone does not make a line count. The line from the plain cell has three nodes and
    // ends on a blue dot, yet gives 0 because its first node is no dot. The two-dot line has the
    // right ends and gives 0 because it has no node between them. The emptied entry is there
    // because the count must skip a stored route without nodes instead of reading its ends.
    const Case cases[] = {
        {"nothing stored", {}, 0},
        {"dot to dot", {{blueA, between, blueB}}, 1},
        {"drawn from the other end", {{blueB, between, blueA}}, 1},
        {"two nodes never count", {{blueA, blueB}}, 0},
        {"short of the dot", {{blueA, between}}, 0},
        {"from a plain cell", {{between, blueA, blueB}}, 0},
        {"one pair drawn twice counts once", {{blueA, between, blueB}, {blueB, between, blueA}}, 1},
        {"two pairs", {{blueA, between, blueB}, red}, 2},
        {"an emptied entry", {{}, red}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The dictionary is filled by hand, without any drag, so it has to be emptied first or the
        // lines of the case before would be counted too.
        T().nodeDict.clear();
        int32_t key = 1;
        for (const Cells& line : c.lines) {
            RouteInfo route;
            NodeList list;
            for (GridCell cell : line)
                list.emplace_back(Node(cell));
            route.FillNodes(list);
            T().nodeDict[key++] = route;
        }
        EXPECT_EQ(T().CompleteLineCount(), c.complete);
        // The needed number is overwritten to test the comparison by itself. With two joined pairs
        // the check holds for 0, 1 and 2 and fails for 3; reaching the number is enough, and
        // having more lines than needed passes as well.
        for (int32_t needed : {0, 1, 2, 3}) {
            T().successfulCount = needed;
            EXPECT_EQ(T().SuccessControl(), c.complete >= needed) << needed;
        }
    }
}

// Fault: a pair drawn a second time by another way (both lines stored and joined) counted as
// two lines, so a level could pass with a pair missing.
TEST_F(FlowScene, ARedrawnCompleteLineOfAPairCountsOnce) {
    Load(5); // . B R G Y . / . . . . . . (x3) / . B . . . . / . . R G . Y
    // Two is set in place of the layout's own number so that a wrong count would show at once:
    // counting both blue lines would give 2 and pass the level before yellow is joined.
    T().successfulCount = 2;
    Drag({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}});
    // The next drag starts on the same blue dot, and a dot takes no press while it pulses, so the
    // pulse has to end first.
    SettlePulses();
    // This way round runs down column 0 and shares just the two dots with the first line in column
    // 1. No plain cell is crossed, so the first line stays stored beside it.
    Drag({{0, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}});
    EXPECT_EQ(Stored().size(), 2u) << "both blue lines stand";
    EXPECT_EQ(T().CompleteLineCount(), 1);
    EXPECT_EQ(play.Passes(), 0);
    // Yellow is a second pair, so the count rises from 1 to 2, meets the needed number and gives
    // the one pass.
    Drag({{0, 4}, {0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}});
    EXPECT_EQ(T().CompleteLineCount(), 2);
    EXPECT_EQ(play.Passes(), 1);
}

TEST_F(FlowScene, ADotPulsesForFourStepsAndTakesNoPressMeanwhile) {
    Load(0);
    NodeFF& dot = Node({0, 0});
    NodeFF& peer = Node({2, 0});
    EXPECT_FLOAT_EQ(dot.GetTransform().LocalScale().x, 0.5f);
    play.Press(At({0, 0}));
    // The press takes effect when a frame runs. It sets off the pulse on both dots of the pair,
    // though one was touched.
    play.Frames(1);
    EXPECT_TRUE(dot.focusAnimationState);
    EXPECT_TRUE(peer.focusAnimationState);
    play.ReleaseAt(At({0, 0}));
    float largest = 0;
    int frames = 0;
    // The limit of 120 frames ends the loop if the pulse does not stop; the range check below then
    // reports it.
    while (dot.focusAnimationState && frames < 120) {
        play.Frames(1);
        ++frames;
        largest = std::max(largest, dot.GetTransform().LocalScale().x);
        // Frame 5 is well inside the pulse. The tap runs frames of its own, so two are added to
        // keep the measured length true.
        if (frames == 5) {
            // A press while it pulses is ignored: no line starts.
            const int32_t count = T().count;
            play.Tap(At({0, 0}), 2);
            frames += 2;
            EXPECT_EQ(T().count, count);
        }
    }
    // Four steps of 0.175 s: 42 frames at 60 per second, give or take the rounding of each.
    EXPECT_GE(frames, 40);
    EXPECT_LE(frames, 46);
    // The scale rises from 0.5 at rest to 0.6 and returns. It is sampled once a frame, so the
    // largest value seen may fall slightly short of the peak, hence the tolerance.
    EXPECT_NEAR(largest, 0.6f, 0.01f);
    EXPECT_FLOAT_EQ(dot.GetTransform().LocalScale().x, 0.5f);
    EXPECT_FALSE(peer.focusAnimationState);
    // The same tap that left the count unchanged during the pulse now raises it by two, which
    // shows that the pulse was what blocked it. The count is read afresh because the first press
    // has already moved it.
    const int32_t count = T().count;
    play.Tap(At({0, 0}), 2);
    EXPECT_EQ(T().count, count + 2) << "taken again once the pulse is over";
}

TEST_F(FlowScene, TheIndicatorFollowsTheFingerInTheLineColourUntilRelease) {
    Load(0);
    auto* indicator = MouseFocusIndicator::Instance();
    ASSERT_TRUE(indicator);
    EXPECT_FALSE(indicator->renderer->Enabled());
    play.Press(At({0, 1}));
    play.Frames(1);
    EXPECT_TRUE(indicator->renderer->Enabled());
    const engine::Color red = Tracer::TakeColor(NodeColor::RED);
    EXPECT_FLOAT_EQ(indicator->renderer->color.r, red.r);
    // The indicator takes the line's colour but not its alpha: palette colours have alpha 1, and
    // the indicator is half transparent. Comparing whole colours would therefore fail.
    EXPECT_FLOAT_EQ(indicator->renderer->color.a, 0.5f);
    EXPECT_EQ(GameStateManager::Instance()->state, GameState::ON_DRAG);
    // The indicator moves when a frame runs, not at the call, so a frame must pass before its
    // position is read.
    play.MoveTo(At({0, 2}));
    play.Frames(1);
    const engine::Vec3 cell = Node({0, 2}).GetTransform().Position();
    EXPECT_NEAR(indicator->GetTransform().Position().x, cell.x, 0.02f);
    EXPECT_NEAR(indicator->GetTransform().Position().y, cell.y, 0.02f);
    play.ReleaseAt(At({0, 2}));
    play.Frames(1);
    EXPECT_FALSE(indicator->renderer->Enabled());
    EXPECT_EQ(GameStateManager::Instance()->state, GameState::ON_IDLE);
}

TEST_F(FlowScene, SegmentsJoinNodeCentresInTheLineColour) {
    Load(0);
    Drag({{0, 1}, {0, 2}}); // across
    SettlePulses();
    // The drag stops at (1,0), beside the other blue dot at (2,0). Adding that dot at release
    // gives this line two segments, which with the red one makes the three expected below.
    Drag({{0, 0}, {1, 0}}); // down, and the dot next to it is added at release
    std::vector<engine::SceneObject*> segments;
    // The segments are collected in child order and compared by index with the expected list, so
    // the test relies on new segments being added behind the older ones.
    for (auto* t : T().lastArea->GetTransform().Children())
        if (t->Owner().Name() == "Line") segments.push_back(&t->Owner());
    ASSERT_EQ(segments.size(), 3u);
    struct Expect {
        GridCell a, b;
        NodeColor color;
        float angle;
    };
    // A step along a row lies at 0 degrees and a step from one row to the next stands at 90. The
    // last entry is the segment that no drag drew, the one added at release.
    const Expect expected[] = {{{0, 1}, {0, 2}, NodeColor::RED, 0},
                               {{0, 0}, {1, 0}, NodeColor::BLUE, 90},
                               {{1, 0}, {2, 0}, NodeColor::BLUE, 90}};
    for (size_t k = 0; k < 3; ++k) {
        const engine::Transform& t = segments[k]->GetTransform();
        const engine::Vec3 a = Node(expected[k].a).GetTransform().Position();
        const engine::Vec3 b = Node(expected[k].b).GetTransform().Position();
        // A segment sits halfway between its two cells and its x scale is their distance: centres
        // at 0 and 1 would give position 0.5 and scale 1. The scale is measured along the
        // segment's own axis, so it is x for upright segments too.
        EXPECT_NEAR(t.Position().x, (a.x + b.x) / 2, 1e-4);
        EXPECT_NEAR(t.Position().y, (a.y + b.y) / 2, 1e-4);
        EXPECT_NEAR(t.EulerAngles().z, expected[k].angle, 0.01);
        EXPECT_NEAR(t.LocalScale().x, (a - b).Length(), 1e-4) << "spans the step";
        const auto* r = segments[k]->GetComponent<engine::SpriteRenderer>();
        // Red and blue channels are enough to tell the two lines apart: red has 255 and 66, blue
        // has 68 and 255.
        EXPECT_FLOAT_EQ(r->color.r, Tracer::TakeColor(expected[k].color).r);
        EXPECT_FLOAT_EQ(r->color.b, Tracer::TakeColor(expected[k].color).b);
    }
    EXPECT_EQ(Node({0, 2}).activeNodeColor, NodeColor::RED) << "a cell takes its line's colour";
}

TEST_F(FlowScene, TheHintShowsOnTheFirstVisitUntilThePlayerPresses) {
    Load(0, /*firstVisit=*/true);
    auto* hint = InitialAnimatorv2::Instance();
    ASSERT_TRUE(hint);
    engine::SceneObject* title = nullptr;
    // The title is switched off at this point, and the end of the test takes a find by name as
    // proof that it shows, so the roots are walked here instead.
    for (engine::SceneObject* root : play.engine->GetWorld().Roots())
        if (root->Name() == "Title") title = root;
    ASSERT_TRUE(title);
    EXPECT_TRUE(hint->Owner().ActiveInHierarchy());
    EXPECT_FALSE(title->ActiveSelf()) << "the bubble stands in for the title";
    // Thirty frames without input show that the hint does not go away by itself; it waits for the
    // press.
    play.Frames(30);
    EXPECT_TRUE(hint->Owner().ActiveInHierarchy());
    // One tap does two jobs: it closes the hint, which brings the title back, and it still reaches
    // the dot below, so a line is stored.
    play.Tap(At({0, 0}));
    EXPECT_FALSE(hint->Owner().ActiveInHierarchy());
    EXPECT_TRUE(hint->initialState);
    EXPECT_EQ(play.LogCount("Deactive"), 1);
    EXPECT_TRUE(title->ActiveSelf());
    EXPECT_EQ(Stored().size(), 1u) << "the press also played";

    // On a later visit the hint must stay hidden from the start. The instance and the title are
    // looked up again because the pointers above belong to the scene before the reload.
    play.Reload(2);
    EXPECT_FALSE(InitialAnimatorv2::Instance()->Owner().ActiveInHierarchy());
    EXPECT_TRUE(play.engine->GetWorld().FindByName("Title")) << "shown";
}

TEST_F(FlowScene, TheCounterShowsTheJoinedLinesOfThoseNeeded) {
    Load(1);
    auto* text =
        play.engine->GetWorld().FindByName("LineCounter")->GetComponent<engine::TextMesh>();
    EXPECT_EQ(text->text, "Lines 0 / 4");
    std::vector<NodeFF*> cells;
    const auto puzzle = FlowLinesBot::ReadPuzzle(cells);
    // One solution is enough here. Its first line runs from dot to dot of the first pair, so it
    // can be dragged as it stands and joins exactly one pair.
    const auto solved = Solve(*puzzle, 1);
    Drag(solved.first->front());
    EXPECT_EQ(text->text, "Lines 1 / 4");
}

} // namespace
} // namespace FlowLines::test

namespace FlowLines::test {
namespace {

// The scene gives ten counts, one per layout; a shorter list (the six of old) is not read past
// its end: the layout then needs every pair of its grid.
TEST_F(FlowScene, ALayoutWithoutACountNeedsEveryPair) {
    Load(7);
    EXPECT_EQ(T().levels, std::vector<int32_t>(std::begin(kLevels), std::end(kLevels)));
    EXPECT_EQ(T().successfulCount, kLevels[7]);
    // Six entries have the indices 0 to 5, so layout 7 has none.
    T().levels = {5, 4, 5, 4, 4, 4};
    // Zero is set so that the 5 expected below can come from nowhere but the new start of the
    // level, not from the value set at loading.
    T().successfulCount = 0;
    T().StartNewLevel();
    play.Frames(1);
    EXPECT_EQ(T().successfulCount, 5);
    EXPECT_EQ(T().lastArea->Name(), "GameArea 7");
}

} // namespace
} // namespace FlowLines::test
