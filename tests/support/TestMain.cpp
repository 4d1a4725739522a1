#include <gtest/gtest.h>

#include "engine/core/Log.h"

// Shared main: engine log lines stay out of test output unless MG_TEST_LOG is set.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("MG_TEST_LOG")) engine::EngineLog::SetLevel(engine::LogLevel::Off);
    return RUN_ALL_TESTS();
}
