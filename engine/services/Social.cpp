/*
 * Records social calls in the service log and queues their answers in _pending. OnEndOfFrame()
 * runs that queue, so callers see _initialized change and their callbacks run only after the call
 * has returned.
 */
#include "engine/services/Social.h"

#include "engine/core/Engine.h"

namespace engine {

SocialSdk::SocialSdk(std::shared_ptr<ServiceLog> log) : _log(std::move(log)) {}
SocialSdk::~SocialSdk() = default;

SocialSdk* SocialSdk::Current() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().GetSystem<SocialSdk>();
}

void SocialSdk::Record(const char* call, const Json& args, const char* outcome) {
    if (_log) _log->Append(ServiceTable::Social, call, args, outcome);
}

void SocialSdk::SetLimitEventUsage(bool limited) {
    Record("set_limit_event_usage", Json{{"limited", limited}});
    _limitEventUsage = limited;
}

void SocialSdk::Init(std::function<void()> onInit, std::function<void(bool shown)> onHideGame) {
    // The outcome is fixed now: a later SetInitFails() in the same frame does not change this
    // attempt.
    const bool works = !_initFails;
    Record("init", Json::object(), works ? "" : "initialisation failed");
    // An empty handler leaves an earlier one in place.
    if (onHideGame) _onHideGame = std::move(onHideGame);
    _pending.push_back([this, works, onInit = std::move(onInit)] {
        // A failed attempt does not undo an earlier success.
        _initialized = _initialized || works;
        if (onInit) onInit();
    });
}

bool SocialSdk::ActivateApp() {
    if (!_initialized) {
        Record("activate_app", Json::object(), "not initialized");
        return false;
    }
    Record("activate_app", Json::object());
    return true;
}

void SocialSdk::SetGameShown(bool shown) {
    Record("game_shown", Json{{"shown", shown}}, _onHideGame ? "" : "no handler");
    if (!_onHideGame) return;
    _pending.push_back([this, shown] {
        if (_onHideGame) _onHideGame(shown);
    });
}

void SocialSdk::OnEndOfFrame() {
    if (_pending.empty()) return;
    // The queue is emptied before anything runs, so a callback that calls Init() again queues for
    // the next delivery and does not disturb this loop.
    auto due = std::move(_pending);
    _pending.clear();
    for (auto& deliver : due)
        deliver();
}

void SocialSdk::OnShutdown() {
    _pending.clear();
    _onHideGame = {};
}

} // namespace engine
