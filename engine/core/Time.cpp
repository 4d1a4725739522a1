/*
 * Reads and adjusts the current engine's clock through static calls and passes application
 * settings on to that engine. While inFixedStep is set, game time and delta come from the fixed
 * step, so one hook body works in both kinds of update. No state is kept here.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {
namespace {
Clock& C() {
    return Engine::Current().GetClock();
}
} // namespace

float Time::GameTime() {
    return static_cast<float>(C().inFixedStep ? C().fixedTime : C().gameTime);
}
float Time::DeltaTime() {
    return C().inFixedStep ? C().fixedDelta : C().deltaTime;
}
float Time::RealTime() {
    return static_cast<float>(C().realTime);
}
double Time::RealTimeDouble() {
    return C().realTime;
}
float Time::UnscaledDeltaTime() {
    return C().unscaledDelta;
}
float Time::FixedDeltaTime() {
    return C().fixedDelta;
}
void Time::SetFixedDeltaTime(float step) {
    // Zero and negative steps become 0.0001, so the step stays positive.
    C().fixedDelta = std::max(step, 0.0001f);
}
float Time::TimeScale() {
    return C().timeScale;
}
void Time::SetTimeScale(float scale) {
    C().timeScale = std::max(scale, 0.f);
}
int64_t Time::FrameCount() {
    return C().frameCount;
}
std::chrono::system_clock::time_point Time::Now() {
    if (!Engine::Current().Config().headless) return std::chrono::system_clock::now();
    // A realTime of 2.5 gives startInstant plus 2,500,000 microseconds, so headless dates follow
    // the virtual clock.
    auto micros = static_cast<int64_t>(C().realTime * 1e6);
    return C().startInstant + std::chrono::microseconds(micros);
}

void Application::SetTargetFrameRate(int fps) {
    Engine::Current().SetTargetFrameRate(fps);
}
int Application::TargetFrameRate() {
    return Engine::Current().TargetFrameRate();
}
void Application::SetVSyncCount(int count) {
    Engine::Current().SetVSyncCount(count);
}
int Application::VSyncCount() {
    return Engine::Current().VSyncCount();
}
void Application::Quit() {
    Engine::Current().RequestQuit();
}
bool Application::IsHeadless() {
    return Engine::Current().Config().headless;
}

} // namespace engine
