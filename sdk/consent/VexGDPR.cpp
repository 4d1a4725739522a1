/*
 * Decides whether the player must be asked for consent, keeps the answer, and tells the
 * application. A connection event leads to an advertising identifier request, whose answer starts
 * both the consent query and the game configuration fetch. A usable consent answer is acted on
 * directly; a failed one falls back to the stored answers, and both paths end in Finish. When the
 * player chooses, GiveConsent records the choice through SetUserConsent and sends it to the
 * service. These steps share one State held by the engine, and the screens are reached through two
 * events, so this code does not depend on them.
 */
#include "sdk/consent/VexGDPR.h"

#include "engine/core/EngineState.h"
#include "engine/core/Listeners.h"
#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/PlayerPrefs.h"
#include "sdk/bootstrap/VexBehaviour.h"
#include "sdk/bootstrap/VexLog.h"
#include "sdk/consent/GDPRRecords.h"
#include "sdk/consent/VexGDPRAPI.h"
#include "sdk/consent/VexGDPRUtils.h"
#include "toolkit/TextFormat.h"

struct VexGDPR::State {
    bool _limitTracking = false;
    std::string _idfa;
    // Set from the service's answer or, if that fails, from the stored flag; OnSetConsentAnswer
    // reads it later when a choice is acknowledged.
    bool _isGdprApplicable = false;
    // Good for one call: it is emptied as it is used, and later changes go to OnConsentUpdated,
    // which stays set.
    ConsentCallback OnConsentGiven;
    ConsentCallback OnConsentUpdated;
    bool _isInitialized = false;
    std::function<void(bool)> OnGDPRApplicable;
    bool _adsConsent = false;
    bool _analyticsConsent = false;
    engine::Subscription connected;
    VexEvent<> supportBannerWanted;
    VexEvent<> initialScreenWanted;
};

VexGDPR::State& VexGDPR::Run() {
    return engine::EngineState<State>();
}

// Nothing is requested here. The flow starts when the connection event is raised, and it has no
// guard of its own against running again if the event is raised again.
void VexGDPR::Init() {
    Run().connected = VexBehaviour::OnConnectedToInternet().Add(&RequestAdvertisingIdentifier);
}

// Set these before the flow starts. An onConsentGiven set after the first result waits for the
// next one.
void VexGDPR::SetCallbacks(ConsentCallback onConsentGiven, ConsentCallback onConsentUpdated) {
    Run().OnConsentGiven = std::move(onConsentGiven);
    Run().OnConsentUpdated = std::move(onConsentUpdated);
}

void VexGDPR::SetOnGDPRApplicable(std::function<void(bool)> callback) {
    Run().OnGDPRApplicable = std::move(callback);
}

std::string VexGDPR::GetIdfa() {
    return Run()._idfa;
}

bool VexGDPR::IsInitialized() {
    return Run()._isInitialized;
}

bool VexGDPR::LimitTracking() {
    return Run()._limitTracking;
}

VexEvent<>& VexGDPR::SupportBannerWanted() {
    return Run().supportBannerWanted;
}

VexEvent<>& VexGDPR::InitialScreenWanted() {
    return Run().initialScreenWanted;
}

// Two things follow from a choice: SetUserConsent stores it and notifies the application, and
// SendConsent reports it once the identifier is known. Storing does not depend on the identifier
// answer or on the service accepting the report.
void VexGDPR::GiveConsent(bool adsConsent, bool analyticsConsent) {
    VexBehaviour::GDPRFlowEnded().Invoke();
    // The choice goes out with the identifier this answer brings, never an older or empty one.
    engine::AppInfo::RequestAdvertisingIdentifier(
        [adsConsent, analyticsConsent](const std::string& id, bool trackingEnabled,
                                       const std::string&) {
            State& s = Run();
            s._limitTracking = !trackingEnabled;
            s._idfa = s._limitTracking ? kZeroIdfa : id;
            SendConsent(adsConsent, analyticsConsent);
        });
    SetUserConsent(adsConsent, analyticsConsent);
}

