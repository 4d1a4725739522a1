/*
 * Checks which native calls the consent bridge makes and how it reports a failure. Each test calls
 * SetSmaatoConsent() in a new environment, then compares either the native call rows of the
 * service log or the returned error text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdkTestEnv.h"
#include "engine/services/NativeClasses.h"
#include "engine/services/ServiceLog.h"
#include "sdk/bootstrap/PrefsBridge.h"

namespace {

// A non-empty outcome is appended, so an exact match also shows that the call logged none.
std::vector<std::string> NativeCalls(engine::AnalyticsService& analytics) {
    std::vector<std::string> out;
    for (const auto& row : analytics.Log()->Rows(engine::ServiceTable::NativeCalls))
        out.push_back(row.call + " " + row.args + (row.outcome.empty() ? "" : " " + row.outcome));
    return out;
}

TEST(PrefsBridgeConsent, TellsTheBridgeWhetherRulesApplyAndOnlyThenTheAnswer) {
    struct Case {
        bool applies, consent;
        std::vector<std::string> calls;
    };
    const std::string cls = PrefsBridge::kSmaatoBridgeClass;
    const Case cases[] = {
        {true, true, {cls + ".setGDPRApplies [true]", cls + ".setGDPRConsent [true]"}},
        {true, false, {cls + ".setGDPRApplies [true]", cls + ".setGDPRConsent [false]"}},
        {false, true, {cls + ".setGDPRApplies [false]"}},
    };
    for (const Case& c : cases) {
        SdkTestEnv env;
        // An empty string means that no error occurred.
        EXPECT_EQ(PrefsBridge::SetSmaatoConsent(c.applies, c.consent), "");
        EXPECT_EQ(NativeCalls(*env.analytics), c.calls);
    }
}

TEST(PrefsBridgeConsent, AFailingBridgeIsReportedToTheCaller) {
    SdkTestEnv env;
    // Only the second call is made to fail. It is reached only when the rules apply, so the first
    // argument below has to be true.
    engine::NativeClasses::Current()->SetFailing(PrefsBridge::kSmaatoBridgeClass, "setGDPRConsent",
                                                 "bridge unavailable");
    const std::string error = PrefsBridge::SetSmaatoConsent(true, true);
    EXPECT_NE(error.find("bridge unavailable"), std::string::npos) << error;
}

} // namespace
