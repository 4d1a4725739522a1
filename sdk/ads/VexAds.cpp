/*
 * Runs the game's banner, interstitial and rewarded ads on the engine's mediation SDK. Init stores
 * the unit ids, makes sure there are display conditions and starts the SDK; the SDK's notice then
 * leads to OnSdkInitialized, which passes on consent and starts the routine that creates the units
 * one after another. The show calls work on those units, and the completion handlers they add
 * report back to the conditions that decide on the next interstitial. Impression notices take a
 * path of their own, to attribution and analytics. What the steps share lives in the State that
 * Run returns.
 */
#include "sdk/ads/VexAds.h"

#include "engine/core/EngineState.h"
#include "engine/platform/AppInfo.h"
#include "engine/services/Attribution.h"
#include "engine/services/NativeClasses.h"
#include "sdk/ads/VexMoPubAdapters.h"
#include "sdk/analytics/VexAnalytics.h"
#include "sdk/bootstrap/VexBehaviour.h"
#include "sdk/bootstrap/VexLog.h"
#include "sdk/consent/VexGDPRUtils.h"
#include "toolkit/TextFormat.h"

using engine::MediationSdk;

struct VexAds::State {
    std::unique_ptr<VexInterstitialAd> _interstitialAd;
    std::unique_ptr<VexRewardedAd> _rewardedAd;
    std::unique_ptr<VexBannerAd> _bannerAd;
    std::optional<VexAdConditions> _adConditions;
    std::string _interstitialAdUnit, _bannerAdUnit, _rewardedAdUnit;
    // A banner asked for before the SDK was ready; the request routine shows it with the callback
    // kept below.
    bool _bannerShouldShow = false;
    // Whether the game has the banner on, set as Show or Hide is called and not by a notice from
    // the SDK.
    bool _bannerShown = false;
    std::function<void(float)> _bannerCallback;
    // The place named in the latest rewarded show, read again when a rewarded impression is
    // reported.
    std::string _lastRewardedPlace;
    // Set by the SDK's notice, whereas `initialized` is set by Init before the SDK has answered.
    bool _initComplete = false;
    VexEvent<> AdsRequested;

    bool initialized = false;
    engine::Subscription gamesPlayed, sdkInitialized, impressions;

    // Units go before the subscriptions and events they may still hold.
    ~State() {
        // Members are destroyed in reverse order of declaration, which would take the units last,
        // so they are released by hand here.
        _interstitialAd.reset();
        _rewardedAd.reset();
        _bannerAd.reset();
    }
};

VexAds::State& VexAds::Run() {
    return engine::EngineState<State>();
}

VexEvent<>& VexAds::AdsRequested() {
    return Run().AdsRequested;
}

bool VexAds::IsInitialized() {
    return Run().initialized;
}

bool VexAds::IsInitComplete() {
    return Run()._initComplete;
}

VexInterstitialAd* VexAds::Interstitial() {
    return Run()._interstitialAd.get();
}
VexRewardedAd* VexAds::Rewarded() {
    return Run()._rewardedAd.get();
}
VexBannerAd* VexAds::Banner() {
    return Run()._bannerAd.get();
}

void VexAds::Init(const AdUnits& adUnits) {
    State& s = Run();
    VexLog::D(kTag, "Initializing VexAds with BannerUnit: " + adUnits.BannerAdUnitId +
                        " InterstitialUnit: " + adUnits.InterstitialAdUnitId +
                        " RewardedUnit: " + adUnits.RewardedVideoAdUnitId);
    s._bannerAdUnit = adUnits.BannerAdUnitId;
    s._interstitialAdUnit = adUnits.InterstitialAdUnitId;
    s._rewardedAdUnit = adUnits.RewardedVideoAdUnitId;
    s.initialized = true;
    // An override set earlier by the game configuration is kept.
    if (!s._adConditions) s._adConditions.emplace();
    VexLog::Info(kTag, "Initializing Ads...");
    InitMediation();
    // Counted even when mediation did not start. The handler asks Run for the state at each call
    // instead of holding a reference to it.
    s.gamesPlayed = VexBehaviour::OnGamePlayedEvent().Add([] {
        if (std::optional<VexAdConditions>& c = Run()._adConditions) c->GamePlayed();
    });
}

