// A scripted input file that is not a plain file is refused before the first frame.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/Options.h"
#include "app/ProgramRunner.h"

namespace e2e {
namespace {

TEST(ProgramInputFile, APipeOrADeviceIsRefusedAtOnceWithExitTwo) {
    TempDir dir;
    const std::string fifo = (dir / "script.pipe").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::vector<std::string> paths = {fifo, "/dev/zero", dir.Path().string()};
    std::vector<ProgramRun> runs;
    for (const std::string& path : paths) {
        runs.push_back({{"--headless", "--frames", "5", "--input", path}, {}, dir.Path()});
        runs.back().timeLimitSeconds = 30; // a pipe would wait for a writer for ever
    }
    const auto results = RunChildren(runs);
    for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        const ProgramResult& r = results[i];
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(r.exitCode, 2) << r.Describe();
        const std::string line =
            "minigames: input file '" + paths[i] + "': cannot read: not a regular file\n";
        EXPECT_EQ(r.err.substr(0, line.size()), line);
        EXPECT_EQ(r.out, "");
    }
}

} // namespace
} // namespace e2e
