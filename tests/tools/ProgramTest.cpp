// The program itself: the port line on standard output and a clean exit on a stop signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

// POSIX leaves it to the program to declare this variable; it passes the test's environment on to
// the child.
extern char** environ;

namespace {

// Reads standard output until its first newline (or until the program closes it).
std::string ReadLine(int fd) {
    // One byte at a time, so nothing after the newline is consumed. The later check for extra
    // output depends on that.
    std::string line;
    char c = 0;
    while (read(fd, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

// Starts the real program with its output on a pipe, reads the port, makes a request, then stops
// it by signal. Both signals must lead to a normal exit with status 0.
TEST(PublisherProgramTest, PrintsItsPortAndStopsCleanlyOnSignal) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) /
                                             ("pubsvc_program_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        // The child's standard output becomes the pipe's write end; its input and error output go
        // to /dev/null.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string data = folder.string();
        const char* argv[] = {
            PUBLISHER_SERVICES_PROGRAM, "--port", "0", "--data", data.c_str(), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ),
                  0);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its own write end, or the pipe would never report its end and a
        // child that died silently would leave ReadLine blocked.
        close(out[1]);

        const std::string line = ReadLine(out[0]);
        ASSERT_FALSE(line.empty());
        const int port = std::stoi(line);
        // stoi ignores trailing characters, so converting back catches anything printed after the
        // digits.
        EXPECT_EQ(std::to_string(port), line); // nothing but the number
        httplib::Client client("127.0.0.1", port);
        httplib::Result answer = client.Get("/game/idfa");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
        EXPECT_TRUE(std::filesystem::exists(folder / "impressions.sqlite"));

        kill(pid, signal);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // True when the program returned by itself, false when the signal killed it.
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // Standard output held the port line alone.
        char rest = 0;
        // The child has exited and the write end is closed everywhere, so 0 means end of output.
        EXPECT_EQ(read(out[0], &rest, 1), 0);
        close(out[0]);
        std::filesystem::remove_all(folder);
    }
}

// Judges by the exit status alone, 2 for an unknown mode; both output streams are discarded.
TEST(PublisherProgramTest, RefusesABadArgumentWithUsage) {
    const char* argv[] = {PUBLISHER_SERVICES_PROGRAM, "--mode", "config=teapot", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

} // namespace