void VexAds::InitMediation() {
    State& s = Run();
    MediationSdk* sdk = MediationSdk::Current();
    if (!sdk) {
        VexLog::Error(kTag, "No ad-mediation SDK in this engine; ads stay off");
        return;
    }
    // Both subscriptions are made before Initialize, so a notice raised during that call is not
    // missed.
    s.sdkInitialized = sdk->Subscribe([](const engine::MediationNotice& n) {
        if (n.event == engine::MediationEvent::SdkInitialized) OnSdkInitialized();
    });
    s.impressions = sdk->Subscribe([](const engine::MediationNotice& n) {
        if (n.event == engine::MediationEvent::ImpressionTracked)
            OnImpressionTracked(n.adUnit, n.impression);
    });
    const VexSettings& settings = VexSettings::Instance();
    const AdUnits& units = settings.MoPubAdUnitAndroid;
    // The SDK is started with a single unit id, the first that is set in the order banner,
    // interstitial, rewarded. It comes from the settings, while the units created later use the
    // ids given to Init.
    std::string adUnit = !units.BannerAdUnitId.empty()         ? units.BannerAdUnitId
                         : !units.InterstitialAdUnitId.empty() ? units.InterstitialAdUnitId
                                                               : units.RewardedVideoAdUnitId;
    if (adUnit.empty()) {
        VexLog::Info(kTag, "Skipping MoPub since there seems to be no ad units set!");
        // Initialize is not called on this path, so neither subscription is kept.
        s.sdkInitialized.Reset();
        s.impressions.Reset();
        return;
    }
    engine::MediationConfig config;
    config.adUnitId = adUnit;
    config.logLevel = VexLog::GetLogLevel() == VexLogLevel::Debug ? 20 : 70;
    config.allowLegitimateInterest = true;
    // Adds a network only when its key is set; one with an empty value is left out of the
    // configuration altogether.
    const auto add = [&](const char* name, const std::string& value, const char* key) {
        if (value.empty()) return;
        engine::MediatedNetwork n;
        n.name = name;
        n.configuration[key] = value;
        config.networks.push_back(std::move(n));
    };
    if (!settings.AdMobAndroidAppId.empty()) {
        engine::MediatedNetwork admob;
        admob.name = "AdMob";
        admob.configuration["appid"] = settings.AdMobAndroidAppId;
        // Asks AdMob for non-personalised ads where GDPR applies and the player has not consented.
        // It is added to this entry before the entry is moved into the list.
        if (VexGDPRUtils::IsGdprApplicable() && !VexGDPRUtils::HasAdsConsent())
            admob.mediationSettings["npa"] = "1";
        config.networks.push_back(std::move(admob));
    }
    add("AppLovin", settings.ApplovinSDKKey, "sdk_key");
    add("Tapjoy", settings.TapjoySdkAndroidKey, "sdkKey");
    // Needs no key from the settings, so it is added without a check.
    config.networks.push_back(engine::MediatedNetwork{"Facebook Audience Network", {}, {}, {}});
    add("IronSource", settings.IronAndroidKey, "applicationKey");
    add("Unity Ads", settings.VideoAdsAndroidGameId, "gameId");
    add("Vungle", settings.VungleAndroidAppId, "appId");
    // The check is repeated outside `add` because back() must be the Fyber entry: with an empty id
    // `add` appends nothing, and the class name would land on whichever network came before.
    if (!settings.FyberAndroidAppId.empty()) {
        add("Fyber", settings.FyberAndroidAppId, "appID");
        config.networks.back().adapterConfigurationClass = kFyberConfigurationClass;
    }
    sdk->Initialize(std::move(config));
}

