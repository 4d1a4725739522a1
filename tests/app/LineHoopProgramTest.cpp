// The line dunk as the program plays it when asked for by name: its bot draws the lines and
// wins, and the shell goes on with its cycle.
#include <gtest/gtest.h>

#include "app/ExpectedCycle.h"
#include "app/ProgramRunner.h"

namespace e2e {
namespace {

TEST(ProgramCycle, TheLineDunkBotWinsItsFirstLevelGivenAtStart) {
    TempDir dir;
    const ProgramResult r =
        RunChild({Headless(dir, {"--bots", "--scene", "LineHoop", "--seconds", "16"})});
    ASSERT_EQ(r.exitCode, 0) << r.Describe();
    const CycleState s = FromDump(r.Dump());
    EXPECT_GE(s.levels.count("LineHoop") ? s.levels.at("LineHoop") : 0, 1) << r.Describe();
    EXPECT_GE(s.gameIndex, 1);
}

} // namespace
} // namespace e2e
