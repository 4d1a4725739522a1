// The line drawing pieces are linked into the program but make no scene: asked for by any of
// their names, the program refuses them like any other unknown scene.
#include <gtest/gtest.h>

#include "app/ProgramRunner.h"

namespace e2e {
namespace {

TEST(ProgramFlags, TheLineDrawingPiecesAreNoScenes) {
    TempDir dir;
    const std::vector<std::string> names = {"LinePieces",     "LineDiviso",
                                            "DrawIn",         "LineController",
                                            "ObjectDetector", "GravityController"};
    std::vector<ProgramRun> runs;
    for (const std::string& name : names)
        runs.push_back({{"--headless", "--scene", name}, {}, dir.Path()});
    const auto results = RunChildren(runs);
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(results[i].exitCode, 2) << results[i].Describe();
        EXPECT_NE(results[i].err.find("minigames: unknown scene '" + names[i] + "'"),
                  std::string::npos)
            << results[i].err;
    }
}

} // namespace
} // namespace e2e