void VexAds::OnSdkInitialized() {
    State& s = Run();
    VexLog::Info(kTag, "Ads initialized");
    // Dropped at the first notice, so the steps below run once for each InitMediation.
    s.sdkInitialized.Reset();
    // Passed on before the request routine starts, so the SDK has the consent before a unit is
    // created. Where GDPR does not apply, neither consent call is made here.
    if (VexGDPRUtils::IsGdprApplicable()) SetConsent(VexGDPRUtils::HasAdsConsent());
    s._initComplete = true;
    engine::NativeClasses* native = engine::NativeClasses::Current();
    // An engine without native classes yields a failed result, so both cases end in the same log
    // line and the ads go on without Smaato.
    const engine::NativeResult smaato =
        native ? native->CallStatic(kSmaatoInitializerClass, "Init")
               : engine::NativeResult{"no native classes in this engine", {}};
    if (!smaato) VexLog::Error(kTag, "Could not initialize Smaato SDK.");
    // Copies an attribution that is already known, for SendImpressionRecord to put into its
    // records.
    if (engine::AttributionSdk* a = engine::AttributionSdk::Current())
        if (std::optional<engine::AttributionRecord> known = a->Attribution())
            VexBehaviour::UserAttribution() = *known;
    if (!VexBehaviour::RunRoutine(AdRequestRoutine()).IsValid())
        VexLog::Error(kTag, "No VexBehaviour to run the ad requests");
    // The routine begins with a 0.1 s wait, so listeners are called before it creates the units;
    // AdsRequested is the event raised after that.
    VexBehaviour::OnMopubReady().Invoke();
}

// Creates the units in separate frames, then shows a banner that was asked for too early, and
// raises AdsRequested last. An empty unit id does not stop the sequence; SetAdUnit just leaves
// that unit out.
engine::Routine VexAds::AdRequestRoutine() {
    co_await engine::WaitSeconds{0.1f};
    SetAdUnit(AdUnitType::Banner, Run()._bannerAdUnit);
    co_await engine::NextFrame{};
    SetAdUnit(AdUnitType::Interstitial, Run()._interstitialAdUnit);
    co_await engine::NextFrame{};
    SetAdUnit(AdUnitType::Rewarded, Run()._rewardedAdUnit);
    co_await engine::NextFrame{};
    // Fetched after the last wait, so no reference to the state is held across a suspension.
    State& s = Run();
    if (s._bannerShouldShow) {
        VexLog::Info(kTag, "Showing banner before initialization ...");
        // By now _initComplete is set, so this call goes on to the unit instead of storing the
        // wish again.
        ShowBanner(std::move(s._bannerCallback));
        s._bannerShouldShow = false;
        // A moved-from std::function has an unspecified value, so it is emptied explicitly.
        s._bannerCallback = nullptr;
    }
    s.AdsRequested.Invoke();
}

// Replaces the unit of one type. The old one is destroyed first, and an empty id then leaves the
// pointer null, which the show calls take as no unit registered.
void VexAds::SetAdUnit(AdUnitType type, const std::string& adUnit) {
    State& s = Run();
    switch (type) {
    case AdUnitType::Banner:
        DestroyBanner();
        if (adUnit.empty())
            VexLog::Info(kTag, "Banner Ad Unit is empty!");
        else
            s._bannerAd = std::make_unique<VexMoPubBannerAd>(adUnit);
        break;
    case AdUnitType::Interstitial:
        DestroyIntersitital();
        if (adUnit.empty())
            VexLog::Info(kTag, "Interstitial Ad Unit is empty!");
        else
            s._interstitialAd = std::make_unique<VexMoPubInterstitialAd>(adUnit, true);
        break;
    case AdUnitType::Rewarded:
        DestroyRewarded();
        if (adUnit.empty())
            VexLog::Info(kTag, "Rewarded Ad Unit is empty!");
        else
            s._rewardedAd = std::make_unique<VexMoPubRewardedAd>(adUnit, true);
        break;
    }
}

void VexAds::DestroyIntersitital() {
    // Moving the pointer out empties the slot in the state before Destroy runs, so code called
    // from Destroy finds no unit there. The local owner then deletes the unit at the end of the
    // statement. The other two destroy methods work the same way.
    if (std::unique_ptr<VexInterstitialAd> unit = std::move(Run()._interstitialAd)) unit->Destroy();
}

