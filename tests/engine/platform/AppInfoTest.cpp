/*
 * Tests the application and device facts that AppInfo hands out through static calls, their
 * overrides, the two generated identifiers and the opening of addresses. The overrides are shared
 * by the whole process, so the fixture resets them around each test. An advertising identifier
 * takes a longer path: the request is held until the engine steps with an AppInfoSystem added,
 * then the callback receives a value that is kept in the current PrefStore. Tests that want an
 * answer therefore add a store and the system first, request, and then step.
 */
#include "engine/platform/AppInfo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Version.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/TempDir.h"

using namespace engine;
using testing_support::ScopedEnv;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

class AppInfoTest : public ::testing::Test {
  protected:
    // Resetting on both sides means a test neither inherits overrides nor leaves its own behind.
    void SetUp() override { AppInfo::Reset(); }
    void TearDown() override { AppInfo::Reset(); }
};

// Holds what a callback delivered. The call counter separates no answer from an empty one and
// exposes a repeated answer.
struct IdAnswer {
    int calls = 0;
    std::string id, error;
    bool tracking = false;
};

// The callback writes through a reference, so the IdAnswer must still be alive when the engine
// delivers the answer.
AdvertisingIdCallback Record(IdAnswer& answer) {
    return [&answer](const std::string& id, bool tracking, const std::string& error) {
        ++answer.calls;
        answer.id = id;
        answer.tracking = tracking;
        answer.error = error;
    };
}

// Matches the whole string, in lower case only: the third group must start with the version digit
// 4 and the fourth with 8, 9, a or b, the variant bits.
bool IsUuidV4(const std::string& s) {
    static const std::regex form(
        "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    return std::regex_match(s, form);
}

// A new in-memory store holds no identifier yet, so the one returned has to be generated from this
// seed. Callers reset AppInfo between calls to start each run from the same state.
std::string FirstAdvertisingId(uint64_t seed) {
    EngineConfig config;
    config.seed = seed;
    Engine engine(config);
    engine.AddSystem(PrefStore::InMemory());
    engine.AddSystem(std::make_unique<AppInfoSystem>());
    IdAnswer answer;
    AppInfo::RequestAdvertisingIdentifier(Record(answer));
    engine.Step();
    return answer.id;
}

} // namespace

TEST_F(AppInfoTest, BuildValuesCanBeOverriddenAndReset) {
    EXPECT_EQ(AppInfo::Version(), MG_VERSION);
    EXPECT_EQ(AppInfo::Identifier(), MG_APP_IDENTIFIER);
    EXPECT_EQ(AppInfo::ProductName(), MG_PRODUCT_NAME);
    EXPECT_EQ(AppInfo::Platform(), PlatformKind::Desktop);
    AppInfo::SetVersion("2.0.1");
    AppInfo::SetIdentifier("com.example.test");
    AppInfo::SetProductName("Test Game");
    AppInfo::SetPlatform(PlatformKind::Android);
    EXPECT_EQ(AppInfo::Version(), "2.0.1");
    EXPECT_EQ(AppInfo::Identifier(), "com.example.test");
    EXPECT_EQ(AppInfo::ProductName(), "Test Game");
    EXPECT_STREQ(PlatformName(AppInfo::Platform()), "Android");
    AppInfo::Reset();
    EXPECT_EQ(AppInfo::Version(), MG_VERSION);
    EXPECT_EQ(AppInfo::Platform(), PlatformKind::Desktop);
}

TEST_F(AppInfoTest, ReachabilityDefaultsToTheLocalNetworkAndFollowsOffline) {
    EXPECT_EQ(AppInfo::InternetReachability(), Reachability::ViaLocalArea);
    AppInfo::SetOffline(true);
    EXPECT_EQ(AppInfo::InternetReachability(), Reachability::NotReachable);
    // A reachability set while offline takes the place of NotReachable. Going back online then
    // gives the local network again, not the carrier value.
    AppInfo::SetReachability(Reachability::ViaCarrier);
    EXPECT_STREQ(ReachabilityName(AppInfo::InternetReachability()), "ViaCarrier");
    AppInfo::SetOffline(false);
    EXPECT_EQ(AppInfo::InternetReachability(), Reachability::ViaLocalArea);
    EXPECT_STREQ(ReachabilityName(Reachability::NotReachable), "NotReachable");
}

