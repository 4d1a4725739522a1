#include "sdk/consent/VexGDPR.h"

#include "engine/core/EngineState.h"
#include "engine/core/Listeners.h"
#include "engine/platform/AppInfo.h"
#include "sdk/bootstrap/VexBehaviour.h"
#include "sdk/bootstrap/VexLog.h"
#include "sdk/consent/VexGDPRUtils.h"
#include "toolkit/TextFormat.h"

struct VexGDPR::State {
    bool _limitTracking = false;
    std::string _idfa;
    bool _isGdprApplicable = false;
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

void VexGDPR::Init() {
    Run().connected = VexBehaviour::OnConnectedToInternet().Add(&RequestAdvertisingIdentifier);
}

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

void VexGDPR::GiveConsent(bool adsConsent, bool analyticsConsent) {
    VexBehaviour::GDPRFlowEnded().Invoke();
    SetUserConsent(adsConsent, analyticsConsent);
    // Sending the choice to the consent service comes with the service's requests.
}

void VexGDPR::RequestAdvertisingIdentifier() {
    VexLog::Info(kTag, "Request Advertising Identifier...");
    engine::AppInfo::RequestAdvertisingIdentifier(&OnAdvertisingIdentifier);
}

void VexGDPR::OnAdvertisingIdentifier(const std::string& id, bool trackingEnabled,
                                      const std::string& error) {
    VexLog::Info(kTag, toolkit::Composite("Request Advertising Identifier result: {0} {1} {2} ",
                                          {id, trackingEnabled, error}));
    State& s = Run();
    s._limitTracking = !trackingEnabled;
    s._idfa = s._limitTracking ? kZeroIdfa : id;
    const std::string identifier = s._idfa;
    if (VexBehaviour* behaviour = VexBehaviour::Instance())
        behaviour->InitGameConfig(identifier);
    else
        VexLog::Error(kTag, "No VexBehaviour to fetch the game configuration");
    OnGetConsentFailed("No consent service is configured in this build");
}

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
        if (online && (!ads || !analytics)) ShowSupportBanner();
    } else if (ConsentCallback given = std::exchange(s.OnConsentGiven, nullptr)) {
        given(GDPRConsent{false, true, true, false});
    }
    Finish();
}

void VexGDPR::ShowSupportBanner() {
    VexEvent<>& wanted = Run().supportBannerWanted;
    if (wanted.Count() == 0) VexLog::D(kTag, "No consent screens to show the support banner on");
    wanted.Invoke();
}

void VexGDPR::Finish() {
    State& s = Run();
    if (std::function<void(bool)> applicable = std::exchange(s.OnGDPRApplicable, nullptr))
        applicable(s._isGdprApplicable);
    s._isInitialized = true;
}

void VexGDPR::SetUserConsent(bool adsConsent, bool analyticsConsent) {
    State& s = Run();
    s._adsConsent = adsConsent;
    s._analyticsConsent = analyticsConsent;
    VexGDPRUtils::SetAdsConsent(adsConsent);
    VexGDPRUtils::SetAnalyticsConsent(analyticsConsent);
    const GDPRConsent consent{true, adsConsent, analyticsConsent, false};
    if (ConsentCallback given = std::exchange(s.OnConsentGiven, nullptr))
        given(consent);
    else if (s.OnConsentUpdated)
        s.OnConsentUpdated(consent);
}