void VexAds::DestroyRewarded() {
    if (std::unique_ptr<VexRewardedAd> unit = std::move(Run()._rewardedAd)) unit->Destroy();
}

void VexAds::DestroyBanner() {
    if (std::unique_ptr<VexBannerAd> unit = std::move(Run()._bannerAd)) unit->Destroy();
}

// Checks in turn for a unit, for the conditions and for a loaded ad. onComplete is tied to the
// unit's completion, so a call that ends at one of these checks does not run it.
void VexAds::ShowInterstitial(std::function<void()> onComplete, bool ignoreConditions) {
    State& s = Run();
    if (s._adConditions)
        VexLog::D(kTag, "Trying to show interstitial... Ad conditions: " +
                            s._adConditions->GetCurrentStateToString());
    if (!s._interstitialAd) {
        VexLog::Info(kTag, "No registered Insterstitial Unit!");
        return;
    }
    // Missing conditions count as not met. ignoreConditions skips the test only: the completion
    // handler still restarts the delay and the games count for the next interstitial.
    if (!ignoreConditions && !(s._adConditions && s._adConditions->AreConditionsMet())) {
        VexLog::Info(kTag, "Interstitial conditions are not ready yet!");
        return;
    }
    if (s._interstitialAd->IsLoaded()) {
        VexLog::Info(kTag, "Showing interstitial...");
        // Added before Show, so a completion raised inside that call still finds it.
        s._interstitialAd->OnComplete.Add([onComplete = std::move(onComplete)] {
            // The conditions are updated before the caller's function runs, so a question it asks
            // about the next interstitial sees the new times.
            if (std::optional<VexAdConditions>& c = Run()._adConditions) c->InterstitialDisplayed();
            if (onComplete) onComplete();
        });
        s._interstitialAd->Show();
        return;
    }
    // Reached only when the conditions were met or ignored, so an interstitial held back by them
    // is not counted as a missed opportunity.
    VexAnalytics::LogMissedOppo(AdUnitType::Interstitial);
    VexLog::Warn(kTag, "Interstitial is not ready to be displayed");
}

void VexAds::ShowRewardedVideo(std::function<void(bool)> onComplete,
                               const std::string& rewardedPlace) {
    State& s = Run();
    if (!s._rewardedAd) {
        VexLog::Warn(kTag, "No rewarded video ad registered!");
        return;
    }
    if (s._rewardedAd->IsLoaded()) {
        VexLog::Info(kTag, "Displaying rewarded video...");
        // The result goes to the conditions first and then to the caller; only a true result
        // starts the grace period that delays interstitials.
        s._rewardedAd->OnComplete.Add([onComplete = std::move(onComplete)](bool result) {
            if (std::optional<VexAdConditions>& c = Run()._adConditions)
                c->RewardedVideoDisplayed(result);
            if (onComplete) onComplete(result);
        });
        // Stored before Show, so an impression reported while the ad opens already carries this
        // place.
        s._lastRewardedPlace = rewardedPlace;
        s._rewardedAd->Show();
        return;
    }
    VexAnalytics::LogMissedOppo(AdUnitType::Rewarded);
    VexLog::Info(kTag, "Rewarded Video is not loaded yet!");
    // With a unit that has nothing loaded, the caller is told at once that there is no reward.
    if (onComplete) onComplete(false);
}

bool VexAds::IsInterstitialAvailable() {
    const State& s = Run();
    return s._interstitialAd && s._interstitialAd->IsLoaded();
}

bool VexAds::IsRewardedLoaded(bool logMissedOpportunity) {
    const State& s = Run();
    if (s._rewardedAd && s._rewardedAd->IsLoaded()) return true;
    // Lets a caller that only polls, to update a button for instance, keep its misses out of the
    // analytics.
    if (logMissedOpportunity) {
        VexAnalytics::LogMissedOppo(AdUnitType::Rewarded);
        VexLog::Info(kTag, "Rewarded Video is not loaded yet!");
    }
    return false;
}

