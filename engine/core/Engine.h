#pragma once
// The engine: world, scenes, routines, clocks and generator, and the frame loop that drives
// them in one fixed order (see Engine.cpp).
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scenes.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

struct EngineConfig {
    bool headless = true;
    double frameTime = 1.0 / 60.0; // virtual clock step when headless
    uint64_t seed = 1;
    // Local date and time at start when headless (default 2026-01-01 12:00:00 UTC).
    std::optional<std::chrono::system_clock::time_point> startTime;
};

class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that is alive now (one at a time).
    static Engine& Current();
    static bool HasCurrent();

    const EngineConfig& Config() const { return _config; }
    World& GetWorld() { return _world; }
    SceneManager& GetScenes() { return _scenes; }
    RoutineScheduler& Routines() { return _routines; }
    Clock& GetClock() { return _clock; }
    RandomGenerator& Rng() { return _rng; }

    // Systems are called in the order they were added.
    template <class T> T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        _systems.push_back(system.get());
        _ownedSystems.push_back(std::move(system));
        return ref;
    }
    template <class T> T* GetSystem() const {
        for (auto* s : _systems)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }

    // One frame. Headless, the clock advances by the frame time; windowed, by real time.
    void Step();
    void RunFrames(int64_t frames);
    // Runs frames until the real (virtual) clock reads `seconds` since start: an absolute
    // time, not a duration.
    void RunUntil(double seconds);
    // Runs frames for `seconds` more of real (virtual) time.
    void RunFor(double seconds) { RunUntil(_clock.realTime + seconds); }
    // Flushes systems and destroys every object; called by the destructor too.
    void Shutdown();

    void RequestQuit() { _quit = true; }
    bool QuitRequested() const { return _quit; }
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    int VSyncCount() const { return _vsync; }
    void SetVSyncCount(int v) { _vsync = v; }

  private:
    void AdvanceClock();
    void RunFixedSteps();

    EngineConfig _config;
    Clock _clock;
    RandomGenerator _rng;
    RoutineScheduler _routines;
    World _world;
    SceneManager _scenes;
    std::vector<EngineSystem*> _systems;
    std::vector<std::unique_ptr<EngineSystem>> _ownedSystems;
    double _fixedAccumulator = 0;
    double _gameDelta = 0;
    bool _quit = false;
    bool _shutDown = false;
    int _targetFrameRate = -1;
    int _vsync = 1;
    std::chrono::steady_clock::time_point _realStart;
    std::chrono::steady_clock::time_point _lastFrame;
};

} // namespace engine
