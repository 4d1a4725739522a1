/*
 * Feeds lists of raw input events to an InputProcessor, one BeginFrame call per frame, and checks
 * the state it leaves. That state holds the primary pointer, the list of touches, the keys and the
 * typed text. Down and up flags last a single frame, and when one frame brings both a press and a
 * release of the same finger or key, the later events are held back for the next BeginFrame. State
 * carries over between calls, so the order of the frames within a test matters.
 */
#include <gtest/gtest.h>

#include "engine/input/InputProcessor.h"

using namespace engine;

namespace {
using E = InputEvent;

// Returns a pointer into the state's own list, so use it before the next BeginFrame. Null means
// the finger is not listed.
const Touch* FindTouch(const InputState& s, int id) {
    for (auto& t : s.touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

struct Edges {
    bool down, held, up;
};
Edges Primary(const InputProcessor& p) {
    return {p.State().pointerDown, p.State().pointerHeld, p.State().pointerUp};
}
} // namespace

TEST(InputProcessor, PrimaryPointerEdgesPerFrame) {
    InputProcessor p;
    // One frame's events and the flags expected after it. Held is already true in the frame of the
    // press and already false in the frame of the release.
    struct Frame {
        std::vector<E> events;
        bool down, held, up;
    };
    std::vector<Frame> frames = {
        {{}, false, false, false},        {{E::Down(0, {10, 20})}, true, true, false},
        {{}, false, true, false},         {{E::Move(0, {30, 40})}, false, true, false},
        {{E::Up(0)}, false, false, true}, {{}, false, false, false},
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        p.BeginFrame(frames[i].events);
        Edges e = Primary(p);
        EXPECT_EQ(e.down, frames[i].down) << "frame " << i;
        EXPECT_EQ(e.held, frames[i].held) << "frame " << i;
        EXPECT_EQ(e.up, frames[i].up) << "frame " << i;
    }
    EXPECT_EQ(p.State().pointerPosition, (Vec2{30, 40})); // kept after release
}

TEST(InputProcessor, TapWithinOneFrameIsSplitOverTwoFrames) {
    InputProcessor p;
    // The press is taken now; the move and the release wait, so code that polls once per frame
    // still sees both edges.
    p.BeginFrame({E::Down(0, {5, 5}), E::Move(0, {8, 5}), E::Up(0, {9, 5})});
    EXPECT_TRUE(p.State().pointerDown);
    EXPECT_FALSE(p.State().pointerUp);
    ASSERT_EQ(p.State().touches.size(), 1u);
    EXPECT_EQ(p.State().touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(p.State().touches[0].position, (Vec2{5, 5})); // the press position
    EXPECT_EQ(p.HeldBack(), 2u);

    p.BeginFrame({});
    EXPECT_FALSE(p.State().pointerDown);
    EXPECT_TRUE(p.State().pointerUp);
    ASSERT_EQ(p.State().touches.size(), 1u);
    EXPECT_EQ(p.State().touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(p.State().touches[0].position, (Vec2{9, 5}));
    // Both held events are applied in this frame, so the delta runs from the press at x = 5 to the
    // release at x = 9.
    EXPECT_EQ(p.State().touches[0].deltaPosition, (Vec2{4, 0}));

    p.BeginFrame({});
    EXPECT_TRUE(p.State().touches.empty());
    EXPECT_EQ(p.HeldBack(), 0u);
}

TEST(InputProcessor, ReleaseAndPressInOneFrameGiveTwoEdges) {
    InputProcessor p;
    p.BeginFrame({E::Down(0, {1, 1})});
    // The release belongs to the press of the frame before and is applied now. The new press waits
    // a frame, so that up and down are not both set at once.
    p.BeginFrame({E::Up(0), E::Down(0, {50, 50})});
    EXPECT_TRUE(p.State().pointerUp);
    EXPECT_FALSE(p.State().pointerDown);
    p.BeginFrame({});
    EXPECT_TRUE(p.State().pointerDown);
    EXPECT_EQ(p.State().pointerPosition, (Vec2{50, 50}));
}

TEST(InputProcessor, TouchPhasesAndDeltas) {
    InputProcessor p;
    struct Step {
        std::vector<E> events;
        TouchPhase phase;
        Vec2 delta;
    };
    // The steps share one processor. Two moves in a frame add up: (100,100) to (110,100) to
    // (120,90) gives (20,-10). A move to the same place leaves the finger Stationary.
    std::vector<Step> steps = {
        {{E::Down(3, {100, 100})}, TouchPhase::Began, {0, 0}},
        {{}, TouchPhase::Stationary, {0, 0}},
        {{E::Move(3, {110, 100}), E::Move(3, {120, 90})}, TouchPhase::Moved, {20, -10}},
        {{E::Move(3, {120, 90})}, TouchPhase::Stationary, {0, 0}},
        {{E::Cancel(3)}, TouchPhase::Canceled, {0, 0}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        p.BeginFrame(steps[i].events);
        const Touch* t = FindTouch(p.State(), 3);
        ASSERT_NE(t, nullptr) << "step " << i;
        EXPECT_EQ(t->phase, steps[i].phase) << "step " << i;
        EXPECT_EQ(t->deltaPosition, steps[i].delta) << "step " << i;
        // The press position stays fixed while the finger moves.
        EXPECT_EQ(t->pressPosition, (Vec2{100, 100}));
    }
    // A canceled touch is listed for one frame, as an ended one is, and then dropped.
    p.BeginFrame({});
    EXPECT_EQ(FindTouch(p.State(), 3), nullptr);
}

TEST(InputProcessor, TwoFingersAreListedInTheOrderTheyBegan) {
    InputProcessor p;
    p.BeginFrame({E::Down(1, {600, 300})});
    p.BeginFrame({E::Down(0, {100, 300})});
    ASSERT_EQ(p.State().touches.size(), 2u);
    EXPECT_EQ(p.State().touches[0].fingerId, 1);
    EXPECT_EQ(p.State().touches[1].fingerId, 0);
    EXPECT_EQ(p.State().touches[1].phase, TouchPhase::Began);
    // The first finger is the primary pointer; the second does not press it again.
    EXPECT_FALSE(p.State().pointerDown);
    EXPECT_EQ(p.State().pointerId, 1);

    p.BeginFrame({E::Up(1)});
    EXPECT_TRUE(p.State().pointerUp);
    // The ended finger keeps its place for this frame, so the other one is still at index 1.
    ASSERT_EQ(p.State().touches.size(), 2u);
    EXPECT_EQ(p.State().touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(p.State().touches[1].phase, TouchPhase::Stationary);
    p.BeginFrame({});
    ASSERT_EQ(p.State().touches.size(), 1u);
    EXPECT_FALSE(p.State().pointerHeld); // the remaining finger is not the primary pointer
    // The next new finger is.
    p.BeginFrame({E::Down(2, {10, 10})});
    EXPECT_TRUE(p.State().pointerDown);
    EXPECT_EQ(p.State().pointerId, 2);
}

TEST(InputProcessor, MultiTouchOffIgnoresExtraFingersUntilTheyRise) {
    InputProcessor p;
    p.SetMultiTouch(false);
    p.BeginFrame({E::Down(0, {10, 10})});
    p.BeginFrame({E::Down(1, {20, 20})});
    EXPECT_EQ(p.State().touches.size(), 1u);
    // The end of finger 0 does not let finger 1 in: its move must not create a touch, because its
    // press was ignored.
    p.BeginFrame({E::Up(0), E::Move(1, {25, 25})});
    p.BeginFrame({});
    EXPECT_TRUE(p.State().touches.empty()); // finger 1 stays ignored while it is down
    // The release ends the ignoring, so the next press of the same id counts as a new finger.
    p.BeginFrame({E::Up(1)});
    p.BeginFrame({E::Down(1, {30, 30})});
    ASSERT_EQ(p.State().touches.size(), 1u);
    EXPECT_EQ(p.State().touches[0].fingerId, 1);
}

TEST(InputProcessor, KeysHaveEdgesAndIgnoreRepeats) {
    InputProcessor p;
    // The second press is a repeat and makes no new edge. The release is held back as for a tap,
    // so the key reads as held in this frame and as up in the next.
    p.BeginFrame({E::KeyPress(Key::Escape), E::KeyPress(Key::Escape), E::KeyRelease(Key::Escape)});
    EXPECT_TRUE(p.State().keyDown[int(Key::Escape)]);
    EXPECT_TRUE(p.State().keyHeld[int(Key::Escape)]);
    EXPECT_FALSE(p.State().keyUp[int(Key::Escape)]);
    p.BeginFrame({});
    EXPECT_FALSE(p.State().keyDown[int(Key::Escape)]);
    EXPECT_FALSE(p.State().keyHeld[int(Key::Escape)]);
    EXPECT_TRUE(p.State().keyUp[int(Key::Escape)]);
    p.BeginFrame({});
    EXPECT_FALSE(p.State().keyUp[int(Key::Escape)]);
}

TEST(InputProcessor, TypedTextLastsOneFrame) {
    InputProcessor p;
    // Pieces typed in one frame are joined in order of arrival.
    p.BeginFrame({E::Typed("ab"), E::Typed("ç")});
    EXPECT_EQ(p.State().text, "abç");
    p.BeginFrame({});
    EXPECT_EQ(p.State().text, "");
}

TEST(InputProcessor, ReleaseAllCancelsFingersAndReleasesKeys) {
    InputProcessor p;
    p.BeginFrame({E::Down(0, {1, 1}), E::Down(1, {2, 2}), E::KeyPress(Key::Left)});
    // ReleaseAllEvents only returns the events that would end what is down; they take effect when
    // passed to BeginFrame.
    p.BeginFrame(p.ReleaseAllEvents());
    ASSERT_EQ(p.State().touches.size(), 2u);
    EXPECT_EQ(p.State().touches[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(p.State().touches[1].phase, TouchPhase::Canceled);
    EXPECT_TRUE(p.State().keyUp[int(Key::Left)]);
    // A canceled primary finger also reports pointerUp, so code waiting for the release is not
    // left hanging.
    EXPECT_TRUE(p.State().pointerUp);
}