// Before the SDK is ready only the wish and its callback are kept, and a second early call
// replaces the first one's callback. Afterwards the call needs a registered unit and a banner that
// is not already on.
void VexAds::ShowBanner(std::function<void(float)> onBannerDisplayed) {
    State& s = Run();
    if (!s._initComplete) {
        s._bannerShouldShow = true;
        s._bannerCallback = std::move(onBannerDisplayed);
        return;
    }
    if (!s._bannerAd) {
        VexLog::Info(kTag, "No registered banner unit!");
        return;
    }
    if (s._bannerShown) {
        VexLog::Info(kTag, "Banner is already showing!");
        return;
    }
    s._bannerShown = true;
    // Set before Show, so the callback is in place if the unit reports the banner during that
    // call.
    s._bannerAd->OnAdShown = std::move(onBannerDisplayed);
    s._bannerAd->Show();
}

void VexAds::HideBanner() {
    State& s = Run();
    if (!s._initComplete) {
        // Takes back an early ShowBanner, so the request routine will not bring up a banner the
        // game no longer wants.
        s._bannerShouldShow = false;
        s._bannerCallback = nullptr;
        return;
    }
    if (!s._bannerAd) {
        VexLog::Info(kTag, "No registered banner unit!");
        return;
    }
    if (!s._bannerShown) {
        VexLog::Info(kTag, "Banner is not showing!");
        return;
    }
    s._bannerShown = false;
    VexLog::Info(kTag, "Hiding banner...");
    s._bannerAd->Hide();
}

bool VexAds::IsBannerShowing() {
    return Run()._bannerShown;
}

bool VexAds::BannerPending() {
    return Run()._bannerShouldShow;
}

void VexAds::SetAdConditions(int32_t delayInSecondsBeforeFirstInterstitialAd,
                             int32_t delayInSecondsBetweenInterstitialAds,
                             int32_t maxGamesBetweenInterstitialAds, int32_t rewardedGracePeriod) {
    // Builds new conditions in place of the old ones: the games count and the last display times
    // start over, while the first-interstitial flag is read again from the preferences. May be
    // called before Init, which then keeps these values.
    Run()._adConditions.emplace(delayInSecondsBeforeFirstInterstitialAd,
                                delayInSecondsBetweenInterstitialAds,
                                maxGamesBetweenInterstitialAds, rewardedGracePeriod);
}

const std::optional<VexAdConditions>& VexAds::Conditions() {
    return Run()._adConditions;
}

std::string VexAds::GetAdConditionsState() {
    const State& s = Run();
    // Both are tested because SetAdConditions can create the conditions before Init has run.
    if (!s.initialized || !s._adConditions) return "VexAds is not initialized!";
    return s._adConditions->GetCurrentStateToString();
}

void VexAds::SetConsent(bool adsConsent) {
    MediationSdk* sdk = MediationSdk::Current();
    if (adsConsent) {
        VexLog::Info(kTag, "Granted ads consent");
        if (sdk) sdk->GrantConsent();
    } else {
        VexLog::Info(kTag, "Revoked ads consent");
        if (sdk) sdk->RevokeConsent();
    }
}

