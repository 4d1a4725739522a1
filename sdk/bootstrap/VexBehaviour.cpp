/*
 * Brings the SDK up from a scene object and keeps the state the rest of it reads. Awake claims the
 * single instance and hooks the consent callbacks; Start launches analytics, attribution and the
 * connectivity check; ads wait for OnConsentGiven. The game configuration arrives separately
 * through InitGameConfig and can override ad conditions and the log level. Events, the fetched
 * configuration and the attribution record live in engine-held state, so static accessors work
 * without an instance.
 */
#include "sdk/bootstrap/VexBehaviour.h"

#include "engine/core/EngineState.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AppInfo.h"
#include "engine/services/AdSdk.h"
#include "sdk/ads/VexAds.h"
#include "sdk/ads/VexBannerBehaviour.h"
#include "sdk/analytics/VexAnalytics.h"
#include "sdk/bootstrap/PrefsBridge.h"
#include "sdk/bootstrap/VexFacebookManager.h"
#include "sdk/bootstrap/VexLog.h"
#include "sdk/consent/VexGDPR.h"
#include "sdk/consent/VexGDPRUtils.h"
#include "sdk/rater/VexAppRater.h"
#include "toolkit/TextFormat.h"

namespace {
constexpr const char* kAdjustTag = "Adjust";

bool Reachable() {
    return engine::AppInfo::InternetReachability() != engine::Reachability::NotReachable;
}

// The attribution SDK's answer as one debug line: its message, or that none came.
engine::AttributionResponseHandler DebugLine(std::string prefix) {
    // The prefix is captured by value because the SDK calls the handler long after this function
    // has returned. A null response is an expected case and is logged as such.
    return [prefix](const engine::AttributionResponse* response) {
        VexLog::D(kAdjustTag, prefix + (response ? response->message : "NULL RESPONSE"));
    };
}
} // namespace

VexBehaviour::State& VexBehaviour::Run() {
    return engine::EngineState<State>();
}
VexEvent<>& VexBehaviour::OnConnectedToInternet() {
    return Run().onConnectedToInternet;
}
VexEvent<>& VexBehaviour::OnGamePlayedEvent() {
    return Run().onGamePlayedEvent;
}
VexEvent<>& VexBehaviour::GDPROnConsentGiven() {
    return Run().gdprOnConsentGiven;
}
VexEvent<>& VexBehaviour::GDPROnConsentUpdated() {
    return Run().gdprOnConsentUpdated;
}
VexEvent<>& VexBehaviour::OnMopubReady() {
    return Run().onMopubReady;
}
VexEvent<>& VexBehaviour::GDPRFlowStarted() {
    return Run().gdprFlowStarted;
}
VexEvent<>& VexBehaviour::GDPRFlowEnded() {
    return Run().gdprFlowEnded;
}
// Returns a reference so that the consent screens can install their opener by assignment; it is
// empty until then, which ShowGDPRSettings checks.
std::function<void()>& VexBehaviour::GDPRSettingsOpener() {
    return Run().gdprSettingsOpener;
}
std::optional<engine::AttributionRecord>& VexBehaviour::UserAttribution() {
    return Run().userAttribution;
}
std::optional<VexGameData>& VexBehaviour::GameData() {
    return Run().gameData;
}
std::string VexBehaviour::GetIdfa() {
    return Run().idfa;
}

// Routines run on the live instance. Without one the routine is discarded and an invalid handle is
// returned, so callers that depend on the work should check it.
engine::RoutineHandle VexBehaviour::RunRoutine(engine::Routine routine) {
    VexBehaviour* self = Instance();
    return self ? self->StartRoutine(std::move(routine)) : engine::RoutineHandle{};
}

void VexBehaviour::OnGamePlayed() {
    OnGamePlayedEvent().Invoke();
}

void VexBehaviour::Awake() {
    _settings = VexSettings::Instance();
    // A forced level stored earlier wins over the one in the settings. It is applied before
    // anything else is logged here, so the start-up lines already follow it.
    VexLog::SetLogLevel(VexLog::StoredForcedLevel().value_or(_settings.LogLevel), false);
    // A second instance destroys its owner and leaves before the claim, so consent is not
    // initialised twice and the first instance keeps its callbacks.
    if (VexBehaviour* first = Instance(); first && first != this) {
        VexLog::Warn(_logTag, "VexBehaviour is already initialized! Please avoid creating "
                              "multiple instance of VexBehaviour. This object will be "
                              "destroyed: " +
                                  Owner().Name());
        Owner().Destroy();
        return;
    }
    ClaimInstance(*this);
    VexLog::Info(_logTag,
                 std::string("Initializing VexNext v") + kVersion + " on " + Owner().Name());
    VexLog::D(_logTag, "Initializing GDPR...");
    VexGDPR::Init();
    // The callbacks hold an object reference instead of a raw pointer: if this behaviour has been
    // destroyed when the answer comes, Get returns null and the call does nothing.
    engine::ObjectRef<VexBehaviour> self(this);
    VexGDPR::SetCallbacks(
        [self](const GDPRConsent& c) {
            if (VexBehaviour* b = self.Get()) b->OnConsentGiven(c);
        },
        [self](const GDPRConsent& c) {
            if (VexBehaviour* b = self.Get()) b->OnConsentUpdated(c);
        });
    WriteSettings();
}

