#include "app/FramePacer.h"

#include <cmath>

namespace app {
namespace {
// A display within this share of the target's period paces the frames by itself.
constexpr double kRateTolerance = 0.05;
// Presents this much shorter than the period, this many times in a row, mean the driver does
// not wait for the display after all.
constexpr double kEarlyShare = 0.75;
constexpr int kEarlyLimit = 8;
} // namespace

void FramePacer::SetTargetRate(int framesPerSecond) {
    int rate = framesPerSecond;
    if (rate <= 0) rate = _timing.refreshRate > 0 ? _timing.refreshRate : 60;
    _period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
}

bool FramePacer::VsyncPaces() const {
    if (!_timing.vsync || _vsyncFailed || _timing.refreshRate <= 0) return false;
    const double refresh = 1.0 / _timing.refreshRate;
    const double period = std::chrono::duration<double>(_period).count();
    return std::fabs(refresh - period) <= kRateTolerance * period;
}

FramePacer::Clock::duration FramePacer::FramePresented(Clock::time_point now) {
    if (!_started) {
        _started = true;
        _last = now;
        _due = now + _period;
        return VsyncPaces() ? Clock::duration::zero() : _period;
    }
    const Clock::duration interval = now - _last;
    _last = now;
    if (VsyncPaces()) {
        const bool early = std::chrono::duration<double>(interval).count() <
                           kEarlyShare * std::chrono::duration<double>(_period).count();
        _earlyPresents = early ? _earlyPresents + 1 : 0;
        if (_earlyPresents < kEarlyLimit) {
            _due = now + _period;
            return Clock::duration::zero();
        }
        _vsyncFailed = true; // sleep from now on
        _due = now;
    }
    // Due times step by whole periods so the rate holds on average; a loop that fell more than
    // a frame behind starts afresh instead of rushing to catch up.
    _due += _period;
    if (_due < now) _due = now;
    if (_due > now + _period) _due = now + _period; // the period became shorter
    return _due - now;
}

} // namespace app
