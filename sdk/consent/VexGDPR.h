#pragma once
// Decides whether consent rules apply and what the player agreed to, and tells the start-up
// object through two callbacks: the first answer of a run starts the ads, later ones update
// consent. The flow starts when connectivity is first seen: the advertising identifier is asked
// for, the consent service is asked and the game configuration fetched with it. When the
// service cannot be reached (or answers nonsense) the stored answers decide when consent rules
// were known to apply, else full consent outside the rules.
#include <functional>
#include <string>

#include "engine/net/Http.h"
#include "sdk/bootstrap/VexEvent.h"
#include "sdk/consent/GDPRConsent.h"

class VexGDPR {
  public:
    static constexpr const char* kTag = "VexGDPR";
    // The identifier used everywhere while the player limits ad tracking.
    static constexpr const char* kZeroIdfa = "00000000-0000-0000-0000-000000000000";

    using ConsentCallback = std::function<void(const GDPRConsent&)>;

    // Waits for connectivity, then runs the flow once.
    static void Init();
    static void SetCallbacks(ConsentCallback onConsentGiven, ConsentCallback onConsentUpdated);
    // Called once with whether consent rules apply, when the flow has its answer.
    static void SetOnGDPRApplicable(std::function<void(bool)> callback);
    // Stores the choice; the first answer of the run goes to onConsentGiven, later ones to
    // onConsentUpdated.
    static void SetUserConsent(bool adsConsent, bool analyticsConsent);
    static std::string GetIdfa();
    static bool IsInitialized();
    static bool LimitTracking();
    // Raised when the player should be offered the privacy settings (a stored refusal).
    static VexEvent<>& SupportBannerWanted();
    // Raised when a first-time player inside consent rules must see the initial consent screen
    // (the consent screens' host listens).
    static VexEvent<>& InitialScreenWanted();
    // The player's choice on the consent screens: ends the flow, stores it, and sends it once
    // the advertising identifier has been asked for again.
    static void GiveConsent(bool adsConsent, bool analyticsConsent);

  private:
    struct State;
    static State& Run();
    static void RequestAdvertisingIdentifier();
    static void OnAdvertisingIdentifier(const std::string& id, bool trackingEnabled,
                                        const std::string& error);
    static void OnGetConsentAnswer(const engine::HttpResponse& response);
    static void OnGetConsentFailed(const std::string& responseText);
    static void SendConsent(bool adsConsent, bool analyticsConsent);
    static void OnSetConsentAnswer(const engine::HttpResponse& response);
    static void ShowSupportBanner();
    static void ShowInitialScreen();
    static void Finish();
};
