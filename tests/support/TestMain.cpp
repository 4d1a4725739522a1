#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"

// Shared main: tests draw offscreen, find the source tree's assets, and keep engine log lines
// out of their output unless MG_TEST_LOG is set.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("MINIGAMES_ASSETS", MG_SOURCE_ASSETS, 0);
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("MG_TEST_LOG")) engine::EngineLog::SetLevel(engine::LogLevel::Off);
    return RUN_ALL_TESTS();
}
