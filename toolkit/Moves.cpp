#include "toolkit/Moves.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "toolkit/Move.h"
#include "toolkit/Timing.h"

namespace {

float Progress(const Move& m, float x) {
    float p = m.curve ? m.curve(x) : x;
    return m.ease ? m.ease(p) : p;
}

// One frame of writes per frame; allocates nothing once started.
engine::Routine FrameRoutine(std::shared_ptr<Move> m) {
    if (m->delay > 0) co_await engine::WaitSeconds{m->delay};
    // A duration of 0 or less has no frames in between: straight to the end values.
    if (m->animTime > 0) {
        float t = 0;
        m->Apply(0);
        while (t <= m->animTime + toolkit::kTimeTolerance) {
            m->Apply(Progress(*m, t / m->animTime));
            if (!m->paused) t += Moves::DeltaTime();
            co_await engine::NextFrame{};
        }
    }
    // Through the curve, so a curve that ends off 1 leaves the target off its end values.
    m->Apply(Progress(*m, 1));
    for (auto& f : m->callback)
        if (f) f();
}

engine::Routine NextFrameCall(std::function<void()> func) {
    co_await engine::NextFrame{};
    func();
}

engine::Routine DelayedCall(std::function<void()> func, float delay) {
    float t = 0;
    while (!toolkit::TimeReached(t, delay)) {
        co_await engine::NextFrame{};
        t += Moves::DeltaTime();
    }
    func();
}

struct HostState {
    engine::ObjectRef<Moves> instance;
    int sceneLoad = 0; // the scene load in which `instance` was registered
    float deltaTime = 0;
};

HostState& State() {
    return engine::EngineState<HostState>();
}

int CurrentSceneLoad() {
    return engine::Engine::HasCurrent() ? engine::Engine::Current().GetScenes().LoadCount() : 0;
}

Moves* HostFor(const char* what) {
    Moves* host = Moves::Host();
    if (!host)
        engine::EngineLog::Error(std::string("Moves: no engine to host ") + what +
                                 "; it does not run");
    return host;
}

} // namespace

Moves* Moves::InstanceRef::Get() const {
    return State().instance.Get();
}

void Moves::InstanceRef::Reset() {
    State().instance.Reset();
}

Moves::InstanceRef& Moves::InstanceRef::operator=(engine::ObjectRef<Moves> host) {
    HostState& s = State();
    s.instance = host;
    s.sceneLoad = CurrentSceneLoad();
    return *this;
}

float Moves::DeltaTime() {
    return State().deltaTime;
}

Moves* Moves::Host() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    HostState& s = State();
    if (Moves* live = s.instance.Get(); live && s.sceneLoad == CurrentSceneLoad()) return live;
    Moves& host = engine::SceneObject::Create("Moves").AddComponent<Moves>();
    // Made in the middle of a frame: moves started now read this frame's real time, as they
    // would from a host that had been there since the scene began.
    if (!host._registered) host.Register(engine::Engine::Current().GetClock().unscaledDelta);
    return &host;
}

void Moves::Register(float deltaTime) {
    _registered = true;
    instance = engine::ObjectRef<Moves>(this);
    _lastTime = engine::Engine::Current().GetClock().realTime;
    State().deltaTime = deltaTime;
}

void Moves::Awake() {
    if (!_registered) Register(0);
}

void Moves::Update() {
    double now = engine::Engine::Current().GetClock().realTime;
    State().deltaTime = static_cast<float>(now - _lastTime);
    _lastTime = now;
}

engine::RoutineHandle Moves::startMove(std::shared_ptr<Move> move) {
    if (!move) return {};
    Moves* host = HostFor("a move");
    if (!host) return {};
    move->_host = engine::ObjectRef<Moves>(host);
    // Stored before the routine's first step, which may already end the move.
    move->action = {};
    engine::RoutineHandle handle = host->StartRoutine(FrameRoutine(move));
    move->action = handle;
    return handle;
}

engine::RoutineHandle Moves::executeWithDelay(std::function<void()> func) {
    Moves* host = HostFor("a delayed call");
    if (!host || !func) return {};
    return host->StartRoutine(NextFrameCall(std::move(func)));
}

engine::RoutineHandle Moves::executeWithDelay(std::function<void()> func, float delay) {
    if (!func) return {};
    if (delay <= 0) {
        func();
        return {};
    }
    Moves* host = HostFor("a delayed call");
    if (!host) return {};
    return host->StartRoutine(DelayedCall(std::move(func), delay));
}