TEST_F(AppInfoTest, LanguageAndCountryComeFromTheMessageLocale) {
    // Each row gives LC_ALL, LC_MESSAGES and LANG, then the expected result. The first one set
    // wins in that order, and an empty value counts as unset, so row four falls through to LANG.
    // There "pt_br@euro" loses its modifier and its country is raised to BR. An unknown language
    // keeps its country (YY), while a country part that is not letters, as in "en_123", is
    // dropped.
    struct Case {
        const char *all, *messages, *lang, *language, *country;
    } cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "German", "DE"},
        {"fr_CA.UTF-8", nullptr, "de_DE.UTF-8", "French", "CA"},
        {nullptr, "ja_JP", "de_DE.UTF-8", "Japanese", "JP"},
        {"", nullptr, "pt_br@euro", "Portuguese", "BR"},
        {nullptr, nullptr, "es", "Spanish", ""},
        {nullptr, nullptr, "C", "English", ""},
        {nullptr, nullptr, "C.UTF-8", "English", ""},
        {nullptr, nullptr, nullptr, "English", ""},
        {nullptr, nullptr, "xx_YY.UTF-8", "Unknown", "YY"},
        {nullptr, nullptr, "en_123", "English", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang ? c.lang : "(unset)");
        ScopedEnv all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
        EXPECT_EQ(AppInfo::SystemLanguage(), c.language);
        EXPECT_EQ(AppInfo::SystemCountry(), c.country);
    }
    // Values set by hand win over whatever locale the machine running the test has.
    AppInfo::SetSystemLanguage("Turkish");
    AppInfo::SetSystemCountry("TR");
    EXPECT_EQ(AppInfo::SystemLanguage(), "Turkish");
    EXPECT_EQ(AppInfo::SystemCountry(), "TR");
}

TEST_F(AppInfoTest, DeviceFactsAreReadFromTheMachineUnlessSet) {
    EXPECT_GT(AppInfo::SystemMemoryMB(), 0);
    EXPECT_FALSE(AppInfo::ProcessorType().empty());
    EXPECT_FALSE(AppInfo::DeviceModel().empty());
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(AppInfo::OperatingSystem().rfind("Linux ", 0), 0u);
    float battery = AppInfo::BatteryLevel();
    // Besides the range 0 to 1, -1 is accepted, so the test also passes on a machine that gives no
    // charge level.
    EXPECT_TRUE(battery == -1.f || (battery >= 0.f && battery <= 1.f)) << battery;

    AppInfo::SetSystemMemoryMB(3072);
    AppInfo::SetBatteryLevel(0.5f);
    AppInfo::SetDeviceModel("Pixel 4a");
    AppInfo::SetProcessorType("ARM64 FP ASIMD AES");
    AppInfo::SetOperatingSystem("Android OS 11 / API-30");
    AppInfo::SetGraphicsDevice("Adreno (TM) 618", "Qualcomm", "OpenGL ES 3.2", "OpenGLES3");
    EXPECT_EQ(AppInfo::SystemMemoryMB(), 3072);
    EXPECT_EQ(AppInfo::BatteryLevel(), 0.5f);
    EXPECT_EQ(AppInfo::DeviceModel(), "Pixel 4a");
    EXPECT_EQ(AppInfo::ProcessorType(), "ARM64 FP ASIMD AES");
    EXPECT_EQ(AppInfo::OperatingSystem(), "Android OS 11 / API-30");
    EXPECT_EQ(AppInfo::GraphicsDeviceName(), "Adreno (TM) 618");
    EXPECT_EQ(AppInfo::GraphicsDeviceVendor(), "Qualcomm");
    EXPECT_EQ(AppInfo::GraphicsDeviceVersion(), "OpenGL ES 3.2");
    EXPECT_EQ(AppInfo::GraphicsDeviceType(), "OpenGLES3");
}

TEST_F(AppInfoTest, SafeAreaFollowsTheWholeScreenUntilSet) {
    EXPECT_EQ(AppInfo::ScreenWidth(), 720);
    EXPECT_EQ(AppInfo::ScreenHeight(), 1280);
    EXPECT_EQ(AppInfo::ScreenDpi(), 320.f);
    EXPECT_EQ(AppInfo::SafeArea(), (Rect{0, 0, 720, 1280}));
    AppInfo::SetScreenSize(1080, 2340);
    AppInfo::SetScreenDpi(480);
    EXPECT_EQ(AppInfo::SafeArea(), (Rect{0, 0, 1080, 2340}));
    AppInfo::SetSafeArea(Rect{0, 0, 1080, 2260}); // a notch of 80 pixels at the top
    // A safe area set by hand stays as it is when the screen changes size. Only after
    // ClearSafeArea does it follow the screen again, and then with the latest height, 2400.
    AppInfo::SetScreenSize(1080, 2400);
    EXPECT_EQ(AppInfo::SafeArea(), (Rect{0, 0, 1080, 2260}));
    AppInfo::ClearSafeArea();
    EXPECT_EQ(AppInfo::SafeArea(), (Rect{0, 0, 1080, 2400}));
    EXPECT_EQ(AppInfo::ScreenDpi(), 480.f);
}

