// The consent step of the start-up: without a consent service the stored answers decide, and the
// first answer starts the ad layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdkTestEnv.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/AdSdk.h"
#include "engine/services/NativeClasses.h"
#include "engine/services/ServiceLog.h"
#include "sdk/ads/VexAds.h"
#include "sdk/bootstrap/PrefsBridge.h"
#include "sdk/bootstrap/VexBehaviour.h"
#include "sdk/bootstrap/VexFacebookManager.h"
#include "sdk/bootstrap/VexUtils.h"
#include "sdk/consent/VexGDPR.h"
#include "sdk/consent/VexGDPRUtils.h"
#include "sdk/rater/VexAppRater.h"

namespace {

using engine::PlayerPrefs;

// Builds the start-up scene and wakes it at once. AwakePending() runs here, so a caller can check
// what holds after waking but before the first frame. Both components live in the world of the
// current engine, so an SdkTestEnv must exist before the call and outlive the returned pointer.
VexBehaviour* Place() {
    engine::SceneObject& o = engine::SceneObject::Create("VexBehaviour");
    o.AddComponent<VexFacebookManager>();
    VexBehaviour& b = o.AddComponent<VexBehaviour>();
    engine::Engine::Current().GetWorld().AwakePending();
    return &b;
}

// Keeps the rows whose call begins with the bridge class name; rfind with position 0 is a prefix
// test. The class path is cut off at the last dot, so a call ending in ".setGDPRApplies" with the
// arguments "[true]" becomes "setGDPRApplies [true]". Row order is kept, which lets the tests
// compare the call order too.
std::vector<std::string> BridgeCalls(engine::AnalyticsService& analytics) {
    std::vector<std::string> out;
    for (const auto& row : analytics.Log()->Rows(engine::ServiceTable::NativeCalls))
        if (row.call.rfind(PrefsBridge::kSmaatoBridgeClass, 0) == 0)
            out.push_back(row.call.substr(row.call.rfind('.') + 1) + " " + row.args);
    return out;
}

TEST(ConsentStartUp, StoredAnswersDecideAndTheFirstAnswerStartsTheAds) {
    struct Case {
        const char* name;
        int applicable, ads, analytics; // -1: key absent
        std::vector<std::string> bridge;
        bool banner;
        std::string stored; // IAB flags after the answer
    };
    // The consent call is expected only where the rules apply. The last row refuses ads but
    // accepts analytics, and the bridge still gets false and the flags read "1/0", so the ad
    // answer alone decides both. It is also the one row that asks for the support banner.
    const Case cases[] = {
        {"never answered", -1, -1, -1, {"setGDPRApplies [false]"}, false, ""},
        {"outside the rules", 0, 0, 0, {"setGDPRApplies [false]"}, false, ""},
        {"consented before",
         1,
         1,
         1,
         {"setGDPRApplies [true]", "setGDPRConsent [true]"},
         false,
         "1/1"},
        {"refused ads before",
         1,
         0,
         1,
         {"setGDPRApplies [true]", "setGDPRConsent [false]"},
         true,
         "1/0"},
    };
    for (const Case& c : cases) {
        SdkTestEnv env;
        // Keys are written before Place(), so the start-up already finds them. A -1 leaves the key
        // unwritten, which is a different case from a stored 0.
        if (c.applicable >= 0)
            PlayerPrefs::SetInt(VexGDPRUtils::kIsGdprApplicableKey, c.applicable);
        if (c.ads >= 0) PlayerPrefs::SetInt(VexGDPRUtils::kAdConsentKey, c.ads);
        if (c.analytics >= 0) PlayerPrefs::SetInt(VexGDPRUtils::kAnalyticsConsentKey, c.analytics);
        int given = 0, updated = 0, banners = 0;
        // The handlers are added before Place(), so an event raised as early as waking would be
        // counted as well.
        const engine::Subscription g = VexBehaviour::GDPROnConsentGiven().Add([&] { ++given; });
        const engine::Subscription u = VexBehaviour::GDPROnConsentUpdated().Add([&] { ++updated; });
        const engine::Subscription b = VexGDPR::SupportBannerWanted().Add([&] { ++banners; });
        Place();
        EXPECT_FALSE(VexAds::IsInitialized()) << c.name << ": not before connectivity";
        env.engine->RunFrames(10);
        EXPECT_TRUE(VexGDPR::IsInitialized()) << c.name;
        EXPECT_TRUE(VexAds::IsInitialized()) << c.name;
        // The first answer of a run counts as given and not as updated, even when it comes from
        // stored values or when nothing was stored.
        EXPECT_EQ(given, 1) << c.name;
        EXPECT_EQ(updated, 0) << c.name;
        EXPECT_EQ(banners, c.banner ? 1 : 0) << c.name;
        EXPECT_EQ(BridgeCalls(*env.analytics), c.bridge) << c.name;
        // The key is tested first because the joined string holds a slash in any case; without the
        // test, unwritten flags could not compare equal to the empty expectation.
        const std::string iab = PlayerPrefs::HasKey(VexGDPRUtils::kIabSubjectToGdprKey)
                                    ? PlayerPrefs::GetString(VexGDPRUtils::kIabSubjectToGdprKey) +
                                          "/" +
                                          PlayerPrefs::GetString(VexGDPRUtils::kIabConsentStringKey)
                                    : "";
        EXPECT_EQ(iab, c.stored) << c.name;
        // A later answer only updates consent: the ad layer is not started twice.
        VexGDPR::SetUserConsent(false, true);
        EXPECT_EQ(given, 1) << c.name;
        EXPECT_EQ(updated, 1) << c.name;
        // Comparing with a filled optional makes an unset consent fail as well, since an empty
        // optional differs from one holding false.
        EXPECT_EQ(engine::MediationSdk::Current()->Consent(), std::optional<bool>(false)) << c.name;
    }
}

// The failure is set up before Place(), so the start-up's own bridge calls run into it. The error
// must end in the log and not stop the consent step, because the ad layer starts after it.
TEST(ConsentStartUp, AFailingConsentBridgeIsLoggedAndTheAdsStillStart) {
    SdkTestEnv env;
    engine::NativeClasses::Current()->SetFailing(PrefsBridge::kSmaatoBridgeClass, "",
                                                 "class not found");
    engine::LogCapture log;
    Place();
    env.engine->RunFrames(10);
    EXPECT_TRUE(log.Contains("Error setting Smaato prefs: ", engine::LogLevel::Error));
    EXPECT_TRUE(VexAds::IsInitialized());
}

TEST(ConsentStartUp, TheExtraAdSdkStartsWithItsKeyOnlyWhenOneIsSet) {
    for (const std::string key : {"", "ogury-key"}) {
        SdkTestEnv env;
        VexSettings::Instance().OguryAndroidAppKey = key;
        engine::LogCapture log;
        Place();
        // Set after Place(), so this level replaces whatever waking may have chosen and the debug
        // lines of the following frames are let through.
        VexLog::SetLogLevel(VexLogLevel::Debug, false);
        env.engine->RunFrames(10);
        EXPECT_EQ(engine::AdSdk::Current()->IsStarted(), !key.empty());
        EXPECT_EQ(log.Contains("Ogury init succes!"), !key.empty());
        // With an empty key the search uses "\x01" instead: find("") matches at position 0 of any
        // string, so the check would fail on every row.
        for (const auto& row : env.analytics->Log()->Rows(engine::ServiceTable::AdSdk))
            EXPECT_EQ(row.args.find(key.empty() ? "\x01" : key), std::string::npos)
                << "the key is never written: " << row.args;
    }
}

TEST(ConsentStartUp, SettingsAndRaterEntryPoints) {
    SdkTestEnv env;
    VexBehaviour* b = Place();
    VexLog::SetLogLevel(VexLogLevel::Debug, false);
    engine::LogCapture log;
    // No opener is set yet, so the call must end in a warning. Once a handler is assigned through
    // the returned reference, the same call runs it.
    b->ShowGDPRSettings();
    EXPECT_TRUE(log.Contains("privacy settings not shown", engine::LogLevel::Warning));
    int opened = 0;
    VexBehaviour::GDPRSettingsOpener() = [&] { ++opened; };
    b->ShowGDPRSettings();
    EXPECT_EQ(opened, 1);
    b->InitAppRater(3);
    EXPECT_EQ(VexAppRater::MinimumGamesPlayed(), 3);
    EXPECT_TRUE(log.Contains("Initializing AppRater"));
}

TEST(ConsentUtils, GdprZoneAndRequestFields) {
    SdkTestEnv env;
    // Codes match whatever their letter case. "DEU" begins with a listed code and is still
    // refused, so the whole code has to match and not just its start.
    for (const char* code : {"de", "GB", "En", "se"})
        EXPECT_TRUE(VexGDPRUtils::IsGdprZone(code));
    for (const char* code : {"US", "CH", "NO", "", "DEU"})
        EXPECT_FALSE(VexGDPRUtils::IsGdprZone(code)) << code;
    // The border lies between the first and second launch: a count of 1 gives "new", 2 gives
    // "old".
    VexUtils::SetAppLaunchCount(1);
    EXPECT_EQ(VexGDPRUtils::GetUserStatus(), "new");
    VexUtils::SetAppLaunchCount(2);
    EXPECT_EQ(VexGDPRUtils::GetUserStatus(), "old");
    // An empty first argument selects the second as fallback; otherwise the first wins.
    EXPECT_EQ(VexGDPRUtils::GetLocalizedValue("", "Accept"), "Accept");
    EXPECT_EQ(VexGDPRUtils::GetLocalizedValue("Akzeptieren", "Accept"), "Akzeptieren");
    // Nothing is stored yet, so consent does not hold. Marking the rules as not applicable is
    // enough to make it hold, without any answer being recorded.
    EXPECT_FALSE(VexGDPRUtils::HasConsent());
    VexGDPRUtils::SetGDPRApplicable(false);
    EXPECT_TRUE(VexGDPRUtils::HasConsent());
}

} // namespace
