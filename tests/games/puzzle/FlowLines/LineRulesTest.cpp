// The tracer's rules as a finger meets them, on the first layout:
//   B R . . .
//   . O . . R
//   B Y O . G
//   . . G . .
//   . . Y . .
#include <gtest/gtest.h>

#include <cmath>

#include "FlowFixture.h"

namespace FlowLines::test {
namespace {

const Cells kBlue = {{0, 0}, {1, 0}, {2, 0}};
const Cells kRedToNextOfDot = {{0, 1}, {0, 2}, {0, 3}, {0, 4}};
const GridCell kRedEnd{1, 4};

class LineRules : public FlowScene {
  protected:
    void SetUp() override { Load(0); }
};

TEST_F(LineRules, ADragIntoTheMatchingDotIsJudgedAtReleaseAndPassesAtTheMiddle) {
    T().successfulCount = 1;
    Trace(kBlue);
    EXPECT_EQ(CellsOf(*T().nodes), kBlue) << "complete while held";
    EXPECT_EQ(play.Passes(), 0) << "not judged before release";
    EXPECT_EQ(SegmentCount(), 2);
    play.ReleaseAt(At(kBlue.back()));
    play.Frames(2);
    EXPECT_EQ(play.Passes(), 1);
    EXPECT_NEAR(SunPoint().x, 0.5f, 1e-4f);
    EXPECT_NEAR(SunPoint().y, 0.5f, 1e-4f);
    ASSERT_EQ(Stored().size(), 1u);
    EXPECT_EQ(Stored().begin()->second, kBlue);
    EXPECT_TRUE(T().nodes->empty());
}

TEST_F(LineRules, ReleasingNextToTheMatchingDotAppendsItAndPassesAtItsScreenPoint) {
    T().successfulCount = 1;
    Drag(kRedToNextOfDot);
    Cells expected = kRedToNextOfDot;
    expected.push_back(kRedEnd);
    ASSERT_EQ(Stored().size(), 1u);
    EXPECT_EQ(Stored().begin()->second, expected);
    EXPECT_EQ(SegmentCount(), 4);
    EXPECT_EQ(play.Passes(), 1);
    const engine::Vec3 dot =
        engine::Camera::Main()->WorldToViewportPoint(Node(kRedEnd).GetTransform().Position());
    EXPECT_NEAR(SunPoint().x, dot.x, 1e-3f);
    EXPECT_NEAR(SunPoint().y, dot.y, 1e-3f);
    EXPECT_GT(std::fabs(SunPoint().x - 0.5f), 0.1f) << "not the middle";
}

TEST_F(LineRules, ALineEndingOneCellPastItsDotDoesNotCount) {
    T().successfulCount = 1;
    Drag({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    ASSERT_EQ(Stored().size(), 1u);
    EXPECT_EQ(Stored().begin()->second, (Cells{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(T().CompleteLineCount(), 0);
    EXPECT_EQ(play.Passes(), 0);
}

TEST_F(LineRules, ADiagonalStepEndsTheTraceUntilTheFingerLifts) {
    Trace({{0, 1}, {0, 2}, {1, 3}}); // (0,2) to (1,3) goes through the cells' corner
    EXPECT_FALSE(T().eligibleArea);
    ASSERT_EQ(Stored().size(), 1u);
    EXPECT_EQ(Stored().begin()->second, (Cells{{0, 1}, {0, 2}}));
    // Further cells are not drawn, not even the line's own dot.
    play.MoveTo(At({0, 3}));
    play.Frames(2);
    play.MoveTo(At({0, 4}));
    play.Frames(2);
    play.MoveTo(At(kRedEnd));
    play.Frames(2);
    EXPECT_TRUE(T().nodes->empty());
    EXPECT_FALSE(Node({0, 3}).onRoute);
    EXPECT_EQ(SegmentCount(), 1);
    play.ReleaseAt(At(kRedEnd));
    play.Frames(2);
    EXPECT_TRUE(T().eligibleArea);
    EXPECT_EQ(Stored().size(), 1u);
    EXPECT_EQ(GameStateManager::Instance()->state, GameState::ON_IDLE);
}

TEST_F(LineRules, EnteringACellOfTheOwnLineCutsEverythingAfterIt) {
    Trace(kRedToNextOfDot);
    play.MoveTo(At({0, 2}));
    play.Frames(3);
    EXPECT_EQ(CellsOf(*T().nodes), (Cells{{0, 1}, {0, 2}}));
    EXPECT_FALSE(Node({0, 3}).onRoute);
    EXPECT_FALSE(Node({0, 4}).onRoute);
    EXPECT_EQ(SegmentCount(), 1);
    // Back on the starting dot: nothing is removed.
    play.MoveTo(At({0, 1}));
    play.Frames(3);
    EXPECT_EQ(CellsOf(*T().nodes), (Cells{{0, 1}, {0, 2}}));
    EXPECT_EQ(SegmentCount(), 1);
}

TEST_F(LineRules, EnteringADotOfAnotherColourStartsALineFromIt) {
    Trace({{0, 1}, {0, 2}, {1, 2}, {1, 1}}); // red, then into the orange dot
    EXPECT_EQ(CellsOf(*T().nodes), (Cells{{1, 1}}));
    EXPECT_EQ(T().color, NodeColor::ORANGE);
    EXPECT_FALSE(Node({0, 2}).onRoute);
    EXPECT_FALSE(Node({0, 1}).onRoute);
    EXPECT_TRUE(Node({1, 1}).focusAnimationState) << "the new dot pulses";
    EXPECT_TRUE(Node({2, 2}).focusAnimationState) << "and its partner";
    play.MoveTo(At({1, 2}));
    play.Frames(2);
    EXPECT_EQ(CellsOf(*T().nodes), (Cells{{1, 1}, {1, 2}}));
    EXPECT_EQ(Node({1, 2}).activeNodeColor, NodeColor::ORANGE);
    EXPECT_EQ(SegmentCount(), 1);
}

TEST_F(LineRules, CrossingAnotherColoursLineErasesIt) {
    Drag({{0, 1}, {0, 2}, {1, 2}, {1, 3}}); // red, stored unfinished
    SettlePulses();
    Trace({{1, 1}, {1, 2}}); // orange through the red line
    EXPECT_TRUE(Stored().empty()) << "the red line is gone";
    EXPECT_FALSE(Node({0, 2}).onRoute);
    EXPECT_FALSE(Node({1, 3}).onRoute);
    EXPECT_EQ(CellsOf(*T().nodes), (Cells{{1, 1}, {1, 2}}));
    EXPECT_EQ(SegmentCount(), 1);
}

TEST_F(LineRules, PressingAMiddleCellResumesTheLineFromItsEnd) {
    Drag({{0, 1}, {0, 2}, {0, 3}});
    const int32_t oldKey = Stored().begin()->first;
    SettlePulses();
    // The next cell must neighbour the line's last node, not the pressed one.
    Trace({{0, 2}, {1, 2}});
    EXPECT_FALSE(T().eligibleArea);
    play.ReleaseAt(At({1, 2}));
    play.Frames(2);
    ASSERT_EQ(Stored().size(), 1u);
    EXPECT_NE(Stored().begin()->first, oldKey) << "the line moved to a new key";
    EXPECT_EQ(Stored().begin()->second, (Cells{{0, 1}, {0, 2}, {0, 3}}));
    EXPECT_FALSE(Node({1, 2}).onRoute);

    // Resumed from its end it goes on, and released next to its dot it is complete.
    T().successfulCount = 1;
    Drag({{0, 3}, {0, 4}});
    ASSERT_EQ(Stored().size(), 1u);
    EXPECT_EQ(Stored().begin()->second, (Cells{{0, 1}, {0, 2}, {0, 3}, {0, 4}, kRedEnd}));
    EXPECT_EQ(play.Passes(), 1);
}

TEST_F(LineRules, ATapOnADotStoresAOneNodeLineThatDoesNotCount) {
    T().successfulCount = 1;
    play.Tap(At({0, 0}), 3);
    ASSERT_EQ(Stored().size(), 1u);
    EXPECT_EQ(Stored().begin()->second, (Cells{{0, 0}}));
    EXPECT_EQ(T().CompleteLineCount(), 0);
    EXPECT_EQ(play.Passes(), 0);
    EXPECT_EQ(GameStateManager::Instance()->state, GameState::ON_IDLE);
}

TEST_F(LineRules, APressOnAPlainCellOffAnyLineDoesNothing) {
    play.Press(At({3, 3}));
    play.Frames(1);
    EXPECT_EQ(GameStateManager::Instance()->state, GameState::ON_IDLE);
    play.MoveTo(At({3, 4}));
    play.Frames(2);
    play.ReleaseAt(At({3, 4}));
    play.Frames(2);
    EXPECT_TRUE(T().nodeDict.empty());
    EXPECT_EQ(T().count, 0);
}

// Keys: every line start at a dot and every trace end with nodes moves the counter on, so each
// stored line has a key of its own; resuming a line and an empty trace end do not.
TEST_F(LineRules, TheKeyCounterGivesEachStoredLineItsOwnKey) {
    EXPECT_EQ(T().count, 0);
    play.Press(At({0, 0}));
    play.Frames(1);
    EXPECT_EQ(T().count, 1);
    EXPECT_EQ(Node({0, 0}).routeIndex, 1);
    play.MoveTo(At({1, 0}));
    play.Frames(2);
    EXPECT_EQ(Node({1, 0}).routeIndex, 1);
    play.ReleaseAt(At({1, 0}));
    play.Frames(2);
    EXPECT_EQ(T().count, 2);
    EXPECT_EQ(Stored().count(1), 1u);

    Drag({{0, 1}, {0, 2}});
    EXPECT_EQ(T().count, 4);
    EXPECT_EQ(Stored().count(3), 1u) << "the second line's key";
    EXPECT_EQ(Stored().size(), 2u);

    // Resuming does not move it at the press; the line is stored under the next key.
    play.Press(At({0, 2}));
    play.Frames(1);
    EXPECT_EQ(T().count, 4);
    play.MoveTo(At({0, 3}));
    play.Frames(2);
    play.ReleaseAt(At({0, 3}));
    play.Frames(2);
    EXPECT_EQ(T().count, 5);
    EXPECT_EQ(Stored().count(3), 0u);
    EXPECT_EQ(Stored().at(4), (Cells{{0, 1}, {0, 2}, {0, 3}}));
    EXPECT_EQ(Node({0, 3}).routeIndex, 4);

    // A broken trace stores its line at the break; the release after it finds nothing.
    SettlePulses();
    Trace({{2, 1}, {3, 1}, {4, 2}});
    EXPECT_EQ(T().count, 7);
    play.ReleaseAt(At({4, 2}));
    play.Frames(2);
    EXPECT_EQ(T().count, 7);
    EXPECT_EQ(Stored().at(6), (Cells{{2, 1}, {3, 1}}));
}

// Fault: the level was passed again by any later trace while enough lines stood, even by a tap
// on a dot during the celebration.
TEST_F(LineRules, APassedLevelIsNotPassedAgain) {
    T().successfulCount = 1;
    Drag(kBlue);
    ASSERT_EQ(play.Passes(), 1);
    ASSERT_EQ(play.StoredLevel(), 1);
    Drag(kRedToNextOfDot);   // another complete line
    play.Tap(At({3, 2}), 3); // a one-node line: the count still holds
    EXPECT_EQ(T().CompleteLineCount(), 2);
    EXPECT_TRUE(play.InGame()) << "still in the celebration";
    EXPECT_EQ(play.Passes(), 1);
    EXPECT_EQ(play.StoredLevel(), 1);
}

// Fault: a step from a cell diagonally into the matching dot joined the pair through a corner.
// It ends the trace as any diagonal step does.
TEST_F(LineRules, ADiagonalStepIntoTheMatchingDotDoesNotJoinThePair) {
    T().successfulCount = 1;
    Trace({{2, 1}, {3, 1}, {4, 2}});
    EXPECT_FALSE(T().eligibleArea);
    EXPECT_FALSE(Node({4, 2}).onRoute);
    play.ReleaseAt(At({4, 2}));
    play.Frames(2);
    ASSERT_EQ(Stored().size(), 1u);
    EXPECT_EQ(Stored().begin()->second, (Cells{{2, 1}, {3, 1}}));
    EXPECT_EQ(play.Passes(), 0);
}

// Fault: a press on a line cell whose line is not in the table resumed a line that did not
// exist (and drew into an empty one). Such a press is ignored.
TEST_F(LineRules, APressOnALineCellMissingFromTheTableIsIgnored) {
    Drag({{0, 1}, {0, 2}, {0, 3}});
    NodeFF& lost = Node({3, 3});
    lost.onRoute = true;
    lost.routeIndex = 999;
    const auto before = Stored();
    const int32_t count = T().count;
    play.Press(At({3, 3}));
    play.Frames(1);
    EXPECT_EQ(GameStateManager::Instance()->state, GameState::ON_IDLE);
    EXPECT_FALSE(MouseFocusIndicator::Instance()->renderer->Enabled());
    EXPECT_EQ(T().nodeDict.count(999), 0u);
    play.MoveTo(At({3, 4}));
    play.Frames(2);
    play.ReleaseAt(At({3, 4}));
    play.Frames(2);
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(T().count, count);
    EXPECT_TRUE(T().nodes->empty());
}

} // namespace
} // namespace FlowLines::test
