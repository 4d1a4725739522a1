// A writer process is killed with SIGKILL at random moments while it commits the store every
// frame. Each time, the store must open cleanly and hold one whole frame at least as recent
// as the last frame the writer reported committed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/TempDir.h"

using namespace engine;

namespace {

std::string Blob(int frame) {
    // Spans several pages, so a frame touches more than one page of the file.
    return std::string(3000 + frame % 700, static_cast<char>('a' + frame % 26));
}

// Runs in the child: one frame after another, each writing a few keys, then reporting the
// frame number once the engine's end of frame has committed it.
[[noreturn]] void RunWriter(const std::string& path, int reportFd) {
    {
        Engine engine;
        PrefStore& store = engine.AddSystem(PrefStore::Open(path));
        int frame = store.GetInt("frame");
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            ++frame;
            store.SetInt("frame", frame);
            store.SetString("text", "frame-" + std::to_string(frame));
            store.SetFloat("half", static_cast<float>(frame) * 0.5f);
            store.SetString("blob", Blob(frame));
            if (frame % 2)
                store.SetInt("odd", frame);
            else
                store.DeleteKey("odd");
            engine.Step();
            if (write(reportFd, &frame, sizeof frame) != sizeof frame) break;
        }
    }
    _exit(0);
}

// The last whole frame number the writer reported (`last` when it reported nothing more).
int LastReported(int fd, int last = 0) {
    int value = 0;
    size_t got = 0;
    char* bytes = reinterpret_cast<char*>(&value);
    ssize_t n;
    while ((n = read(fd, bytes + got, sizeof value - got)) > 0) {
        got += static_cast<size_t>(n);
        if (got == sizeof value) {
            last = value;
            got = 0;
        }
    }
    return last;
}

} // namespace

TEST(PrefStoreCrash, SurvivesKillsAtRandomMomentsWithoutLosingCommittedFrames) {
    testing_support::TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pause(0, 40000); // microseconds

    int previous = 0;
    int roundsWithFrames = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunWriter(path, fds[1]);
        }
        close(fds[1]);
        // Odd rounds let the writer commit once first, so most kills land amid frames; even
        // rounds may also hit it while it opens or creates the store.
        int firstReport = 0;
        if (round % 2 == 1) {
            ASSERT_EQ(read(fds[0], &firstReport, sizeof firstReport), ssize_t(sizeof firstReport));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(pause(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own";
        const int reported = LastReported(fds[0], firstReport);
        close(fds[0]);

        LogCapture log;
        auto store = PrefStore::Open(path);
        ASSERT_TRUE(store->IsPersistent());
        ASSERT_FALSE(log.Contains("preference store", LogLevel::Warning)) << log.Lines()[0].text;
        ASSERT_FALSE(std::filesystem::exists(path + ".corrupt-1"));

        const int frame = store->GetInt("frame");
        EXPECT_GE(frame, reported) << "a committed frame was lost";
        EXPECT_GE(frame, previous) << "the store went back in time";
        if (frame > 0) {
            // One whole frame: every key from the same one.
            EXPECT_EQ(store->GetString("text"), "frame-" + std::to_string(frame));
            EXPECT_EQ(store->GetFloat("half"), static_cast<float>(frame) * 0.5f);
            EXPECT_TRUE(store->GetString("blob") == Blob(frame));
            EXPECT_EQ(store->HasKey("odd"), frame % 2 == 1);
            EXPECT_EQ(store->Size(), frame % 2 ? 5u : 4u);
        }
        if (frame > previous) ++roundsWithFrames;
        previous = frame;
    }
    EXPECT_GE(roundsWithFrames, 15) << "the writer rarely got to commit; the test proves little";
}