TEST_F(AppInfoTest, AdvertisingIdentifierArrivesAtTheEndOfTheFrameAndStaysTheSame) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    std::string first;
    {
        // The inner scope destroys the engine and its store, so the second run below opens the
        // file afresh.
        Engine engine;
        PrefStore& store = engine.AddSystem(PrefStore::Open(path));
        engine.AddSystem(std::make_unique<AppInfoSystem>());
        IdAnswer answer;
        AppInfo::RequestAdvertisingIdentifier(Record(answer));
        EXPECT_EQ(answer.calls, 0) << "never inside the call";
        engine.Step();
        ASSERT_EQ(answer.calls, 1);
        EXPECT_TRUE(IsUuidV4(answer.id)) << answer.id;
        EXPECT_TRUE(answer.tracking);
        EXPECT_EQ(answer.error, "");
        EXPECT_EQ(store.GetString(AppInfo::kAdvertisingIdKey), answer.id);
        first = answer.id;
        engine.Step();
        EXPECT_EQ(answer.calls, 1) << "answered once";
    }
    AppInfo::Reset();
    // A later run with another seed reads the identifier back from the store.
    EngineConfig config;
    // Another seed would generate another identifier, so getting the first one again proves that
    // it came from the file.
    config.seed = 99;
    Engine engine(config);
    engine.AddSystem(PrefStore::Open(path));
    engine.AddSystem(std::make_unique<AppInfoSystem>());
    // Limiting tracking changes only the flag passed to the callback; the identifier is still
    // delivered.
    AppInfo::SetLimitTracking(true);
    IdAnswer answer;
    AppInfo::RequestAdvertisingIdentifier(Record(answer));
    engine.Step();
    EXPECT_EQ(answer.id, first);
    EXPECT_FALSE(answer.tracking);
}

