#pragma once
// The shared steps of the over-time helpers (fill, colour, scale): starting from the value at
// the call, each end of frame set the blend at elapsed / time by the game's frame time, then
// exactly the target, then the completion callback. A target destroyed meanwhile is skipped.
#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "toolkit/Timing.h"

namespace toolkit {

// Access: bool Alive(), T Get(), void Set(T); Blend: T(T from, T to, float t).
template <class T, class Access, class Blend>
engine::Routine OverTime(Access access, Blend blend, T target, float time,
                         std::function<void()> onComplete) {
    if (time < 0) time = 0;
    T initial = access.Alive() ? access.Get() : target;
    float elapsed = engine::Time::DeltaTime();
    while (true) {
        co_await engine::EndOfFrame{};
        if (TimeReached(elapsed, time)) break;
        if (access.Alive())
            access.Set(blend(initial, target, std::clamp(elapsed / time, 0.f, 1.f)));
        elapsed += engine::Time::DeltaTime();
    }
    if (access.Alive()) access.Set(target);
    if (onComplete) onComplete();
}

} // namespace toolkit
