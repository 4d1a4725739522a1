#include "toolkit/Moves.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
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
            if (!m->paused) t += Moves::DeltaTime;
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
        t += Moves::DeltaTime;
    }
    func();
}

Moves* Host(const char* what) {
    Moves* host = Moves::instance.Get();
    if (!host)
        engine::EngineLog::Error(std::string("Moves: no host in the scene; ") + what +
                                 " does not run");
    return host;
}

} // namespace

void Moves::Awake() {
    instance = engine::ObjectRef<Moves>(this);
    _lastTime = engine::Engine::Current().GetClock().realTime;
    DeltaTime = 0;
}

void Moves::Update() {
    double now = engine::Engine::Current().GetClock().realTime;
    DeltaTime = static_cast<float>(now - _lastTime);
    _lastTime = now;
}

engine::RoutineHandle Moves::startMove(std::shared_ptr<Move> move) {
    if (!move) return {};
    Moves* host = Host("a move");
    if (!host) return {};
    move->_host = engine::ObjectRef<Moves>(host);
    // Stored before the routine's first step, which may already end the move.
    move->action = {};
    engine::RoutineHandle handle = host->StartRoutine(FrameRoutine(move));
    move->action = handle;
    return handle;
}

engine::RoutineHandle Moves::executeWithDelay(std::function<void()> func) {
    Moves* host = Host("a delayed call");
    if (!host || !func) return {};
    return host->StartRoutine(NextFrameCall(std::move(func)));
}

engine::RoutineHandle Moves::executeWithDelay(std::function<void()> func, float delay) {
    if (!func) return {};
    if (delay <= 0) {
        func();
        return {};
    }
    Moves* host = Host("a delayed call");
    if (!host) return {};
    return host->StartRoutine(DelayedCall(std::move(func), delay));
}