void VexAds::OnImpressionTracked(const std::string& adUnit,
                                 const engine::AdImpressionData& impression) {
    const State& s = Run();
    // Sent before the JSON check, so an impression without JSON still leaves a record, with a
    // revenue of "0".
    SendImpressionRecord(impression);
    if (impression.jsonRepresentation.empty()) {
        VexLog::Error(kTag, "Impression JSON Representation is null or empty!");
        return;
    }
    engine::AttributionSdk* attribution = engine::AttributionSdk::Current();
    if (attribution) attribution->TrackAdRevenue("mopub", impression.jsonRepresentation);
    const std::string& format = impression.adUnitFormat;
    AdUnitType type;
    // The reported format decides first and the unit ids given to Init are the fallback. An
    // unfamiliar format on the stored interstitial id, for example, still counts as Interstitial.
    if (format == "Fullscreen")
        type = AdUnitType::Interstitial;
    else if (format == "Rewarded video" || format == "Rewarded Video")
        type = AdUnitType::Rewarded;
    else if (format == "Banner" || adUnit == s._bannerAdUnit)
        type = AdUnitType::Banner;
    else if (adUnit == s._interstitialAdUnit)
        type = AdUnitType::Interstitial;
    else if (adUnit == s._rewardedAdUnit)
        type = AdUnitType::Rewarded;
    else {
        // The ad revenue has already been passed to attribution here; only the event for the ad
        // type is left out.
        VexAnalytics::LogGenericEvent("unknown_impression");
        VexLog::D(kTag, "Unknown impression: " + impression.jsonRepresentation);
        return;
    }
    const std::string name = VexAnalytics::GetAdType(type);
    VexLog::D(kTag, name + "---------------------IMPRESSION DATA------------------");
    const VexSettings& settings = VexSettings::Instance();
    const std::string& token = type == AdUnitType::Banner ? settings.AdjustBannerImpressionEvent
                               : type == AdUnitType::Interstitial
                                   ? settings.AdjustInterstitialImpressionEvent
                                   : settings.AdjustRewardedImpressionEvent;
    // The token for the ad type switches on both the attribution event and the analytics entry;
    // with an empty one neither is sent.
    if (!token.empty()) {
        // An impression that reports no revenue is still tracked, with 0.
        const double revenue = impression.publisherRevenue.value_or(0.0);
        engine::AttributionEvent event(token);
        event.AddCallbackParameter(
            "network", impression.networkName.empty() ? "NULL" : impression.networkName);
        event.AddCallbackParameter("placement_id", impression.networkPlacementId.empty()
                                                       ? "NULL"
                                                       : impression.networkPlacementId);
        event.AddCallbackParameter("version", VexBehaviour::kVersion);
        event.SetRevenue(revenue, "USD");
        if (attribution) attribution->TrackEvent(event);
        VexAnalytics::LogImpression(type, impression.networkName, impression.networkPlacementId,
                                    revenue,
                                    type == AdUnitType::Rewarded ? s._lastRewardedPlace : "");
    }
    VexLog::D(kTag, toolkit::Composite("Tracked {0} impression event.", {name}));
}

// Builds and logs one impression record, provided the game data has arrived and turns this on. The
// attribution fields stay at their defaults while the player's attribution is unknown.
void VexAds::SendImpressionRecord(const engine::AdImpressionData& impression) {
    const std::optional<VexGameData>& game = VexBehaviour::GameData();
    if (!game || !game->log_vex_impression) return;
    VexImpressionModel m;
    if (const std::optional<engine::AttributionRecord>& a = VexBehaviour::UserAttribution()) {
        m.TrackerToken = a->trackerToken;
        m.TrackerName = a->trackerName;
        m.Network = a->network;
        m.Campaign = a->campaign;
        m.Adgroup = a->adgroup;
        m.Creative = a->creative;
        m.ClickLabel = a->clickLabel;
        m.Adid = a->adid;
    }
    // Without JSON the impression's other fields are not read and keep their defaults; the app and
    // device fields below are filled in either way.
    if (impression.jsonRepresentation.empty()) {
        m.PublisherRevenue = "0";
    } else {
        m.AdUnitFormat = impression.adUnitFormat;
        m.ImpressionId = impression.impressionId;
        m.Currency = impression.currency;
        m.Country = impression.country;
        m.Precision = impression.precision;
        m.NetworkName = impression.networkName;
        m.NetworkPlacementId = impression.networkPlacementId;
        m.PublisherRevenue = toolkit::InvariantText(impression.publisherRevenue.value_or(0.0));
    }
    m.BundleId = engine::AppInfo::Identifier();
    m.AppVersion = engine::AppInfo::Version();
    m.SDKVersion = VexBehaviour::kVersion;
    m.DeviceId = engine::AppInfo::DeviceUniqueIdentifier();
    m.UserAdvertiserId = VexBehaviour::GetIdfa();
    m.Platform = VexGDPRUtils::GetOs();
    m.EventType = VexImpressionEventTypeName(VexImpressionEventType::Online);
    VexLog::D(kTag, m.ToJson());
    VexAnalytics::LogAdImpression(m);
}
