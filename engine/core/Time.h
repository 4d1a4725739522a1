#pragma once
// Clocks of the frame loop. Headless runs count whole ticks of a virtual clock so the same
// input gives the same frames; windowed runs read the real clock.
#include <chrono>
#include <cstdint>

namespace engine {

struct Clock {
    double gameTime = 0;      // scaled, seconds since start
    double realTime = 0;      // unscaled, seconds since start
    double fixedTime = 0;     // game time of the last fixed step
    float deltaTime = 0;      // scaled frame delta
    float unscaledDelta = 0;  // real frame delta
    float fixedDelta = 0.02f; // physics step
    float timeScale = 1;
    float maximumDelta = 1.f / 3.f; // longest frame the fixed steps catch up on
    int64_t frameCount = 0;
    bool inFixedStep = false;
    // Local date and time at realTime 0 (a fixed instant when headless).
    std::chrono::system_clock::time_point startInstant{};
};

// Static access to the current engine's clock.
class Time {
  public:
    static float GameTime();        // scaled seconds since start
    static float DeltaTime();       // scaled frame delta; the fixed step inside fixed hooks
    static float RealTime();        // unscaled seconds since start
    static double RealTimeDouble(); // the same at full precision (long runs keep their fractions)
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static float TimeScale();
    static void SetTimeScale(float scale); // negative values clamp to 0
    static int64_t FrameCount();
    // Local date and time (virtual when headless).
    static std::chrono::system_clock::time_point Now();
};

class Application {
  public:
    // Frames per second a window keeps; -1: the display's rate (60 when it is unknown).
    static void SetTargetFrameRate(int fps);
    static int TargetFrameRate();
    static void SetVSyncCount(int count);
    static int VSyncCount();
    static void Quit();
    static bool IsHeadless();
};

} // namespace engine
