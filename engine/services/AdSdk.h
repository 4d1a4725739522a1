#pragma once
// Stand-in for the extra ad SDK the game starts directly with an app key (beside the mediated
// networks). It only remembers that it was started; the key is a secret and is recorded masked.
// Every call is a row of table `ad_sdk` in the analytics file (ServiceLog.h), e.g.
//   sqlite3 prefs.analytics.sqlite3 "select call, args, outcome from ad_sdk order by id"
// Calls: start (app_key masked).
#include <memory>
#include <string_view>

#include "engine/core/System.h"
#include "engine/services/ServiceLog.h"

namespace engine {

class AdSdk : public EngineSystem {
  public:
    // Rows go to `log`; null keeps no record.
    explicit AdSdk(std::shared_ptr<ServiceLog> log);
    ~AdSdk() override;

    // The stand-in of the current engine, or null.
    static AdSdk* Current();

    // False, with nothing started, for an empty key or when told to fail. A second start with
    // a key is accepted and changes nothing.
    bool Start(std::string_view appKey);
    bool IsStarted() const { return _started; }

    // Device-side control: the SDK refuses to start.
    void SetFailing(bool failing) { _failing = failing; }

  private:
    std::shared_ptr<ServiceLog> _log;
    bool _started = false;
    bool _failing = false;
};

} // namespace engine
