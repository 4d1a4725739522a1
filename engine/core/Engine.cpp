#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Memory.h"

// The frame, in this order (the timing rules of every game rely on it; FrameOrderTest pins it).
// Systems run their hooks by phase (System.h): input, UI, network, physics, drawing, services,
// persistence; within a phase, in the order they were added. Behaviour hooks run in the order
// the behaviours were created. Routines resume in the order they were started and never on
// behalf of an object or a behaviour marked for destruction.
//   0. frame boundary: systems added since the last boundary join; objects created since the
//      last frame wake (Awake, OnEnable, parents first)
//   1. OnInput, by phase:
//        input      window events or due scripted events become this frame's pointer, touches
//                   and keys; scripted reachability switches take effect; the pause and resume
//                   of the application reach every behaviour (OnApplicationPause)
//        UI         UI pointer events on the element under the pointer, topmost first
//                   (down, up, click, enter, exit, drag)
//        network    transfers advance; answers due this frame complete their requests
//        physics    pointer areas on 2D shapes (area down, enter, exit, up)
//   2. clocks advance (virtual ticks headless, real time in a window)
//   3. zero or more fixed steps, each: objects created since step 0 wake; FixedUpdate hooks (a
//      behaviour not started yet gets its Start just before its first FixedUpdate); then
//      OnFixedStep by phase (the physics step; contact reports after it: enter, stay, exit);
//      then routines waiting for the fixed step
//   4. objects created since then wake; Start of every behaviour not started yet, then every
//      Update hook
//   5. routines waiting for a frame, for seconds or for a predicate resume (a request being
//      awaited counts as a predicate: its answer arrived at step 1)
//   6. LateUpdate hooks
//   7. OnDraw by phase: cameras and renderers, then canvases and overlays; screenshots
//   8. routines waiting for the end of the frame resume
//   9. destroyed objects and components are removed: OnDisable and OnDestroy (children
//      first), then their routines are stopped, then OnObjectRemoved per system by phase; a
//      pending scene load happens (the old scene goes the same way, the new one is built and
//      wakes); then OnEndOfFrame by phase: services deliver queued notifications (advertising
//      identifier answers, remote values), the preference store commits last
namespace engine {
namespace {
Engine* g_current = nullptr;
// State set while no engine runs; dropped when the next engine starts.
std::unique_ptr<detail::StateTable> g_detachedState;

std::chrono::system_clock::time_point DefaultStart() {
    // 2026-01-01 12:00:00 UTC
    return std::chrono::system_clock::time_point(std::chrono::seconds(1767268800));
}
} // namespace

const char* SystemPhaseName(SystemPhase phase) {
    static const char* const names[kSystemPhaseCount] = {
        "input", "UI", "network", "physics", "drawing", "services", "persistence"};
    const int i = static_cast<int>(phase);
    return i >= 0 && i < kSystemPhaseCount ? names[i] : "unknown";
}

namespace detail {
std::size_t NextTypeSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

void StateTable::Clear() {
    // Newest first: later state may refer to earlier state.
    while (!_owned.empty()) {
        std::unique_ptr<StateBase> last = std::move(_owned.back());
        _owned.pop_back();
        for (auto& slot : _slots)
            if (slot == last.get()) slot = nullptr;
        last.reset();
    }
    _slots.clear();
}

StateTable& CurrentStateTable() {
    if (g_current) return g_current->StateTable();
    if (!g_detachedState) g_detachedState = std::make_unique<StateTable>();
    return *g_detachedState;
}
} // namespace detail

Engine::Engine(EngineConfig config)
    : _config(config), _rng(config.seed), _routines(_clock), _world(_routines),
      _scenes(_world, [this] {
          // A load outside a frame walks the systems' removal hooks too.
          const bool busy = std::exchange(_systemsBusy, true);
          _world.FlushDestroyed(_systems);
          _systemsBusy = busy;
      }) {
    KeepBigBlocksApart();
    if (g_current) EngineLog::Warning("a second engine was created; it replaces the first");
    g_current = this;
    // State set without an engine belongs to no run: a new engine starts fresh.
    g_detachedState.reset();
    _clock.startInstant = _config.headless ? _config.startTime.value_or(DefaultStart())
                                           : std::chrono::system_clock::now();
    _realStart = _lastFrame = std::chrono::steady_clock::now();
}

Engine::~Engine() {
    Shutdown();
    // Systems go after the objects they serve.
    _systems.clear();
    _joining.clear();
    _lookup.clear();
    // Newest first: the preference store, added first, goes last.
    while (!_ownedSystems.empty())
        _ownedSystems.pop_back();
    _state.Clear();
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

void Engine::AddSystemImpl(std::unique_ptr<EngineSystem> system) {
    EngineSystem* raw = system.get();
    _ownedSystems.push_back(std::move(system));
    _lookup.clear(); // a lookup that found nothing may find this one now
    // The hook order is left as it is while hooks walk it; the system joins at the boundary.
    if (_systemsBusy) {
        _joining.push_back(raw);
        return;
    }
    _systems.push_back(raw);
    std::stable_sort(_systems.begin(), _systems.end(), [](EngineSystem* a, EngineSystem* b) {
        return static_cast<int>(a->Phase()) < static_cast<int>(b->Phase());
    });
}

void Engine::JoinSystems() {
    if (_joining.empty()) return;
    std::vector<EngineSystem*> joining = std::move(_joining);
    _joining.clear();
    _systems.insert(_systems.end(), joining.begin(), joining.end());
    std::stable_sort(_systems.begin(), _systems.end(), [](EngineSystem* a, EngineSystem* b) {
        return static_cast<int>(a->Phase()) < static_cast<int>(b->Phase());
    });
}

void Engine::Shutdown() {
    if (_shutDown) return;
    _shutDown = true;
    _routines.StopAll();
    _world.DestroyAll();
    JoinSystems();
    _systemsBusy = true; // for good: a system added now has nothing left to join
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
        // The loop that steps a windowed engine paces it (after presenting, where vertical sync
        // waits); the clock only reads how long the frame took.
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
    JoinSystems(); // 0
    _systemsBusy = true;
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
    _systemsBusy = false;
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
