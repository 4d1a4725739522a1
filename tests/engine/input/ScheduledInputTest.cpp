// Scheduled input beyond pointer events: reachability switches, long scripts, script files
// that are not plain files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AppInfo.h"

using namespace engine;

namespace {

// Adds events with mixed kinds of due rule and takes them frame by frame. Those due together must
// come out in the order they were added, not grouped by kind: frame 3 yields finger 1 by time,
// then 3 and 4 by frame.
TEST(InputScheduleTest, ADueFrameGetsItsEventsInTheOrderAddedWhateverTheirKindOfWhen) {
    InputSchedule schedule;
    auto add = [&](InputWhen when, int finger) {
        schedule.Add({when, InputEvent::Down(finger, {0, 0})});
    };
    add(InputWhen::AtFrame(5), 0);
    add(InputWhen::AtTime(0.05), 1); // frame 3 at 60 frames per second
    add(InputWhen::Next(), 2);
    add(InputWhen::AtFrame(3), 3);
    add(InputWhen::AtFrame(3), 4);
    // Every ordered comparison with NaN is false, so this entry never becomes due and is the one
    // left at the end.
    add(InputWhen::AtTime(std::nan("")), 5); // never due
    const double step = 1.0 / 60.0;
    const std::vector<std::vector<int>> expected = {{2}, {}, {1, 3, 4}, {}, {0}, {}};
    for (int frame = 1; frame <= 6; ++frame) {
        std::vector<int> fingers;
        for (const auto& s : schedule.TakeDue(frame, frame * step))
            fingers.push_back(s.event.finger);
        EXPECT_EQ(fingers, expected[frame - 1]) << "frame " << frame;
    }
    EXPECT_EQ(schedule.Size(), 1u);
}

// Samples the reachability in each Update, so index 0 of the output is frame 1.
struct NetworkSeen : public Behaviour {
    std::vector<Reachability>* out = nullptr;
    void Update() override { out->push_back(AppInfo::InternetReachability()); }
};

class ScheduledInputTest : public ::testing::Test {
  protected:
    ScheduledInputTest() {
        input = &engine.AddSystem(std::make_unique<InputSystem>());
        SceneObject::Create("seen").AddComponent<NetworkSeen>().out = &seen;
    }
    // Reachability is set through static AppInfo state that the engine does not own, so it is
    // reset here to keep one test from changing the next.
    ~ScheduledInputTest() override { AppInfo::Reset(); }
    Engine engine{EngineConfig{}};
    InputSystem* input;
    std::vector<Reachability> seen; // by frame, from frame 1
};

TEST_F(ScheduledInputTest, AScriptSwitchesTheNetworkAtItsTimes) {
    ASSERT_EQ(input->AddScript("time 0.05 reachability off\n"
                               "frame 5 reachability carrier\n"
                               "frame 5 down 0 10 10\n"
                               "time 0.1 reachability local\n"),
              "");
    engine.RunFrames(7);
    using R = Reachability;
    // Time 0.05 falls on frame 3 and time 0.1 on frame 6. A switch is already visible to the
    // Update of its own frame, and the first two frames show the starting value.
    const std::vector<R> expected = {R::ViaLocalArea, R::ViaLocalArea, R::NotReachable,
                                     R::NotReachable, R::ViaCarrier,   R::ViaLocalArea,
                                     R::ViaLocalArea};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(input->PendingScripted(), 0u);
}

TEST_F(ScheduledInputTest, ALongScriptCostsEachFrameWhatIsDueInIt) {
    // 100,000 lines over 300 frames, frame and time lines mixed, as a long recorded run.
    std::string script;
    for (int line = 0; line < 100000; ++line) {
        const int frame = 1 + line * 3 / 1000;
        const int x = line % 700;
        if (line % 2)
            script += "frame " + std::to_string(frame) + " move 0 " + std::to_string(x) + " 5\n";
        else
            script +=
                "time " + std::to_string(frame / 60.0) + " move 0 " + std::to_string(x) + " 5\n";
    }
    // Added before the script so that finger 0 is already down when the moves of frame 1 arrive.
    input->Press(0, {1, 1}, InputWhen::AtFrame(1));
    ASSERT_EQ(input->AddScript(script), "");
    size_t remaining = input->PendingScripted();
    for (int frame = 1; frame <= 300; ++frame) {
        engine.Step();
        const size_t taken = remaining - input->PendingScripted();
        remaining = input->PendingScripted();
        // The work per frame may exceed the events taken by at most 2, however long the script is.
        // Scanning the whole queue would look at up to 100,000 entries and fail here.
        EXPECT_LE(input->Pending().LastLookedAt(), taken + 2) << "frame " << frame;
    }
    EXPECT_EQ(remaining, 0u);
    // The last line is 99999, and 99999 % 700 = 599.
    EXPECT_EQ(Input::PointerPosition(), (Vec2{599, 5})); // the last line of the last frame
}

TEST(InputScriptFiles, OnlyRegularFilesAreRead) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "script_files";
    std::filesystem::create_directories(dir);
    const std::string fifo = (dir / "pipe").string();
    // mkfifo fails if the path exists, so a pipe left by an interrupted run is removed first.
    std::filesystem::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A pipe with no writer would block the open; a device never ends.
    for (const std::string& path : {fifo, std::string("/dev/zero"), dir.string()}) {
        InputScript s = LoadInputScript(path);
        EXPECT_EQ(s.error, "cannot read: not a regular file");
        EXPECT_TRUE(s.events.empty());
    }
    std::filesystem::remove(fifo);
}

} // namespace
