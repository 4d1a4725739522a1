#pragma once
// Shared timing rule of the toolkit's frame-counted waits: summed float frame times drift, so
// a duration counts as reached within a small tolerance (0.5 s at 60 frames per second is
// exactly 30 frames, never 31).
namespace toolkit {

constexpr float kTimeTolerance = 1e-5f;

inline bool TimeReached(float elapsed, float duration) {
    return elapsed + kTimeTolerance >= duration;
}

} // namespace toolkit
