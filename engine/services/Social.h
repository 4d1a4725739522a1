#pragma once
// Stand-in for the social SDK: initialised with a callback (and a hide-game handler), it then
// takes app activations; the hide-game notification tells the game when the SDK's own screens
// cover it and when it is shown again. Answers are queued and delivered at the end of the
// frame, never inside the call. Every call is a row of table `social` in the analytics file
// (ServiceLog.h), e.g.
//   sqlite3 prefs.analytics.sqlite3 "select call, args, outcome from social order by id"
// Calls: set_limit_event_usage, init, activate_app, game_shown (the notification).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/services/ServiceLog.h"

namespace engine {

class SocialSdk : public EngineSystem {
  public:
    // Rows go to `log`; null keeps no record.
    explicit SocialSdk(std::shared_ptr<ServiceLog> log);
    ~SocialSdk() override;

    // The stand-in of the current engine, or null.
    static SocialSdk* Current();

    void SetLimitEventUsage(bool limited);
    bool LimitEventUsage() const { return _limitEventUsage; }
    // Initialises; `onInit` runs at the end of the frame, when IsInitialized() tells whether it
    // worked. `onHideGame(shown)` receives the hide-game notifications from then on.
    void Init(std::function<void()> onInit, std::function<void(bool shown)> onHideGame = {});
    bool IsInitialized() const { return _initialized; }
    // Reports an app activation; false (recorded as refused) before a successful Init.
    bool ActivateApp();

    // Device-side controls: the next initialisations fail; the SDK covers the game (false) or
    // shows it again (true), told to the hide-game handler at the end of the frame.
    void SetInitFails(bool fails) { _initFails = fails; }
    void SetGameShown(bool shown);

    void OnEndOfFrame() override;
    void OnShutdown() override;

  private:
    void Record(const char* call, const Json& args, const char* outcome = "");

    std::shared_ptr<ServiceLog> _log;
    bool _limitEventUsage = false;
    bool _initialized = false;
    bool _initFails = false;
    std::function<void(bool)> _onHideGame;
    std::vector<std::function<void()>> _pending;
};

} // namespace engine