// Takes the identifier from the shared state, so _idfa must be refreshed before this is called, as
// GiveConsent does.
void VexGDPR::SendConsent(bool adsConsent, bool analyticsConsent) {
    engine::PlayerPrefs::Save();
    SetConsentRequest request;
    request.AdsConsentGiven = adsConsent;
    request.AnalyticsConsentGiven = analyticsConsent;
    request.AppVersion = engine::AppInfo::Version();
    request.BundleId = engine::AppInfo::Identifier();
    request.DeviceId = engine::AppInfo::DeviceUniqueIdentifier();
    request.Idfa = Run()._idfa;
    request.Locale = VexGDPRUtils::GetLocale();
    request.Os = VexGDPRUtils::GetOs();
    request.SdkVersion = VexGDPRUtils::GetSDKVersion();
    VexGDPRAPI::SetConsent(request, &OnSetConsentAnswer, [](const engine::HttpResponse& r) {
        engine::EngineLog::Info(!r.error.empty() ? r.error + " " + r.body : r.body);
        VexLog::Info(kTag, "Error on SetConsent!");
    });
}

// Receives answers that already passed the 200 check. Only an acknowledged result stores the
// applicability flag; the player's choice itself was stored by SetUserConsent.
void VexGDPR::OnSetConsentAnswer(const engine::HttpResponse& response) {
    SetConsentResult result;
    std::string error;
    if (!SetConsentResult::Parse(response.body, result, &error)) {
        // Not the record: nothing was acknowledged.
        engine::EngineLog::Info("SetConsent answer is not a result record: " + error);
        VexLog::Info(kTag, "Error on SetConsent!");
        return;
    }
    VexLog::Info(kTag,
                 toolkit::Composite("SetUserConsentRequest result is {0}", {result.acknowledged}));
    if (result.acknowledged) VexGDPRUtils::SetGDPRApplicable(Run()._isGdprApplicable);
}

void VexGDPR::RequestAdvertisingIdentifier() {
    VexLog::Info(kTag, "Request Advertising Identifier...");
    engine::AppInfo::RequestAdvertisingIdentifier(&OnAdvertisingIdentifier);
}

// The error text is logged and does not stop the flow: the consent query goes out with whatever
// identifier was delivered, or with kZeroIdfa when tracking is limited.
void VexGDPR::OnAdvertisingIdentifier(const std::string& id, bool trackingEnabled,
                                      const std::string& error) {
    VexLog::Info(kTag, toolkit::Composite("Request Advertising Identifier result: {0} {1} {2} ",
                                          {id, trackingEnabled, error}));
    State& s = Run();
    s._limitTracking = !trackingEnabled;
    s._idfa = s._limitTracking ? kZeroIdfa : id;
    // A local copy gives the consent query and the game configuration the same identifier, even if
    // the shared state changes in between.
    const std::string identifier = s._idfa;
    GetConsentRequest request;
    request.BundleId = engine::AppInfo::Identifier();
    request.DeviceId = engine::AppInfo::DeviceUniqueIdentifier();
    request.SdkVersion = VexGDPRUtils::GetSDKVersion();
    request.Os = VexGDPRUtils::GetOs();
    request.UserStatus = VexGDPRUtils::GetUserStatus();
    request.StudioName = "Vex";
    request.PopupVersion = "1.0";
    request.AppVersion = engine::AppInfo::Version();
    request.Locale = VexGDPRUtils::GetLocale();
    request.Idfa = identifier;
    VexGDPRAPI::GetConsent(request, &OnGetConsentAnswer, [](const engine::HttpResponse& r) {
        OnGetConsentFailed(!r.error.empty() ? r.error + " " + r.body : r.body);
    });
    // The configuration fetch is started without waiting for the consent answer, so neither
    // depends on the other's success.
    if (VexBehaviour* behaviour = VexBehaviour::Instance())
        behaviour->InitGameConfig(identifier);
    else
        VexLog::Error(kTag, "No VexBehaviour to fetch the game configuration");
}

