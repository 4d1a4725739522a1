#include "engine/core/Engine.h"

#include <cmath>
#include <ctime>
#include <thread>

#include "engine/core/Log.h"

// The frame, in this order (the timing rules of every game rely on it):
//   1. input: systems read window events or the scripted source (OnInput); network pumps
//   2. clocks advance (virtual ticks headless, real time in a window)
//   3. zero or more fixed steps: fixed-step hooks, then systems (physics step and contact
//      reports), then routines waiting for the fixed step
//   4. first-update hooks of new behaviours, then every update hook
//   5. routines waiting for a frame, for seconds or for a predicate resume
//   6. late-update hooks
//   7. drawing (OnDraw)
//   8. routines waiting for the end of the frame resume
//   9. destroyed objects are removed, a pending scene load happens, systems finish the
//      frame (OnEndOfFrame: the preference store commits)
namespace engine {
namespace {
Engine* g_current = nullptr;

std::chrono::system_clock::time_point DefaultStart() {
    // 2026-01-01 12:00:00 UTC
    return std::chrono::system_clock::time_point(std::chrono::seconds(1767268800));
}
} // namespace

Engine::Engine(EngineConfig config)
    : _config(config), _rng(config.seed), _routines(_clock), _world(_routines),
      _scenes(_world, [this] { _world.FlushDestroyed(_systems); }) {
    if (g_current) EngineLog::Warning("a second engine was created; it replaces the first");
    g_current = this;
    _clock.startInstant = _config.headless ? _config.startTime.value_or(DefaultStart())
                                           : std::chrono::system_clock::now();
    _realStart = _lastFrame = std::chrono::steady_clock::now();
}

Engine::~Engine() {
    Shutdown();
    // Systems go after the objects they serve.
    _ownedSystems.clear();
    _systems.clear();
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() {
    if (!g_current) {
        EngineLog::Error("no engine is running");
        std::abort();
    }
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

void Engine::Shutdown() {
    if (_shutDown) return;
    _shutDown = true;
    _routines.StopAll();
    _world.DestroyAll();
    for (auto* s : _systems)
        s->OnShutdown();
}

void Engine::AdvanceClock() {
    double dt;
    if (_config.headless) {
        dt = _config.frameTime;
        ++_clock.frameCount;
        // Whole ticks: real time never drifts from frameCount * step.
        _clock.realTime = static_cast<double>(_clock.frameCount) * dt;
    } else {
        if (_targetFrameRate > 0) {
            auto frame = std::chrono::duration<double>(1.0 / _targetFrameRate);
            auto next =
                _lastFrame + std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame);
            if (std::chrono::steady_clock::now() < next) std::this_thread::sleep_until(next);
        }
        auto now = std::chrono::steady_clock::now();
        dt = std::chrono::duration<double>(now - _lastFrame).count();
        _lastFrame = now;
        ++_clock.frameCount;
        _clock.realTime = std::chrono::duration<double>(now - _realStart).count();
    }
    double capped = std::min(dt, static_cast<double>(_clock.maximumDelta));
    _clock.unscaledDelta = static_cast<float>(dt);
    _clock.deltaTime = static_cast<float>(capped * _clock.timeScale);
    _gameDelta = capped * _clock.timeScale;
    _clock.gameTime += _gameDelta;
}

void Engine::RunFixedSteps() {
    _fixedAccumulator += _gameDelta;
    // The float step read as the decimal it was written as (0.02f -> 0.02).
    const double step = std::round(static_cast<double>(_clock.fixedDelta) * 1e6) / 1e6;
    // A small epsilon so 0.02 s steps land exactly on the 60 Hz frames they belong to.
    while (_fixedAccumulator + 1e-9 >= step) {
        _fixedAccumulator -= step;
        _clock.fixedTime += step;
        _clock.inFixedStep = true;
        _world.RunFixedUpdates();
        for (auto* s : _systems)
            s->OnFixedStep(_clock.fixedDelta);
        _routines.ResumeFixedStep();
        _clock.inFixedStep = false;
    }
}

void Engine::Step() {
    if (_shutDown) return;
    _world.AwakePending();
    for (auto* s : _systems)
        s->OnInput();             // 1
    AdvanceClock();               // 2
    RunFixedSteps();              // 3
    _world.RunStartsAndUpdates(); // 4
    _routines.ResumeUpdate();     // 5
    _world.RunLateUpdates();      // 6
    for (auto* s : _systems)
        s->OnDraw();                 // 7
    _routines.ResumeEndOfFrame();    // 8
    _world.FlushDestroyed(_systems); // 9
    _scenes.ProcessPending();
    _world.AwakePending();
    for (auto* s : _systems)
        s->OnEndOfFrame();
}

void Engine::RunFrames(int64_t frames) {
    for (int64_t i = 0; i < frames && !_quit; ++i)
        Step();
}

void Engine::RunUntil(double seconds) {
    while (!_quit && _clock.realTime + 1e-9 < seconds)
        Step();
}

} // namespace engine
