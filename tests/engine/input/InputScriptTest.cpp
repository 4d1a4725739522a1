/*
 * Parses input scripts from text and checks the events, the error messages and the rules for when
 * an event is due. Each script line names a moment, by frame or by time, and an action. The result
 * carries both an error string and the events; an empty error means success, and a failed parse
 * leaves no events.
 */
#include <gtest/gtest.h>

#include "engine/input/InputScript.h"

using namespace engine;

TEST(InputScript, ParsesEveryAction) {
    // Mixes in a comment, a blank line, a CRLF ending and extra spaces, none of which may produce
    // an event or an error.
    auto s = ParseInputScript("# a comment\n"
                              "\n"
                              "frame 30 down 0 360 640\n"
                              "time 1.5 move 0 400.5 600\r\n"
                              "  frame 31   up  \n"
                              "frame 32 up 2 10 20\n"
                              "time 2 cancel 1\n"
                              "frame 40 tap 1 5 6\n"
                              "frame 41 key press escape\n"
                              "frame 42 key down Left\n"
                              "frame 43 text  hello world\n");
    ASSERT_EQ(s.error, "");
    // Nine action lines give eleven events, since tap and key press each expand to a down and an
    // up.
    ASSERT_EQ(s.events.size(), 11u);
    auto& e = s.events;
    EXPECT_EQ(e[0].when.kind, InputWhen::Kind::Frame);
    EXPECT_EQ(e[0].when.frame, 30);
    EXPECT_EQ(e[0].event.kind, InputEvent::Kind::Down);
    EXPECT_EQ(e[0].event.position, (Vec2{360, 640}));
    EXPECT_EQ(e[1].when.kind, InputWhen::Kind::Time);
    EXPECT_DOUBLE_EQ(e[1].when.time, 1.5);
    EXPECT_EQ(e[1].event.position, (Vec2{400.5f, 600}));
    EXPECT_EQ(e[2].event.kind, InputEvent::Kind::Up);
    // With no finger given, up applies to finger 0. It carries no position, which hasPosition
    // tells apart from a release at a given point.
    EXPECT_EQ(e[2].event.finger, 0);
    EXPECT_FALSE(e[2].event.hasPosition);
    EXPECT_EQ(e[3].event.finger, 2);
    EXPECT_TRUE(e[3].event.hasPosition);
    EXPECT_EQ(e[4].event.kind, InputEvent::Kind::Cancel);
    EXPECT_EQ(e[5].event.kind, InputEvent::Kind::Down); // tap: down ...
    EXPECT_EQ(e[6].event.kind, InputEvent::Kind::Up);   // ... and up
    EXPECT_EQ(e[7].event.kind, InputEvent::Kind::KeyDown);
    EXPECT_EQ(e[8].event.kind, InputEvent::Kind::KeyUp);
    EXPECT_EQ(e[8].event.key, Key::Escape);
    EXPECT_EQ(e[9].event.key, Key::Left);
    EXPECT_EQ(e[10].event.text, " hello world"); // one separator removed, the rest kept
}

TEST(InputScript, RejectsBadLinesWithTheirNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    Case cases[] = {
        {"frame x down 0 1 2", "line 1: bad frame number 'x'"},
        {"frame -1 down 0 1 2", "line 1: bad frame number '-1'"},
        {"time 1e400 up", "line 1: bad time '1e400'"},
        {"at 3 up", "line 1: a line starts with 'frame' or 'time', not 'at'"},
        {"frame 3", "line 1: missing action"},
        {"\nframe 3 down 0 1", "line 2: missing y"},
        {"frame 3 down 0 1 2 3", "line 1: unexpected '3'"},
        {"frame 3 down a 1 2", "line 1: bad finger id 'a'"},
        {"frame 3 move 0 1 2x", "line 1: bad position '1 2x'"},
        {"frame 3 jump 0", "line 1: unknown action 'jump'"},
        {"frame 3 key hold escape", "line 1: unknown key action 'hold'"},
        {"frame 3 key down f13", "line 1: unknown key 'f13'"},
        {"frame 3 text", "line 1: missing text"},
        {"frame 3 reachability", "line 1: missing reachability (off, carrier or local)"},
        {"frame 3 reachability wifi",
         "line 1: unknown reachability 'wifi' (off, carrier or local)"},
        {"time 1 reachability off now", "line 1: unexpected 'now'"},
    };
    for (auto& c : cases) {
        auto s = ParseInputScript(c.text);
        EXPECT_EQ(s.error, c.error) << c.text;
        EXPECT_TRUE(s.events.empty()) << c.text;
    }
}

TEST(InputScript, DueRules) {
    // Due takes the current frame and the current time. A frame rule ignores the time and a time
    // rule ignores the frame, so the other argument is set to a value that would give the wrong
    // answer if it were used.
    EXPECT_TRUE(InputWhen::Next().Due(1, 0));
    EXPECT_FALSE(InputWhen::AtFrame(5).Due(4, 10));
    EXPECT_TRUE(InputWhen::AtFrame(5).Due(5, 0));
    EXPECT_FALSE(InputWhen::AtTime(0.5).Due(100, 0.49));
    // 30 frames of 1/60 s reach 0.5 s exactly, despite rounding.
    EXPECT_TRUE(InputWhen::AtTime(0.5).Due(30, 30 * (1.0 / 60.0)));
}

TEST(InputScript, MissingFileIsAnError) {
    // An unreadable file comes back through the error string, as a syntax error does.
    auto s = LoadInputScript("/nonexistent/dir/input.txt");
    EXPECT_NE(s.error.find("cannot read"), std::string::npos);
}
