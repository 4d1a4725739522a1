/*
 * Waits before asking for an ad again: StartBackoff starts a routine that sleeps for BackoffDelay
 * and then calls Request, which the derived classes supply, while ResetBackoff stops the wait and
 * zeroes the count.
 */
#include "sdk/ads/VexAdBase.h"

#include <cmath>

#include "sdk/bootstrap/VexLog.h"
#include "sdk/bootstrap/VexRoutineRunner.h"
#include "toolkit/TextFormat.h"

VexAdBase::VexAdBase(std::string adUnit, bool autoFetch)
    : _autoFetch(autoFetch), _adUnit(std::move(adUnit)) {}

VexAdBase::~VexAdBase() {
    if (_runner.IsValid()) VexRoutineRunner::StopRoutine(_runner);
}

double VexAdBase::BackoffDelay(int32_t retryCount) {
    // The added 1 keeps the logarithm defined at 0; a count of 1 gives about 0.69 s and 3 about
    // 1.39 s.
    return std::log(static_cast<double>(retryCount) + 1.0);
}

void VexAdBase::StartBackoff() {
    VexLog::D(kTag, "Starting backoff in ad unit " + _adUnit + "...");
    if (_runner.IsValid()) return;
    _runner = VexRoutineRunner::StartRoutine(BackoffRoutine(BackoffDelay(_retryCount)));
}

engine::Routine VexAdBase::BackoffRoutine(double delay) {
    VexLog::D(kTag, toolkit::Composite("In backoff {0}.. Waiting for {1}", {_adUnit, delay}));
    co_await engine::WaitSeconds{static_cast<float>(delay)};
    VexLog::D(kTag, "Waited enough. Requesting ad " + _adUnit);
    // Cleared before Request, because a StartBackoff made from inside it would return early on a
    // valid handle.
    _runner = {};
    Request();
}

void VexAdBase::ResetBackoff() {
    VexLog::D(kTag, "Resetting backoff in ad unit " + _adUnit + "...");
    if (_runner.IsValid()) VexRoutineRunner::StopRoutine(_runner);
    _runner = {};
    _retryCount = 0;
}
