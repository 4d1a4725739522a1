/*
 * Covers the SDK's start-up helpers: the forced log level, the settings dump, the launch count and
 * the object that hosts routines. The forced level is checked over three engines sharing one
 * preferences file, so each new engine stands for a new run of the app. The other tests use one
 * SdkTestEnv each and read the effect back from preferences, log lines or counters. Routine tests
 * depend on exact frame counts, so frames added to them change the expected numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdkTestEnv.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "sdk/bootstrap/VexRoutineRunner.h"
#include "sdk/bootstrap/VexUtils.h"

namespace {

using engine::PlayerPrefs;

TEST(VexForcedLevel, IsKeptForTheNextRunAndClearedBackToTheAssetLevel) {
    const std::string path = ::testing::TempDir() + "vex_forced_level.sqlite3";
    // Clears what an earlier run of the test may have left, since the first engine must find no
    // forced level.
    std::remove(path.c_str());
    auto run = [&path] {
        engine::StandardEngineOptions eo = engine::UndrawnOptions();
        eo.prefsInMemory = false;
        eo.prefsPath = path;
        return engine::MakeStandardEngine(eo);
    };
    {
        // The braces end this engine before the next one opens the same file.
        engine::StandardEngine first = run();
        EXPECT_FALSE(VexLog::StoredForcedLevel().has_value());
        // The number 3 stands for Debug; the level takes effect at once and is also stored.
        EXPECT_TRUE(VexLog::ForceLogLevel(3));
        EXPECT_EQ(VexLog::GetLogLevel(), VexLogLevel::Debug);
        first.engine->Step();
    }
    {
        engine::StandardEngine second = run();
        EXPECT_EQ(VexLog::StoredForcedLevel(), VexLogLevel::Debug);
        // Clearing removes the stored number and switches straight to the level passed in, without
        // waiting for a restart.
        VexLog::ClearForcedLogLevel(VexLogLevel::Warning);
        EXPECT_EQ(VexLog::GetLogLevel(), VexLogLevel::Warning);
        second.engine->Step();
    }
    // A third run is needed to show that the removal reached the file as well, not just the second
    // engine's memory.
    engine::StandardEngine third = run();
    EXPECT_FALSE(VexLog::StoredForcedLevel().has_value());
}

TEST(VexForcedLevel, ANumberOutsideTheLevelsIsWarnedAboutAndChangesNothing) {
    SdkTestEnv env;
    VexLog::SetLogLevel(VexLogLevel::Warning, false);
    // The values -1 and 4 lie just outside the accepted numbers, and 99 lies far outside.
    for (int64_t bad : {-1, 4, 99}) {
        // A new capture for each value, so that the count of exactly one line holds every time.
        // The level was set earlier because that writes a line too.
        engine::LogCapture log;
        EXPECT_FALSE(VexLog::ForceLogLevel(bad));
        EXPECT_EQ(VexLog::GetLogLevel(), VexLogLevel::Warning);
        EXPECT_FALSE(PlayerPrefs::HasKey(VexLog::kForcedLevelKey));
        ASSERT_EQ(log.Lines().size(), 1u) << bad;
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    }
    // A stored number outside the levels is ignored the same way.
    PlayerPrefs::SetInt(VexLog::kForcedLevelKey, 7);
    engine::LogCapture log;
    EXPECT_FALSE(VexLog::StoredForcedLevel().has_value());
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(VexSettingsDump, SecretsAreMaskedEmptyValuesStayEmptyInTheDumpOrder) {
    SdkTestEnv env;
    VexSettings s;
    s.AdjustAppToken = "tok-123456";
    s.AdjustEnvironment = VexAdjustEnvironment::Production;
    s.AdjustInterstitialClickEvent = "click9";
    s.SafeDkAndroidAppId = "safe-app";
    s.SafeDkAndroidApiKey = "secret-api-key";
    s.ApplovinSDKKey = "applovin-secret";
    s.MoPubAdUnitAndroid.BannerAdUnitId = "banner-unit";
    const std::vector<std::string> lines = s.AppInformationLines();
    // Asserted, because the fixed indexes below would read past the end of a shorter list.
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines[0], "--------App Information--------");
    EXPECT_EQ(lines[1], "Adjust App Token: ****");
    EXPECT_EQ(lines[2], "Adjust Environment: Production");
    // Event names and app ids are printed as they are; only tokens and keys are masked.
    EXPECT_EQ(lines[3], "Adjust Interstitial Click Event: click9");
    EXPECT_EQ(lines[8], "SafeDK Android App Id: safe-app");
    EXPECT_EQ(lines[9], "SafeDK Android Api Key: ****");
    EXPECT_EQ(lines[11], "SafeDK iOS Api Key: "); // a key that is not set shows empty
    // Masking an empty value would make it look set, so the dump still shows which keys are
    // missing.
    EXPECT_EQ(lines[18], "MoPub Android Banner: banner-unit");
    EXPECT_EQ(lines[24], "Applovin SDK Key: ****");
    for (const std::string& line : lines)
        for (const char* secret : {"tok-", "secret", "applovin-"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST(VexUtilsLaunches, TheCountIsSavedAtOnceAndTheFirstLaunchIsCountOne) {
    SdkTestEnv env;
    // A count of 0 means that no launch has been recorded yet, which is not the same as the first
    // launch.
    EXPECT_EQ(VexUtils::GetAppLaunchCount(), 0);
    EXPECT_FALSE(VexUtils::IsFirstTimeLaunched());
    VexUtils::SetAppLaunchCount(1);
    EXPECT_TRUE(VexUtils::IsFirstTimeLaunched());
    VexUtils::SetAppLaunchCount(2);
    EXPECT_FALSE(VexUtils::IsFirstTimeLaunched());
    EXPECT_EQ(PlayerPrefs::GetInt(VexUtils::kAppLaunchCountKey), 2);
}

// Waits before it counts, so starting it adds nothing and the number equals the frames run since.
// It never ends by itself, so the int has to outlive every frame that is run.
engine::Routine Ticker(int* ticks) {
    for (;;) {
        co_await engine::NextFrame{};
        ++*ticks;
    }
}

TEST(VexRoutineRunnerHostObject, IsMadeOnFirstUseOnceAndKeptAcrossScenes) {
    SdkTestEnv env;
    env.engine->GetScenes().Register("Other", [] {});
    EXPECT_FALSE(VexRoutineRunner::IsInitialized());
    EXPECT_EQ(env.engine->GetWorld().FindByName("VexRoutineRunner"), nullptr);
    int a = 0, b = 0, c = 0;
    // Two routines share a name on purpose, to show later that stopping by name ends both.
    engine::RoutineHandle ha = VexRoutineRunner::StartRoutine(Ticker(&a), "pair");
    VexRoutineRunner::StartRoutine(Ticker(&b), "pair");
    VexRoutineRunner::StartRoutine(Ticker(&c));
    EXPECT_TRUE(ha.IsValid());
    // The scene changes before any frame is run, so the ticks below prove that the routines and
    // their host survive the change.
    env.engine->GetScenes().LoadNow("Other");
    env.engine->RunFrames(3);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(c, 3);
    // Counts the root objects of that name, each match adding 1; three starts must have made a
    // single host.
    int hosts = 0;
    for (auto* root : env.engine->GetWorld().Roots())
        hosts += root->Name() == "VexRoutineRunner";
    EXPECT_EQ(hosts, 1);

    VexRoutineRunner::StopRoutine(std::string("pair")); // both routines of that name
    env.engine->RunFrames(2);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
    // The unnamed routine was not stopped: 3 frames before and 2 after make 5.
    EXPECT_EQ(c, 5);
}

TEST(VexRoutineRunnerHostObject, AHandleStopsOneRoutine) {
    SdkTestEnv env;
    int a = 0, b = 0;
    engine::RoutineHandle ha = VexRoutineRunner::StartRoutine(Ticker(&a));
    VexRoutineRunner::StartRoutine(Ticker(&b));
    env.engine->RunFrames(1);
    // Stopped after one frame, so a stays at 1 while b runs for all three.
    VexRoutineRunner::StopRoutine(ha);
    env.engine->RunFrames(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
}

} // namespace