void VexBehaviour::WriteSettings() const {
    for (const std::string& line : _settings.AppInformationLines())
        VexLog::D(_logTag, line);
    // No mediated network adapter is shipped yet, so the list is empty.
    VexLog::D(_logTag, "--------Network SDKs--------");
}

void VexBehaviour::OnEnable() {
    _connectedHandler = OnConnectedToInternet().Add([] {});
}

void VexBehaviour::OnDisable() {
    _connectedHandler = {};
}

void VexBehaviour::Start() {
    // An object that did not claim the instance in Awake must not start the services a second
    // time.
    if (Instance() != this) return;
    if (VexFacebookManager* facebook = VexFacebookManager::Instance())
        facebook->InitFacebook();
    else
        VexLog::Warn(_logTag, "No VexFacebookManager in the scene; the social SDK is skipped");
    VexAnalytics::Init(true);
    StartAttribution();
    StartRoutine(ConnectivityRoutine());
    if (VexBannerBehaviour* area = VexBannerBehaviour::Instance())
        area->SetColor(_settings.BannerBackgroundColor.ToColor());
    else
        VexLog::Warn(_logTag, "No banner area to colour; skipped");
}

void VexBehaviour::StartAttribution() {
    // An empty token means attribution is not configured, so this returns without an error, unlike
    // a missing SDK below.
    if (_settings.AdjustAppToken.empty()) return;
    engine::AttributionSdk* sdk = engine::AttributionSdk::Current();
    if (!sdk) {
        VexLog::Error(_logTag, "No attribution SDK in this engine; skipped");
        return;
    }
    engine::AttributionConfig config;
    config.appToken = _settings.AdjustAppToken;
    // The setting is cast by its number, so its values have to match those of
    // engine::AttributionEnvironment.
    config.environment = static_cast<engine::AttributionEnvironment>(_settings.AdjustEnvironment);
    config.allowSuppressLogLevel = false;
    config.onSessionSuccess = DebugLine("Session Successfully Tracked - ");
    config.onSessionFailure = DebugLine("Session Track Failed - ");
    config.onEventSuccess = DebugLine("Event Successfully Tracked - ");
    config.onEventFailure = DebugLine("Event Track Failed - ");
    config.launchDeferredDeeplink = true;
    config.eventBufferingEnabled = false;
    config.sendInBackground = false;
    // Nothing is captured: the record goes to engine-held state, so the handler works even after
    // this object is gone. Each change replaces the previous record, and the optional stays empty
    // until the first.
    config.onAttributionChanged = [](const engine::AttributionRecord& record) {
        VexLog::D(kAdjustTag, "Attribution Changed!");
        UserAttribution() = record;
    };
    // The level is read once, here. A level forced later by the game configuration changes VexLog
    // but not this config.
    config.logLevel = VexLog::GetLogLevel() == VexLogLevel::Debug
                          ? engine::AttributionLogLevel::Debug
                          : engine::AttributionLogLevel::Info;
    if (sdk->Start(std::move(config)))
        VexLog::D(_logTag, "Adjust init success!");
    else
        VexLog::Error(_logTag, "Adjust init failed");
}

// Polls once a second until the device is reachable, raises the event once and ends. If the device
// is already online, the event is raised without any wait; later drops and returns are not
// followed.
engine::Routine VexBehaviour::ConnectivityRoutine() {
    VexLog::Info(_logTag, "Checking internet connection...");
    while (!Reachable()) {
        VexLog::Info(_logTag, "Not connected...");
        co_await engine::WaitRealSeconds{1};
    }
    VexLog::Info(_logTag, "Connected to the internet!");
    OnConnectedToInternet().Invoke();
}

void VexBehaviour::InitGameConfig(const std::string& userIdentifier) {
    // Stored before the fetch begins, so GetIdfa returns the identifier whatever becomes of the
    // request.
    Run().idfa = userIdentifier;
    VexLog::D(_logTag, "Initializing GameConfig...UserId: " + userIdentifier);
    engine::ObjectRef<VexBehaviour> self(this);
    StartRoutine(VexGameConfig::Fetch(
        _settings.VexGameId, userIdentifier,
        [self](const VexGameData& config) {
            if (VexBehaviour* b = self.Get()) b->OnGameConfigFetchSuccess(config);
        },
        &VexBehaviour::OnGameConfigFetchError));
}

// Leaves GameData untouched. If no earlier fetch succeeded it stays empty, and the analytics code
// then does not start resending cached impressions.
void VexBehaviour::OnGameConfigFetchError() {
    VexLog::Warn("VexBehaviour", "Could not fetch GameConfig. Using defaults");
}