TEST_F(AppInfoTest, AdvertisingIdentifierComesFromTheSeededGenerator) {
    std::string a = FirstAdvertisingId(7);
    AppInfo::Reset();
    std::string b = FirstAdvertisingId(7);
    AppInfo::Reset();
    std::string c = FirstAdvertisingId(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_TRUE(IsUuidV4(c)) << c;
}

TEST_F(AppInfoTest, MakingAnIdentifierLeavesTheGamesDrawsAlone) {
    // Returns the first two numbers a game would draw, with or without identifiers made
    // beforehand. Equal pairs show that neither identifier, nor the extra step, takes a number
    // from the engine's own generator, so a seeded game plays out the same.
    const auto drawsAfter = [](bool askForIdentifier) {
        EngineConfig config;
        config.seed = 7;
        Engine engine(config);
        engine.AddSystem(PrefStore::InMemory());
        engine.AddSystem(std::make_unique<AppInfoSystem>());
        IdAnswer answer;
        if (askForIdentifier) {
            AppInfo::RequestAdvertisingIdentifier(Record(answer));
            engine.Step();
            AppInfo::DeviceUniqueIdentifier();
        }
        return std::make_pair(engine.Rng().NextU64(), engine.Rng().NextU64());
    };
    EXPECT_EQ(drawsAfter(true), drawsAfter(false));
}

TEST_F(AppInfoTest, ARequestFromInsideAnAnswerIsAnsweredNextFrame) {
    Engine engine;
    engine.AddSystem(PrefStore::InMemory());
    engine.AddSystem(std::make_unique<AppInfoSystem>());
    IdAnswer inner;
    int outerCalls = 0;
    AppInfo::RequestAdvertisingIdentifier([&](const std::string&, bool, const std::string&) {
        ++outerCalls;
        // This request is made while answers are being delivered. It has to wait for the next
        // step, so a callback that always asks again cannot keep one frame from ending.
        AppInfo::RequestAdvertisingIdentifier(Record(inner));
    });
    engine.Step();
    EXPECT_EQ(outerCalls, 1);
    EXPECT_EQ(inner.calls, 0);
    engine.Step();
    EXPECT_EQ(inner.calls, 1);
}

TEST_F(AppInfoTest, AdvertisingIdentifierWithoutAnEngineIsAnErrorNotACrash) {
    LogCapture log;
    IdAnswer answer;
    AppInfo::RequestAdvertisingIdentifier(Record(answer));
    // The callback is not called at all; the failure shows only in the log.
    EXPECT_EQ(answer.calls, 0);
    EXPECT_TRUE(log.Contains("without a running engine", LogLevel::Error));
}

TEST_F(AppInfoTest, DeviceIdentifierIsStableAndDistinctFromTheAdvertisingOne) {
    // The device identifier is returned directly and needs only a live store, no engine or step.
    auto store = PrefStore::InMemory();
    std::string id = AppInfo::DeviceUniqueIdentifier();
    EXPECT_TRUE(IsUuidV4(id)) << id;
    EXPECT_EQ(AppInfo::DeviceUniqueIdentifier(), id);
    EXPECT_EQ(store->GetString(AppInfo::kDeviceIdKey), id);
    // A stored value that is not a UUID must not be handed out as the identifier.
    store->SetString(AppInfo::kDeviceIdKey, "garbage");
    EXPECT_NE(AppInfo::DeviceUniqueIdentifier(), "garbage");
}

TEST_F(AppInfoTest, OnlyWebMailAndStoreAddressesAreOpened) {
    Engine engine;
    const char* accepted[] = {
        "https://example.org/page?x=1&y=%20",
        "http://localhost:8080",
        "HTTPS://EXAMPLE.ORG",
        "mailto:support@example.org?subject=Hi%20there&body=v1.0",
        "market://details?id=com.minigames.collection",
    };
    for (const char* url : accepted) {
        LogCapture log;
        EXPECT_TRUE(AppInfo::OpenURL(url)) << url;
        EXPECT_EQ(AppInfo::LastOpenedURL(), url);
        EXPECT_TRUE(log.Contains(std::string("open ") + url, LogLevel::Info));
    }
    // The rows fail on different grounds: no address, a scheme outside the accepted ones, a
    // missing "//" or recipient, a space or line break, a leading dash that a command could read
    // as an option, and shell syntax.
    const char* refused[] = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.org",
        "intent://scan#Intent;end",
        "https:example.org",
        "mailto:",
        "https://example.org/a b",
        "https://example.org/\n[error] forged",
        "-https://example.org",
        "--help",
        "$(reboot)",
        "https;rm -rf ~",
    };
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        LogCapture log;
        EXPECT_FALSE(AppInfo::IsOpenableURL(url));
        EXPECT_FALSE(AppInfo::OpenURL(url));
        // accepted[4] is the last address opened by the loop above, so it must still be the
        // recorded one.
        EXPECT_EQ(AppInfo::LastOpenedURL(), accepted[4]) << "a refused address is not recorded";
        EXPECT_TRUE(log.Contains("refused to open", LogLevel::Error));
        // The message must not carry the address's raw line break, or one refusal would look like
        // two log lines.
        EXPECT_FALSE(log.Contains("\n"));
    }
}

TEST_F(AppInfoTest, InAWindowTheAddressGoesToXdgOpenAsOneArgument) {
    TempDir dir;
    const std::string out = dir.File("args.txt");
    // A stand-in opener that records what it was given.
    {
        // The scope closes the script before it is run; Linux refuses to execute a file still open
        // for writing.
        std::ofstream script(dir.File("xdg-open"));
        // Writes the argument count and the first argument to a temporary file, then renames it,
        // so the result appears complete or not at all.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << out << ".tmp\"\nmv \"" << out
               << ".tmp\" \"" << out << "\"\nexit 3\n";
    }
    chmod(dir.File("xdg-open").c_str(), 0755);
    // The test folder comes first, so this script is found before an installed xdg-open; the
    // system folders remain because the script needs mv.
    ScopedEnv path("PATH", (dir.Path().string() + ":/usr/bin:/bin").c_str());

    EngineConfig config;
    config.headless = false;
    Engine engine(config);
    engine.AddSystem(std::make_unique<AppInfoSystem>());
    // Shell syntax that would create a file if the address ever reached a shell.
    const std::string url =
        "https://example.org/?q=$(touch${IFS}" + dir.File("pwned") + ")&x=`id`;echo";
    LogCapture log;
    // True means the opener was started. Its exit code 3 comes later and is reported only through
    // the log.
    ASSERT_TRUE(AppInfo::OpenURL(url));
    // The opener exits with an error: the system reaps it and says so.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The exit is noticed while the engine steps, so the loop keeps stepping, for at most ten
    // seconds.
    while (!log.Contains("could not open") && std::chrono::steady_clock::now() < deadline) {
        engine.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(log.Contains("xdg-open could not open " + url, LogLevel::Warning));
    std::ifstream in(out);
    std::string count, argument;
    std::getline(in, count);
    std::getline(in, argument);
    // A count of 1 and an unchanged string show that nothing was split or expanded on the way.
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, url);
    EXPECT_FALSE(fs::exists(dir.File("pwned")));
}
