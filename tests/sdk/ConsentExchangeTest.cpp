// The consent step of the start-up against the local publisher services: the service's answer
// decides, a failed or nonsensical one falls back to the stored answers, and the ads start only
// once consent is known.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "SdkTestEnv.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/OneShotServer.h"
#include "sdk/ads/VexAds.h"
#include "sdk/bootstrap/VexBehaviour.h"
#include "sdk/bootstrap/VexFacebookManager.h"
#include "sdk/bootstrap/VexServices.h"
#include "sdk/consent/GDPRRecords.h"
#include "sdk/consent/GDPRRequestsBehaviour.h"
#include "sdk/consent/VexGDPR.h"
#include "sdk/consent/VexGDPRAPI.h"
#include "sdk/consent/VexGDPRUtils.h"
#include "tools/publisher-services/PublisherServer.h"

namespace {

using engine::PlayerPrefs;

// Differs from VexGDPR::kZeroIdfa, so a recorded request shows whether the stored identifier or
// the all-zero one went out.
constexpr const char* kIdfa = "4b1c2d3e-5f60-4a7b-8c9d-0e1f2a3b4c5d";

// Runs one publisher server for as long as the object lives. Each test or loop pass makes its own,
// so route modes and request counts start afresh. The tests declare it before SdkTestEnv, which
// means the engine is destroyed first and the server outlives whatever is still talking to it.
struct Services {
    pubsvc::PublisherServer server{[] {
        pubsvc::PublisherOptions o;
        // The process id keeps test processes running side by side out of each other's data.
        o.dataDir = ::testing::TempDir() + "consent_pub_" + std::to_string(::getpid());
        return o;
    }()};
    Services() {
        std::string error;
        // A fatal ASSERT returns from its function and does not compile in a constructor, so a
        // failed start is recorded here and the test goes on.
        EXPECT_TRUE(server.Start(error)) << error;
    }
    ~Services() { server.Stop(); }
    void Mode(const char* route, const std::string& mode) {
        std::string error;
        // A mode the server refuses ends only this helper, not the calling test; the failure is
        // still reported with the server's own error.
        ASSERT_TRUE(server.SetMode(route, mode, &error)) << error;
    }
};

// What the start-up told the rest of the game.
struct Seen {
    // How often each event was raised. Counts instead of flags, so an event raised twice fails a
    // check for 1.
    int given = 0, updated = 0, banners = 0, initialScreens = 0, flowStarted = 0, flowEnded = 0;
    // The callbacks capture this, so a Seen must stay at its address while it is subscribed. It
    // also has to exist before StartUp, or the events raised during the start-up go uncounted.
    engine::Subscription subs[6];
    Seen() {
        subs[0] = VexBehaviour::GDPROnConsentGiven().Add([this] { ++given; });
        subs[1] = VexBehaviour::GDPROnConsentUpdated().Add([this] { ++updated; });
        subs[2] = VexGDPR::SupportBannerWanted().Add([this] { ++banners; });
        subs[3] = VexGDPR::InitialScreenWanted().Add([this] { ++initialScreens; });
        subs[4] = VexBehaviour::GDPRFlowStarted().Add([this] { ++flowStarted; });
        subs[5] = VexBehaviour::GDPRFlowEnded().Add([this] { ++flowEnded; });
    }
};

// Places the start-up object and runs until the consent flow has its answer.
void StartUp(Services& services, SdkTestEnv& env) {
    // The addresses and the stored identifier are in place before the object wakes, so the first
    // request of the start-up already uses them.
    VexServices::Load(services.server.BaseUrl()).Apply();
    PlayerPrefs::SetString(engine::AppInfo::kAdvertisingIdKey, kIdfa);
    engine::SceneObject& o = engine::SceneObject::Create("VexBehaviour");
    o.AddComponent<VexFacebookManager>();
    o.AddComponent<VexBehaviour>();
    // Both components are added before either is woken, so neither starts without the other being
    // there.
    env.engine->GetWorld().AwakePending();
    OneShotServer::StepUntil(*env.engine, [] { return VexGDPR::IsInitialized(); });
    // Extra frames after the answer let its consequences, such as the banner event, happen before
    // the tests count them.
    env.engine->RunFrames(10);
}

// Reads a stored integer and tells "absent" from a stored 0, which for a consent key means
// refused. Absent gives -1; the fallback of -9 keeps a key that exists but yields no integer from
// passing as absent.
int Stored(const char* key) {
    return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetInt(key, -9) : -1;
}

// Each row starts the game once against a fresh server and compares what is stored and raised
// afterwards. In the row "consented:ads" the service reports ads allowed and analytics refused:
// the keys end as 1, 1 and 0, the ads start, no screen is asked for, and one support banner is
// wanted because a consent is missing.
TEST(ConsentExchange, TheServiceAnswerDecidesAndTheFirstAnswerStartsTheAds) {
    struct Case {
        const char* mode;
        int applicable, ads, analytics; // stored afterwards; -1: absent
        bool banner;
    };
    // The banner is expected exactly where the rules apply and at least one of the two consents is
    // 0. Where they do not apply, all three keys must be gone, not merely 0.
    const Case cases[] = {
        {"not-applicable", -1, -1, -1, false},  {"ok", -1, -1, -1, false},
        {"consented", 1, 1, 1, false},          {"consented:ads", 1, 1, 0, true},
        {"consented:analytics", 1, 0, 1, true}, {"consented:none", 1, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Services services;
        services.Mode(pubsvc::kConsentRoute, c.mode);
        SdkTestEnv env;
        // A stale stored applicability is replaced by the service's answer.
        PlayerPrefs::SetInt(VexGDPRUtils::kIsGdprApplicableKey, 1);
        Seen seen;
        StartUp(services, env);
        // One start-up asks once: neither a repeated request nor a second start of the flow may
        // slip in.
        EXPECT_EQ(services.server.State(pubsvc::kConsentRoute).requests, 1);
        EXPECT_TRUE(VexAds::IsInitialized());
        EXPECT_EQ(seen.given, 1);
        EXPECT_EQ(seen.initialScreens, 0);
        EXPECT_EQ(seen.banners, c.banner ? 1 : 0);
        EXPECT_EQ(Stored(VexGDPRUtils::kIsGdprApplicableKey), c.applicable);
        EXPECT_EQ(Stored(VexGDPRUtils::kAdConsentKey), c.ads);
        EXPECT_EQ(Stored(VexGDPRUtils::kAnalyticsConsentKey), c.analytics);
        // The screen texts are stored only for a player who is to see the screens, which none of
        // these answers asks for.
        EXPECT_FALSE(PlayerPrefs::HasKey(VexGDPRUtils::kGdprTextKey));
    }
}

TEST(ConsentExchange, TheRequestCarriesTheDeviceFieldsAndTheAllZeroIdWhenTrackingIsLimited) {
    for (const bool limited : {false, true}) {
        SCOPED_TRACE(limited ? "limited" : "tracking");
        Services services;
        SdkTestEnv env;
        // The flag and the country are set before StartUp because the request is put together
        // during it.
        engine::AppInfo::SetLimitTracking(limited);
        engine::AppInfo::SetSystemCountry("DE");
        Seen seen;
        StartUp(services, env);
        // Switched back before the checks: q.at throws when a field is missing, and a reset placed
        // after it would then be skipped and leave the flag on for later tests.
        engine::AppInfo::SetLimitTracking(false);
        const std::map<std::string, std::string> q =
            services.server.LastQuery(pubsvc::kConsentRoute);
        EXPECT_EQ(q.at("idfa"), limited ? VexGDPR::kZeroIdfa : kIdfa);
        // The consent request, VexGDPR and the configuration request must agree on one identifier.
        // With tracking limited, a real identifier in any of the three would give the player away.
        EXPECT_EQ(VexGDPR::GetIdfa(), q.at("idfa"));
        EXPECT_EQ(services.server.LastConfigRequest().second, q.at("idfa"));
        EXPECT_EQ(q.at("bundle_id"), engine::AppInfo::Identifier());
        EXPECT_EQ(q.at("device_id"), engine::AppInfo::DeviceUniqueIdentifier());
        EXPECT_EQ(q.at("locale"), "DE");
        EXPECT_EQ(q.at("os_type"), "android");
        EXPECT_EQ(q.at("studio_name"), "Vex");
        EXPECT_EQ(q.at("sdk_version"), "1.4.1");
        EXPECT_EQ(q.at("popup_version"), "1.0");
        EXPECT_EQ(q.at("user_status"), VexGDPRUtils::GetUserStatus());
        EXPECT_EQ(q.at("app_version"), engine::AppInfo::Version());
    }
}

// Follows a new player through the whole exchange: the answer raises the screens, the ads hold
// back, the first choice releases them and is uploaded, and a second choice is uploaded as an
// update.
TEST(ConsentExchange, AFirstTimeUserSeesTheScreensAndTheAdsWaitForTheChoice) {
    Services services;
    services.Mode(pubsvc::kConsentRoute, "new");
    SdkTestEnv env;
    Seen seen;
    StartUp(services, env);
    EXPECT_EQ(seen.flowStarted, 1);
    EXPECT_EQ(seen.initialScreens, 1);
    EXPECT_EQ(seen.given, 0);
    // The answer alone already stores that the rules apply, before the player has chosen anything.
    EXPECT_EQ(Stored(VexGDPRUtils::kIsGdprApplicableKey), 1);
    GetConsentResultGDPRText texts;
    ASSERT_TRUE(
        GetConsentResultGDPRText::Parse(PlayerPrefs::GetString(VexGDPRUtils::kGdprTextKey), texts));
    EXPECT_EQ(texts.lang, "en");
    EXPECT_FALSE(texts.initialTextTitle.empty());
    // Idle frames show that the passing of time does not start the ads; only GiveConsent does.
    env.engine->RunFrames(120);
    EXPECT_FALSE(VexAds::IsInitialized()) << "no ads before the player chose";

    // Applicability is written back only once the service acknowledged the choice.
    PlayerPrefs::DeleteKey(VexGDPRUtils::kIsGdprApplicableKey);
    VexGDPR::GiveConsent(true, false);
    // No frame is stepped between GiveConsent and these checks, so the end of the flow, the start
    // of the ads, the event and the two stored consents must all happen inside the call.
    EXPECT_EQ(seen.flowEnded, 1);
    EXPECT_TRUE(VexAds::IsInitialized());
    EXPECT_EQ(seen.given, 1);
    EXPECT_EQ(Stored(VexGDPRUtils::kAdConsentKey), 1);
    EXPECT_EQ(Stored(VexGDPRUtils::kAnalyticsConsentKey), 0);
    // The upload's answer needs frames to arrive. The key deleted above serves as the signal,
    // since only the acknowledgement brings it back.
    OneShotServer::StepUntil(
        *env.engine, [] { return PlayerPrefs::HasKey(VexGDPRUtils::kIsGdprApplicableKey); });
    EXPECT_EQ(Stored(VexGDPRUtils::kIsGdprApplicableKey), 1);
    const auto q = services.server.LastQuery(pubsvc::kSetConsentRoute);
    EXPECT_EQ(q.at("ads_consent"), "true");
    EXPECT_EQ(q.at("analytics_consent"), "false");
    EXPECT_EQ(q.at("idfa"), kIdfa);
    EXPECT_EQ(q.at("os_type"), "android");
    // The field is still in the query, as q.at would throw otherwise, but its value is empty.
    EXPECT_EQ(q.at("user_status"), "") << "not part of the upload";
    EXPECT_EQ(q.at("studio_name"), "");

    // A later choice only updates consent, and goes out with the identifier asked for anew.
    engine::AppInfo::SetLimitTracking(true);
    VexGDPR::GiveConsent(false, false);
    env.engine->RunFrames(30);
    engine::AppInfo::SetLimitTracking(false);
    // The first choice counts as given and each later one as updated, so given stays at 1 even
    // though consent was set twice.
    EXPECT_EQ(seen.given, 1);
    EXPECT_EQ(seen.updated, 1);
    EXPECT_EQ(services.server.State(pubsvc::kSetConsentRoute).requests, 2);
    EXPECT_EQ(services.server.LastQuery(pubsvc::kSetConsentRoute).at("idfa"), VexGDPR::kZeroIdfa);
    EXPECT_EQ(services.server.LastQuery(pubsvc::kSetConsentRoute).at("ads_consent"), "false");
}

// Covers an error status, a body that is not JSON, a well-formed refusal to acknowledge and a
// dropped connection. In each case the choice holds locally and the ads run, but the applicability
// key stays absent.
TEST(ConsentExchange, AFailedUploadIsOnlyLoggedAndAcknowledgesNothing) {
    for (const char* mode : {"status:500", "html", "body:{\"acknowledged\":false}", "drop"}) {
        SCOPED_TRACE(mode);
        Services services;
        services.Mode(pubsvc::kConsentRoute, "new");
        services.Mode(pubsvc::kSetConsentRoute, mode);
        SdkTestEnv env;
        Seen seen;
        StartUp(services, env);
        // The start-up stored this key, so it is removed first; its absence at the end then proves
        // that the failed upload did not write it.
        PlayerPrefs::DeleteKey(VexGDPRUtils::kIsGdprApplicableKey);
        // Made after StartUp, so that only lines of the upload can match the waits and checks
        // below.
        engine::LogCapture log;
        VexLog::SetLogLevel(VexLogLevel::All, false);
        VexGDPR::GiveConsent(true, true);
        // Waits for both sides: the server has counted the request and the client has logged its
        // outcome. Stopping at the request alone would run the checks before the answer was
        // handled.
        OneShotServer::StepUntil(*env.engine, [&] {
            return services.server.State(pubsvc::kSetConsentRoute).requests > 0 &&
                   (log.Contains("Error on SetConsent!") ||
                    log.Contains("SetUserConsentRequest result is"));
        });
        env.engine->RunFrames(10);
        EXPECT_TRUE(VexAds::IsInitialized()) << "the ads do not wait for the upload";
        EXPECT_FALSE(PlayerPrefs::HasKey(VexGDPRUtils::kIsGdprApplicableKey));
        // Two bools compared for inequality: exactly one of the messages must be there, so a
        // failure is neither silent nor reported in both ways.
        EXPECT_NE(log.Contains("Error on SetConsent!"),
                  log.Contains("SetUserConsentRequest result is False"));
    }
}

TEST(ConsentExchange, AFailedOrNonsensicalAnswerFallsBackToTheStoredAnswers) {
    // A stored refusal of analytics inside the rules, and a player never asked.
    for (const bool storedInside : {true, false}) {
        // The bodies from "body:[1,2,3]" on arrive as answers but are unusable: an array, a string
        // where a bool belongs, and nothing at all. They have to take the same fallback as an
        // error status.
        for (const char* mode : {"status:500", "status:404", "malformed", "html", "drop",
                                 "body:[1,2,3]", "body:{\"needs_consent\":\"yes\"}", "body:"}) {
            SCOPED_TRACE(std::string(mode) + (storedInside ? " inside" : " never asked"));
            Services services;
            services.Mode(pubsvc::kConsentRoute, mode);
            SdkTestEnv env;
            if (storedInside) {
                PlayerPrefs::SetInt(VexGDPRUtils::kIsGdprApplicableKey, 1);
                PlayerPrefs::SetInt(VexGDPRUtils::kAdConsentKey, 1);
                PlayerPrefs::SetInt(VexGDPRUtils::kAnalyticsConsentKey, 0);
            }
            Seen seen;
            engine::LogCapture log;
            // Set before StartUp, since the awaited failure line is logged while it runs.
            VexSettings::Instance().LogLevel = VexLogLevel::All;
            StartUp(services, env);
            EXPECT_TRUE(log.Contains("GetConsent request failed.See details below."));
            EXPECT_TRUE(VexAds::IsInitialized());
            EXPECT_EQ(seen.given, 1);
            EXPECT_EQ(seen.initialScreens, 0);
            // The stored refusal of analytics (1, 1, 0) asks for the banner, just as the same
            // answer from the service would. With nothing stored there is no refusal to point out.
            EXPECT_EQ(seen.banners, storedInside ? 1 : 0);
            // The fallback only reads: stored values stay as they were, and a player never asked
            // gets no keys written.
            EXPECT_EQ(Stored(VexGDPRUtils::kIsGdprApplicableKey), storedInside ? 1 : -1);
            EXPECT_EQ(Stored(VexGDPRUtils::kAdConsentKey), storedInside ? 1 : -1);
            if (storedInside) {
                // The stored ads consent reaches the mediation as well. An optional without a
                // value would fail this comparison too.
                EXPECT_EQ(engine::MediationSdk::Current()->Consent(), std::optional<bool>(true));
            }
        }
    }
}

TEST(ConsentExchange, ASlowAnswerTimesOutIntoTheStoredAnswers) {
    Services services;
    // Longer than the time-out, so the fallback has to come before the answer does.
    services.Mode(pubsvc::kConsentRoute, "slow:3.5");
    SdkTestEnv env;
    PlayerPrefs::SetInt(VexGDPRUtils::kIsGdprApplicableKey, 1);
    // Ads refused and analytics allowed, the reverse of the stored answers in the test above, so a
    // mix-up of the two keys shows in the consent passed to the mediation.
    PlayerPrefs::SetInt(VexGDPRUtils::kAdConsentKey, 0);
    PlayerPrefs::SetInt(VexGDPRUtils::kAnalyticsConsentKey, 1);
    Seen seen;
    StartUp(services, env);
    // Answered on the virtual clock at the time-out, not when the slow answer came.
    EXPECT_GE(engine::Time::RealTimeDouble(), GDPRRequestsBehaviour::kGetTimeoutSeconds);
    EXPECT_LT(engine::Time::RealTimeDouble(), 3.5);
    EXPECT_TRUE(VexGDPR::IsInitialized());
    EXPECT_TRUE(VexAds::IsInitialized());
    EXPECT_EQ(seen.banners, 1);
    EXPECT_EQ(Stored(VexGDPRUtils::kAdConsentKey), 0);
    EXPECT_EQ(engine::MediationSdk::Current()->Consent(), std::optional<bool>(false));
}

// Written out without StartUp, which would load a server's address.
TEST(ConsentExchange, WithoutAServiceAddressTheRequestFailsAtOnceAndFullConsentApplies) {
    SdkTestEnv env;
    VexServices s;
    s.ConsentBaseUrl = "";
    s.Apply();
    Seen seen;
    engine::SceneObject& o = engine::SceneObject::Create("VexBehaviour");
    o.AddComponent<VexFacebookManager>();
    o.AddComponent<VexBehaviour>();
    env.engine->GetWorld().AwakePending();
    // A few frames are enough, since there is no answer to wait for.
    env.engine->RunFrames(3);
    EXPECT_TRUE(VexGDPR::IsInitialized());
    EXPECT_TRUE(VexAds::IsInitialized());
    EXPECT_EQ(seen.given, 1);
    // The carrier of requests is made on demand; that none exists shows the failure came before
    // anything was put on its way.
    EXPECT_EQ(GDPRRequestsBehaviour::Instance(), nullptr) << "nothing was sent";
}

TEST(ConsentAccess, TheRequestIsSentAsJsonAndFailuresSayWhy) {
    Services services;
    SdkTestEnv env;
    VexServices::Load(services.server.BaseUrl()).Apply();
    struct Outcome {
        int sent = 0, failed = 0;
        std::string reason;
    };
    // Sends one access request and steps the engine until either callback has run. The callbacks
    // write into the local out, so returning earlier would leave them a dead reference. Adding
    // both counts covers success and failure in one wait.
    auto send = [&](const std::string& idfa, const std::string& name) {
        Outcome out;
        VexGDPRAPI::SendAccessRequest(
            idfa, "ann@example.com", name, "Please show my data", [&] { ++out.sent; },
            [&](const AccessModifyResponse& r) {
                ++out.failed;
                out.reason = r.errorReason;
            });
        OneShotServer::StepUntil(*env.engine, [&] { return out.sent + out.failed > 0; });
        return out;
    };
    Outcome ok = send(kIdfa, "Ann");
    EXPECT_EQ(ok.sent, 1);
    // Reads the body as the server received it. The member names begin with capitals, unlike the
    // fields of the consent query.
    const auto body = engine::ParseJson(services.server.LastBody(pubsvc::kAccessRoute));
    ASSERT_TRUE(body);
    EXPECT_EQ((*body)["Idfa"], kIdfa);
    EXPECT_EQ((*body)["Name"], "Ann");
    EXPECT_EQ((*body)["Email"], "ann@example.com");
    EXPECT_EQ((*body)["Message"], "Please show my data");

    // The all-zero identifier would address every player who limits tracking.
    for (const std::string& idfa : {std::string(VexGDPR::kZeroIdfa), std::string()}) {
        Outcome refused = send(idfa, "Ann");
        EXPECT_EQ(refused.failed, 1);
        EXPECT_EQ(refused.reason, "Invalid IDFA");
    }
    // Still the one request of the successful call: both refused identifiers were turned down
    // before reaching the service.
    EXPECT_EQ(services.server.State(pubsvc::kAccessRoute).requests, 1);

    // The service's own reason, or a clear one of ours when its answer carries none.
    Outcome missing = send(kIdfa, "");
    EXPECT_EQ(missing.reason, "Missing Name");
    // The second string is only a part to be found in the reason, so the wording around it may
    // change. A 204 and an empty body count as the same failure.
    const std::pair<const char*, const char*> modes[] = {
        {"html", "not a response record"},
        {"status:500", "HTTP 500"},
        {"status:204", "empty answer"},
        {"body:", "empty answer"},
        {"body:{\"success\":false}", "without a reason"},
        {"body:{\"success\":false,\"errorReason\":\"Busy\"}", "Busy"},
    };
    for (const auto& [mode, reason] : modes) {
        // Setting a mode replaces the one before it, so one server serves all rows.
        services.Mode(pubsvc::kAccessRoute, mode);
        Outcome failed = send(kIdfa, "Ann");
        EXPECT_EQ(failed.failed, 1) << mode;
        EXPECT_NE(failed.reason.find(reason), std::string::npos) << mode << ": " << failed.reason;
    }
}

// Obtain makes the carrier on its first call and returns the same one afterwards. A copy added by
// hand must give way without taking over the instance.
TEST(ConsentRequests, ASecondRequestCarrierDestroysItselfWithAWarning) {
    SdkTestEnv env;
    GDPRRequestsBehaviour& first = GDPRRequestsBehaviour::Obtain();
    EXPECT_EQ(&GDPRRequestsBehaviour::Obtain(), &first);
    VexLog::SetLogLevel(VexLogLevel::All, false);
    engine::LogCapture log;
    engine::SceneObject::Create("Copy").AddComponent<GDPRRequestsBehaviour>();
    // Gives the copy time to wake, warn and be destroyed.
    env.engine->RunFrames(2);
    EXPECT_TRUE(
        log.Contains("GDPRRequestsBehaviour is already initialized!", engine::LogLevel::Warning));
    // The whole scene object is gone, not just the component on it.
    EXPECT_EQ(env.engine->GetWorld().FindByName("Copy"), nullptr);
    EXPECT_EQ(GDPRRequestsBehaviour::Instance(), &first);
}

} // namespace
