/*
 * Exercises delayed calls by stepping the engine frame by frame and checking when, or whether,
 * each action ran. An id returned by LateInvoke links scheduling, the pending check and
 * cancelling. Delays follow scaled game time, so the tests count frames at 60 per second and do
 * not wait on a real clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitTest.h"
#include "toolkit/LateInvokeQueue.h"

using Orra::Quickhand::LateInvokeQueue;

namespace {

class LateInvokeQueueTest : public toolkit_test::EngineTest {
  protected:
    // The queue is reached through static calls and shared by all tests, so it is emptied on both
    // sides of each one; a leftover call would upset the pending counts and the id blocks.
    void SetUp() override { LateInvokeQueue::CancelAll(); }
    void TearDown() override { LateInvokeQueue::CancelAll(); }
    engine::SceneObject& host = Make("host");
};

TEST_F(LateInvokeQueueTest, IdsComeFromDisjointBlocksUntilCancelAll) {
    for (int round = 0; round < 3; ++round) {
        for (int32_t block = 0; block < 4; ++block) {
            int32_t id = LateInvokeQueue::LateInvoke(
                host, [] {}, 1.f);
            // Successive calls draw from successive ranges of 2147: the first id lies in 0 to
            // 2146, the second in 2147 to 4293. Later rounds expect the same ranges, so CancelAll
            // must also restart the block count.
            EXPECT_GE(id, block * 2147);
            EXPECT_LT(id, block * 2147 + 2147);
            EXPECT_TRUE(LateInvokeQueue::IsPending(id));
        }
        LateInvokeQueue::CancelAll();
        EXPECT_EQ(LateInvokeQueue::PendingCount(), 0u);
    }
}

TEST_F(LateInvokeQueueTest, RunsAfterGameTimeAndForgetsTheCall) {
    struct Case {
        float scale;
        int64_t expectedFrame; // -1: never within the run
    };
    // Half a second is 30 frames at normal speed and 60 at half speed; at scale 0 game time stands
    // still and the call stays pending through all 90 frames.
    for (Case c : {Case{1.f, 30}, Case{0.5f, 60}, Case{0.f, -1}}) {
        engine::Time::SetTimeScale(c.scale);
        int64_t ranAt = -1;
        int64_t start = Frame();
        int32_t id = LateInvokeQueue::LateInvoke(
            host, [&] { ranAt = Frame() - start; }, 0.5f);
        for (int i = 0; i < 90; ++i)
            engine.Step();
        EXPECT_EQ(ranAt, c.expectedFrame) << "time scale " << c.scale;
        EXPECT_EQ(LateInvokeQueue::IsPending(id), c.expectedFrame < 0);
        // The call frozen at scale 0 holds references to locals of this pass, so it has to be
        // dropped before they go out of scope.
        LateInvokeQueue::CancelAll();
    }
}

TEST_F(LateInvokeQueueTest, NoDelayRunsInsideTheCall) {
    bool ran = false;
    int32_t id = LateInvokeQueue::LateInvoke(
        host, [&] { ran = true; }, 0.f);
    // No frame has been stepped: the action ran before LateInvoke returned, so the id it returns
    // is already finished.
    EXPECT_TRUE(ran);
    EXPECT_FALSE(LateInvokeQueue::IsPending(id));
    EXPECT_EQ(LateInvokeQueue::PendingCount(), 0u);
}

TEST_F(LateInvokeQueueTest, CancelledCallsNeverRunAndStaleIdsAreHarmless) {
    int ran = 0;
    int32_t first = LateInvokeQueue::LateInvoke(
        host, [&] { ran += 1; }, 0.1f);
    int32_t second = LateInvokeQueue::LateInvoke(
        host, [&] { ran += 10; }, 0.1f);
    LateInvokeQueue::CancelAt(second);
    EXPECT_FALSE(LateInvokeQueue::IsPending(second));
    // The condition is never true, so this steps the full 20 frames, well past the 6 that 0.1 s
    // takes.
    StepUntil([] { return false; }, 20);
    // The actions add 1 and 10, so the sum tells which ran: 11 would mean that the cancelled one
    // ran too.
    EXPECT_EQ(ran, 1);
    LateInvokeQueue::CancelAt(first);  // already ran
    LateInvokeQueue::CancelAt(second); // already cancelled
    LateInvokeQueue::CancelAt(-5);     // never existed
    EXPECT_EQ(ran, 1);
}

TEST_F(LateInvokeQueueTest, ArgumentsAreCapturedWhenScheduled) {
    std::vector<std::string> got;
    std::string word = "first";
    LateInvokeQueue::LateInvoke<std::string>(
        host, [&](std::string s) { got.push_back(s); }, word, 0.05f);
    LateInvokeQueue::LateInvoke<int, float, std::string, char>(
        host,
        [&](int a, float b, std::string c, char d) {
            // to_string gives "2.500000" for the float, and its first three characters are "2.5".
            got.push_back(std::to_string(a) + "/" + std::to_string(b).substr(0, 3) + "/" + c + d);
        },
        1, 2.5f, "x", '!', 0.05f);
    word = "changed";
    StepUntil([] { return false; }, 10);
    EXPECT_EQ(got, (std::vector<std::string>{"first", "1/2.5/x!"}));
}

TEST_F(LateInvokeQueueTest, ADestroyedHostDropsItsCallsButKeepsTheEntry) {
    bool ran = false;
    int32_t id = LateInvokeQueue::LateInvoke(
        host, [&] { ran = true; }, 0.5f);
    // The host is destroyed while the call is still waiting, with 0.3 s of its delay left.
    StepUntil([] { return false; }, 12); // 0.2 s
    host.Destroy();
    StepUntil([] { return false; }, 60);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(LateInvokeQueue::IsPending(id));
    LateInvokeQueue::CancelAll();
    EXPECT_EQ(LateInvokeQueue::PendingCount(), 0u);
}

TEST_F(LateInvokeQueueTest, AnActionMayCancelEverythingAndScheduleAgain) {
    int32_t again = -1;
    bool secondRan = false;
    LateInvokeQueue::LateInvoke(
        host,
        [&] {
            // With no delay this action runs inside the outer LateInvoke, which must still clean
            // up its own entry after the queue was emptied and refilled under it.
            LateInvokeQueue::CancelAll();
            again = LateInvokeQueue::LateInvoke(
                host, [&] { secondRan = true; }, 0.1f);
        },
        0.f);
    // The finished call removed only its own entry, not the new one.
    EXPECT_TRUE(LateInvokeQueue::IsPending(again));
    StepUntil([] { return false; }, 10);
    EXPECT_TRUE(secondRan);
}

} // namespace
