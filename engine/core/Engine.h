#pragma once
// The engine: world, scenes, routines, clocks and generator, and the frame loop that drives
// them in one fixed order (see Engine.cpp).
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineState.h"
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

    // Systems run by phase (System.h), and in the order they were added within a phase. A
    // system added while a frame runs is found at once but joins the frame's hooks at the next
    // frame boundary, so no loop over the systems is disturbed.
    template <class T> T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        AddSystemImpl(std::move(system));
        return ref;
    }
    // The system of type T (or derived from it), or null. Looked up once per type and cached.
    template <class T> T* GetSystem() const {
        const std::size_t slot = detail::TypeSlot<T>();
        if (slot < _lookup.size() && _lookup[slot] != kNotLookedUp)
            return static_cast<T*>(_lookup[slot]);
        T* found = nullptr;
        for (auto& s : _ownedSystems)
            if ((found = dynamic_cast<T*>(s.get()))) break;
        if (slot >= _lookup.size()) _lookup.resize(slot + 1, kNotLookedUp);
        _lookup[slot] = found;
        return found;
    }
    // Systems in the order their hooks run.
    const std::vector<EngineSystem*>& Systems() const { return _systems; }

    // This engine's instance of T (see EngineState.h).
    template <class T> T& State() { return _state.Get<T>(); }
    detail::StateTable& StateTable() { return _state; }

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
    static inline EngineSystem* const kNotLookedUp = reinterpret_cast<EngineSystem*>(1);
    void AddSystemImpl(std::unique_ptr<EngineSystem> system);
    void JoinSystems();
    void AdvanceClock();
    void RunFixedSteps();

    EngineConfig _config;
    detail::StateTable _state; // declared early: outlives the world, routines and systems
    Clock _clock;
    RandomGenerator _rng;
    RoutineScheduler _routines;
    World _world;
    SceneManager _scenes;
    std::vector<EngineSystem*> _systems;                      // hook order
    std::vector<std::unique_ptr<EngineSystem>> _ownedSystems; // add order
    std::vector<EngineSystem*> _joining;                      // added during the current frame
    mutable std::vector<EngineSystem*> _lookup;               // by type slot
    bool _systemsBusy = false; // a frame (or another walk of the hooks) runs: systems join later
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
