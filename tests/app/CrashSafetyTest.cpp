// The crash-safety command's short form: the built program is killed with SIGKILL at random
// moments of a bots' run on one store, and after every kill the store must open, pass the
// integrity check and keep all the progress it had. The checks live in the script, so this
// and the long documented run check the same things.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ProgramRunner.h"
#include "tools/publisher-services/PublisherServer.h"

namespace e2e {
namespace {
namespace fs = std::filesystem;

fs::path SourceRoot() {
    return fs::path(__FILE__).parent_path().parent_path().parent_path();
}

TEST(CrashSafety, KillsAtRandomMomentsNeverCorruptTheStoreNorTakeProgressBack) {
    TempDir dir;
    pubsvc::PublisherOptions options;
    options.dataDir = (dir / "pub").string();
    pubsvc::PublisherServer services(options);
    std::string error;
    ASSERT_TRUE(services.Start(error)) << error;
    // Half the kills wait for a passed level, so levels are passed and kills land on their
    // ends however slow this build is.
    ProgramRun run{{(SourceRoot() / "scripts" / "crash-safety").string(), "--program",
                    ProgramPath().string(), "--services", services.BaseUrl(), "--out",
                    (dir / "runs").string(), "10"}};
    run.program = "/bin/bash";
    run.timeLimitSeconds = 900;
    const ProgramResult result = RunChild(run);
    const std::string out = result.out + result.err;
    EXPECT_EQ(result.exitCode, 0) << result.Describe() << out;
    EXPECT_NE(out.find("10 kills: level count "), std::string::npos) << out;
    EXPECT_NE(out.find("violations: none"), std::string::npos) << out;
    // The checks saw levels being passed, not only start-ups.
    const auto at = out.find("10 kills: level count ");
    ASSERT_NE(at, std::string::npos);
    EXPECT_GT(std::stoi(out.substr(at + 22)), 0) << out;
}

} // namespace
} // namespace e2e