void VexBehaviour::OnGameConfigFetchSuccess(const VexGameData& config) {
    VexLog::D(_logTag, "Game Config Fetched!");
    VexLog::D(_logTag, "Id: " + config.id);
    VexLog::D(_logTag, toolkit::Composite("vex_sdk_log_level: {0}", {config.vex_sdk_log_level}));
    VexLog::D(_logTag, toolkit::Composite("use_sr_debugger: {0}", {config.use_sr_debugger}));
    VexLog::D(_logTag, toolkit::Composite("log_custom_network_events: {0}",
                                          {config.log_custom_network_events}));
    VexLog::D(_logTag, toolkit::Composite("log_network_load: {0}", {config.log_network_load}));
    // The four ad conditions reach VexAds only when the configuration forces them; otherwise the
    // values already in use stay, and the fetched ones are not logged either.
    if (config.force_ad_conditions) {
        VexLog::D(_logTag, "Forcing ad conditions:");
        VexLog::D(_logTag, toolkit::Composite("amount_of_games_between_interstitials: {0}",
                                              {config.amount_of_games_between_interstitials}));
        VexLog::D(_logTag, toolkit::Composite("delay_between_interstitials: {0}",
                                              {config.delay_between_interstitials}));
        VexLog::D(_logTag, toolkit::Composite("delay_first_interstitial: {0}",
                                              {config.delay_first_interstitial}));
        VexLog::D(_logTag, toolkit::Composite("delay_interstitial_after_rewarded: {0}",
                                              {config.delay_interstitial_after_rewarded}));
        VexAds::SetAdConditions(config.delay_first_interstitial, config.delay_between_interstitials,
                                config.amount_of_games_between_interstitials,
                                config.delay_interstitial_after_rewarded);
    }
    // The else branch matters as much as the first: once a fetched configuration no longer forces
    // a level, the forced one is cleared and the level from the settings returns.
    if (config.force_log_level)
        VexLog::ForceLogLevel(config.vex_sdk_log_level);
    else
        VexLog::ClearForcedLogLevel(_settings.LogLevel);
    // Publishes the whole configuration for other classes; OnAdImpressionFailed reads its cache
    // flag from here.
    GameData() = config;
}

void VexBehaviour::OnConsentGiven(const GDPRConsent& consent) {
    // Whether the rules apply is taken from VexGDPRUtils, and that answer drives both the log and
    // the Smaato call; the consent record's own flag is only printed.
    const bool applicable = VexGDPRUtils::IsGdprApplicable();
    if (applicable)
        VexLog::D(_logTag,
                  toolkit::Composite("Consent given: Ads: {0} Analytics: {1} GDPR "
                                     "Applicable: {2} Embargoed Country: {3}",
                                     {consent.ExplicitConsentGivenForAds,
                                      consent.ExplicitConsentGivenForAnalytics,
                                      consent.IsGdprApplicable, consent.IsEmbargoedCountry}));
    else
        VexLog::D(_logTag, "GDPR is not applicable!");
    // Network consent is passed on before the ad layer is initialised below. A failure is logged
    // and start-up goes on, so one network's bridge cannot hold back the others.
    const std::string failure =
        PrefsBridge::SetSmaatoConsent(applicable, consent.ExplicitConsentGivenForAds);
    if (!failure.empty())
        VexLog::Error(_logTag, toolkit::Composite("Error setting Smaato prefs: {0}", {failure}));
    // An empty key skips this network silently. With a key set, a missing SDK and a refused start
    // end in the same error line.
    if (!_settings.OguryAndroidAppKey.empty()) {
        engine::AdSdk* ogury = engine::AdSdk::Current();
        if (ogury && ogury->Start(_settings.OguryAndroidAppKey))
            VexLog::D(_logTag, "Ogury init succes!");
        else
            VexLog::Error(_logTag, "Ogury init failed");
    }
    // Ads are initialised before the event is raised, so a listener can count on VexAds::Init
    // having been called.
    VexAds::Init(_settings.MoPubAdUnitAndroid);
    GDPROnConsentGiven().Invoke();
}

void VexBehaviour::OnConsentUpdated(const GDPRConsent& consent) {
    VexLog::Info(_logTag, "Consent was updated!");
    // The ad layer gets the new answer before listeners are told, so a listener that uses ads in
    // response acts after the change. The initialisation steps of OnConsentGiven are not repeated.
    VexAds::SetConsent(consent.ExplicitConsentGivenForAds);
    GDPROnConsentUpdated().Invoke();
}

void VexBehaviour::ShowGDPRSettings() {
    // The opener has to be tested first, because calling an empty std::function throws
    // std::bad_function_call.
    if (const std::function<void()>& open = GDPRSettingsOpener())
        open();
    else
        VexLog::Warn(_logTag, "No consent screens in this build; privacy settings not shown");
}

void VexBehaviour::InitAppRater(int32_t minimumGamesPlayed) {
    VexLog::D(_logTag, "Initializing AppRater");
    VexAppRater::Initialize(minimumGamesPlayed);
}
