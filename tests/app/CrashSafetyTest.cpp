// The crash-safety command's short form: the built program is killed with SIGKILL at random
// moments of a bots' run on one store, and after every kill the store must open, pass the
// integrity check and keep all the progress it had. The checks live in the script, so this
// and the long documented run check the same things.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ProgramRunner.h"
#include "tools/publisher-services/PublisherServer.h"

extern char** environ;

namespace e2e {
namespace {
namespace fs = std::filesystem;

fs::path SourceRoot() {
    return fs::path(__FILE__).parent_path().parent_path().parent_path();
}

// Runs `args` (an argument vector, no shell) with standard output and error into `log`;
// the exit status, or -1 when it could not start or ended on a signal.
int RunScript(std::vector<std::string> args, const fs::path& log) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CrashSafety, KillsAtRandomMomentsNeverCorruptTheStoreNorTakeProgressBack) {
    TempDir dir;
    pubsvc::PublisherOptions options;
    options.dataDir = (dir / "pub").string();
    pubsvc::PublisherServer services(options);
    std::string error;
    ASSERT_TRUE(services.Start(error)) << error;
    const fs::path log = dir / "crash-safety.txt";
    // Half the kills wait for a passed level, so levels are passed and kills land on their
    // ends however slow this build is.
    const int rc = RunScript({"bash", (SourceRoot() / "scripts" / "crash-safety").string(),
                              "--program", ProgramPath().string(), "--services", services.BaseUrl(),
                              "--out", (dir / "runs").string(), "10"},
                             log);
    const std::string out = ReadFile(log);
    EXPECT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("10 kills: level count "), std::string::npos) << out;
    EXPECT_NE(out.find("violations: none"), std::string::npos) << out;
    // The checks saw levels being passed, not only start-ups.
    const auto at = out.find("10 kills: level count ");
    ASSERT_NE(at, std::string::npos);
    EXPECT_GT(std::stoi(out.substr(at + 22)), 0) << out;
}

} // namespace
} // namespace e2e