// Three outcomes: consent already given, consent still to be asked for, or consent not needed. In
// the second, OnConsentGiven stays armed until GiveConsent reaches SetUserConsent.
void VexGDPR::OnGetConsentAnswer(const engine::HttpResponse& response) {
    VexLog::D(kTag, "Consent response: " + response.body);
    GetConsentResult result;
    std::string error;
    // A 200 whose body is not the record is no answer: the stored answers decide.
    if (!GetConsentResult::Parse(response.body, result, &error)) {
        OnGetConsentFailed("The answer is not a consent record: " + error);
        return;
    }
    State& s = Run();
    s._isGdprApplicable = result.needs_consent;
    if (s._isGdprApplicable)
        VexGDPRUtils::SetGDPRApplicable(true);
    else
        engine::PlayerPrefs::DeleteKey(VexGDPRUtils::kIsGdprApplicableKey);
    VexLog::D(kTag, "OnGetuserConsent responded.");
    VexLog::D(kTag, result.ToJson());
    VexLog::D(kTag, toolkit::Composite("Is GDPR Applicable: {0}", {s._isGdprApplicable}));
    if (s._isGdprApplicable) {
        if (result.already_consented) {
            VexLog::Info(kTag, "User already gave consent!");
            SetUserConsent(result.ads_consent, result.analytics_consent);
            // One missing consent is enough for the banner: ads true with analytics false still
            // shows it.
            if (!result.ads_consent || !result.analytics_consent) ShowSupportBanner();
        } else {
            VexLog::Info(kTag, "We need consent from user");
            // The texts are saved before the events are raised, so a listener that opens a screen
            // can read the current ones from the preferences.
            engine::PlayerPrefs::SetString(VexGDPRUtils::kGdprTextKey, result.gdpr_text.ToJson());
            engine::PlayerPrefs::Save();
            VexBehaviour::GDPRFlowStarted().Invoke();
            ShowInitialScreen();
        }
    } else {
        VexLog::D(kTag, "We dont need consent from this user!");
        // The exchange empties the stored callback before it is called, so a callback that sets a
        // new one does not have it wiped, and a repeated answer does not call the old one twice.
        if (ConsentCallback given = std::exchange(s.OnConsentGiven, nullptr))
            given(GDPRConsent{false, true, true, result.embargoed_country});
    }
    // Also reached while the player is still being asked, so IsInitialized means that the
    // service's answer was handled, not that a choice was made.
    Finish();
}

// Entered for a failed request and for a 200 with an unreadable body. The stored flag and consents
// stand in for the answer, and nothing is sent to the service from here.
void VexGDPR::OnGetConsentFailed(const std::string& responseText) {
    VexLog::Info(kTag, "GetConsent request failed.See details below.");
    VexLog::Info(kTag, responseText);
    State& s = Run();
    s._isGdprApplicable = VexGDPRUtils::IsGdprApplicable();
    VexLog::Info(kTag,
                 std::string("Is GDPR applicable: ") + (s._isGdprApplicable ? "True" : "False"));
    if (s._isGdprApplicable) {
        const bool ads = VexGDPRUtils::HasAdsConsent();
        const bool analytics = VexGDPRUtils::HasAnalyticsConsent();
        SetUserConsent(ads, analytics);
        const bool online =
            engine::AppInfo::InternetReachability() != engine::Reachability::NotReachable;
        // The request can fail while the device is online, for example on a timeout, so
        // reachability is asked separately and the banner is skipped when offline.
        if (online && (!ads || !analytics)) ShowSupportBanner();
    } else if (ConsentCallback given = std::exchange(s.OnConsentGiven, nullptr)) {
        // Without an answer the embargo state is unknown and is reported as false.
        given(GDPRConsent{false, true, true, false});
    }
    Finish();
}

void VexGDPR::ShowSupportBanner() {
    VexEvent<>& wanted = Run().supportBannerWanted;
    if (wanted.Count() == 0) VexLog::D(kTag, "No consent screens to show the support banner on");
    wanted.Invoke();
}

// Logs a warning where the banner logs at debug level, because without a listener the consent
// question is not put to the player.
void VexGDPR::ShowInitialScreen() {
    VexEvent<>& wanted = Run().initialScreenWanted;
    if (wanted.Count() == 0) VexLog::Warn(kTag, "No consent screens to ask the player on");
    wanted.Invoke();
}

// The callback runs before the flag is set, so during the first run it still sees IsInitialized()
// as false. It is used once; a later run calls it only if it was set again.
void VexGDPR::Finish() {
    State& s = Run();
    if (std::function<void(bool)> applicable = std::exchange(s.OnGDPRApplicable, nullptr))
        applicable(s._isGdprApplicable);
    s._isInitialized = true;
}

// State and stored values are updated before the application is told, so a callback reads the new
// ones. One call reaches at most one callback: stored answers at start-up may go to
// OnConsentGiven, and a choice made afterwards then goes to OnConsentUpdated.
void VexGDPR::SetUserConsent(bool adsConsent, bool analyticsConsent) {
    State& s = Run();
    s._adsConsent = adsConsent;
    s._analyticsConsent = analyticsConsent;
    VexGDPRUtils::SetAdsConsent(adsConsent);
    VexGDPRUtils::SetAnalyticsConsent(analyticsConsent);
    // The result is marked as applicable and not embargoed regardless of what the state holds.
    const GDPRConsent consent{true, adsConsent, analyticsConsent, false};
    if (ConsentCallback given = std::exchange(s.OnConsentGiven, nullptr))
        given(consent);
    else if (s.OnConsentUpdated)
        s.OnConsentUpdated(consent);
}
