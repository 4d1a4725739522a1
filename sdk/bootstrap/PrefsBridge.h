#pragma once
// Passes the consent answer to an ad network through the application's native class
// "com.vex.utils.prefs.SmaatoPrefsBridge".
#include <string>

class PrefsBridge {
  public:
    static constexpr const char* kSmaatoBridgeClass = "com.vex.utils.prefs.SmaatoPrefsBridge";

    // When consent rules apply: setGDPRApplies(true) then setGDPRConsent(consent); otherwise
    // setGDPRApplies(false) only. Empty when every call went through, else why one failed (the
    // caller logs it and goes on).
    static std::string SetSmaatoConsent(bool gdprApplies, bool consent);
};
