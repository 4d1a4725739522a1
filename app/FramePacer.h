#pragma once
// Paces a windowed frame loop to its target rate without spinning. When presenting waits for
// the display at about the target rate, the display paces and the loop never sleeps; otherwise
// (no vertical sync, a driver that claims it but returns at once, a display of another rate,
// a software renderer) the loop sleeps until the next frame is due. Pure logic on a clock the
// caller reads, so it is tested without waiting.
#include <chrono>

namespace app {

struct PresentTiming {
    bool vsync = false;  // presenting is meant to wait for the display
    int refreshRate = 0; // the display's refresh rate in Hz (0: unknown)
};

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(PresentTiming timing = {}) : _timing(timing) {}

    // Frames per second to keep (0 or less: the display's rate, or 60 when it is unknown).
    void SetTargetRate(int framesPerSecond);
    // Called once a frame has been presented, with the time then; returns how long to sleep
    // before the next frame starts (zero: start it at once).
    Clock::duration FramePresented(Clock::time_point now);

    // True while the display's vertical sync is left to pace the frames.
    bool VsyncPaces() const;
    Clock::duration Period() const { return _period; }

  private:
    PresentTiming _timing;
    Clock::duration _period = std::chrono::microseconds(16667);
    bool _started = false;
    bool _vsyncFailed = false; // presenting came back too early too often
    int _earlyPresents = 0;    // frames in a row presented well before their period
    Clock::time_point _last{}; // when the last frame was presented
    Clock::time_point _due{};  // when the next frame is due (sleeping mode)
};

} // namespace app
