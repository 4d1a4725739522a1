/*
 * Tracks whether a banner unit is meant to be visible and turns its show, hide, load and failure
 * into two shared notices, showing and hiding, which belong to the engine state and not to one
 * unit. Room for the banner is announced on load, not in Show, so the screen makes no gap for a
 * banner that has not arrived. Hide, Destroy and a failed load give the room back.
 */
#include "sdk/ads/VexBannerAd.h"

#include "engine/core/EngineState.h"
#include "sdk/bootstrap/VexLog.h"
#include "toolkit/TextFormat.h"

uint64_t BannerNotice::Add(Handler handler) {
    std::lock_guard<std::mutex> lock(_mutex);
    const uint64_t id = _next++;
    _handlers.emplace(id, std::move(handler));
    return id;
}

void BannerNotice::Remove(uint64_t id) {
    std::lock_guard<std::mutex> lock(_mutex);
    _handlers.erase(id);
}

// Copies the handlers under the lock and calls them after releasing it, so a handler can add or
// remove handlers without deadlocking on the mutex. One removed during the call still runs this
// time.
void BannerNotice::Invoke() const {
    std::map<uint64_t, Handler> now;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        now = _handlers;
    }
    for (const auto& [id, h] : now)
        if (h) h();
}

namespace {
struct BannerNotices {
    BannerNotice showing, hiding;
};
} // namespace

BannerNotice& VexBannerAd::OnBannerShowing() {
    return engine::EngineState<BannerNotices>().showing;
}

BannerNotice& VexBannerAd::OnBannerHiding() {
    return engine::EngineState<BannerNotices>().hiding;
}

VexBannerAd::VexBannerAd(std::string adUnit, bool autoFetch)
    : VexAdBase(std::move(adUnit), autoFetch) {
    VexLog::Info(kTag, "Creating banner for " + _adUnit);
}

void VexBannerAd::DebugLog(const std::string& message) const {
    VexLog::D(kTag, "VexBannerAd - AdUnit: " + _adUnit + " - " + message);
}

void VexBannerAd::Show() {
    _isShowing = true;
    DebugLog("Show");
}

void VexBannerAd::Hide() {
    _isShowing = false;
    DebugLog("Hide");
    OnBannerHiding().Invoke();
}

void VexBannerAd::Destroy() {
    _isShowing = false;
    DebugLog("Destroy");
    UnregisterEvents();
    OnBannerHiding().Invoke();
}

void VexBannerAd::RegisterEvents() {
    DebugLog("RegisterEvents");
}

void VexBannerAd::UnregisterEvents() {
    DebugLog("UnregisterEvents");
    OnAdClicked.Clear();
    OnAdFailed.Clear();
    OnAdShown = nullptr;
}

// _isShowing stays set, so a later successful load announces the banner again.
void VexBannerAd::OnAdFailedCallback(const std::string& errorMsg) {
    DebugLog("OnAdFailedCallback, error: " + errorMsg);
    OnAdFailed.Invoke();
    OnBannerHiding().Invoke();
}

void VexBannerAd::OnAdLoadedCallback(float height) {
    DebugLog(toolkit::Composite("OnAdLoadedCallback, height: {0}", {height}));
    // Once per show; a banner shown without a callback has none to call.
    if (std::function<void(float)> shown = std::exchange(OnAdShown, nullptr)) shown(height);
    // A load that arrives after Hide must not reopen the banner area.
    if (_isShowing) OnBannerShowing().Invoke();
}

void VexBannerAd::OnAdClickedCallback() {
    DebugLog("OnAdClickedCallback");
    OnAdClicked.Invoke();
}
