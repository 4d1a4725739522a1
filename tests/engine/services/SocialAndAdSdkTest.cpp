/*
 * Checks two SDK objects that write their calls, refused ones included, to a service log. The
 * social one is an engine system: Init and SetGameShown only queue their callbacks, and the next
 * engine step delivers them into the heard list. The ad one needs no engine and answers Start at
 * once. Tests compare what was heard or returned with the log's rows, which follow call order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/AdSdk.h"
#include "engine/services/Social.h"

using namespace engine;

namespace {

struct SocialFixture : ::testing::Test {
    Engine engine;
    std::shared_ptr<ServiceLog> log = ServiceLog::Open("");
    // Uses engine and log, so both must be declared above it. The engine owns the object.
    SocialSdk& sdk = engine.AddSystem(std::make_unique<SocialSdk>(log));
    std::vector<std::string> heard;

    void Init() {
        // The callback is not told the outcome, so it asks the SDK; the state must be settled
        // before the callback runs.
        sdk.Init([this] { heard.push_back(sdk.IsInitialized() ? "init ok" : "init failed"); },
                 [this](bool shown) { heard.push_back(shown ? "shown" : "hidden"); });
    }
    std::vector<ServiceCall> Rows() const { return log->Rows(ServiceTable::Social); }
};

TEST_F(SocialFixture, InitAnswersAtTheEndOfTheFrameAndThenActivationsGoThrough) {
    EXPECT_FALSE(sdk.ActivateApp());
    // Accepted and logged before initialisation, unlike ActivateApp, which is refused but still
    // leaves row 0.
    sdk.SetLimitEventUsage(false);
    Init();
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(sdk.IsInitialized());
    engine.Step();
    EXPECT_EQ(heard, std::vector<std::string>{"init ok"});
    EXPECT_TRUE(sdk.ActivateApp());
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].call, "activate_app");
    EXPECT_EQ(rows[0].outcome, "not initialized");
    EXPECT_EQ(rows[1].args, R"({"limited":false})");
    EXPECT_EQ(rows[2].call, "init");
    EXPECT_EQ(rows[3].call, "activate_app");
    EXPECT_EQ(rows[3].outcome, "");
}

TEST_F(SocialFixture, AFailingInitLeavesTheSdkUninitialisedUntilATryWorks) {
    sdk.SetInitFails(true);
    Init();
    engine.Step();
    EXPECT_EQ(heard, std::vector<std::string>{"init failed"});
    EXPECT_FALSE(sdk.ActivateApp());
    // A failed attempt is not final: the same object can be initialised again.
    sdk.SetInitFails(false);
    Init();
    engine.Step();
    EXPECT_EQ(heard.back(), "init ok");
    EXPECT_TRUE(sdk.ActivateApp());
    EXPECT_EQ(Rows()[0].outcome, "initialisation failed");
}

TEST_F(SocialFixture, TheHideGameNotificationIsQueuedForTheHandler) {
    // This notification is dropped, not held for a later handler: only "init ok" is heard after
    // Init, though the log keeps a row with "no handler".
    sdk.SetGameShown(false); // before Init: nobody listens
    Init();
    engine.Step();
    sdk.SetGameShown(false);
    sdk.SetGameShown(true);
    // Both notifications are still pending here; the next step delivers them in the order they
    // were made.
    EXPECT_EQ(heard, std::vector<std::string>{"init ok"});
    engine.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"init ok", "hidden", "shown"}));
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].outcome, "no handler");
    EXPECT_EQ(rows[2].args, R"({"shown":false})");
}

TEST(AdSdkTest, StartRecordsTheKeyMaskedAndCanBeRefused) {
    auto log = ServiceLog::Open("");
    AdSdk sdk(log);
    EXPECT_FALSE(sdk.Start(""));
    sdk.SetFailing(true);
    EXPECT_FALSE(sdk.Start("K3y-abcdef"));
    EXPECT_FALSE(sdk.IsStarted());
    sdk.SetFailing(false);
    EXPECT_TRUE(sdk.Start("K3y-abcdef"));
    EXPECT_TRUE(sdk.IsStarted());
    const auto rows = log->Rows(ServiceTable::AdSdk);
    ASSERT_EQ(rows.size(), 3u);
    // The mask has four stars for a ten-character key, so it does not give away the length. An
    // empty key is logged as it is, which keeps the "no app key" case recognisable.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {R"({"app_key":""})", "no app key"},
        {R"({"app_key":"****"})", "start refused"},
        {R"({"app_key":"****"})", ""},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].call, "start");
        EXPECT_EQ(rows[i].args, expected[i].first) << i;
        EXPECT_EQ(rows[i].outcome, expected[i].second) << i;
    }
}

} // namespace
