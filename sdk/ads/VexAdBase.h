#pragma once
// One ad unit of one format: its loading state, its retry back-off and the ad layer's callbacks.
// The mediation adapters derive from the format classes, make the SDK calls and feed the SDK's
// notifications into the callback methods.
#include <cstdint>
#include <string>

#include "engine/core/Routine.h"
#include "sdk/ads/AdEvent.h"

class VexAdBase {
  public:
    static constexpr const char* kTag = "VexAdBase";

    VexAdBase(std::string adUnit, bool autoFetch);
    // Stops a pending back-off, so no request ever reaches a unit that is gone.
    virtual ~VexAdBase();
    VexAdBase(const VexAdBase&) = delete;
    VexAdBase& operator=(const VexAdBase&) = delete;

    AdEvent<> OnAdLoaded;
    AdEvent<> OnAdFailed;
    int32_t maxDelayInSeconds = 32; // kept for the record; the back-off has no upper bound

    virtual void Request() {}

    const std::string& AdUnit() const { return _adUnit; }
    int32_t RetryCount() const { return _retryCount; }
    bool BackoffPending() const { return _runner.IsValid(); }
    // ln(failures + 1) seconds: 0 before any failure, growing without limit.
    static double BackoffDelay(int32_t retryCount);

  protected:
    // At most one back-off waits per unit: a second completion in the same frame finds it
    // pending and adds none.
    void StartBackoff();
    void ResetBackoff();

    bool _autoFetch;
    std::string _adUnit;
    bool _isLoaded = false;
    int32_t _retryCount = 0;
    engine::RoutineHandle _runner;

  private:
    engine::Routine BackoffRoutine(double delay);
};
