/*
 * Checks that the record of service addresses is loaded from the shipped settings or one base
 * address, handed to the clients, and refused when its JSON has the wrong shape.
 */
#include <gtest/gtest.h>

#include "SdkTestEnv.h"
#include "sdk/analytics/VexImpression.h"
#include "sdk/bootstrap/VexServices.h"
#include "sdk/config/VexGameConfig.h"

namespace {

TEST(VexServicesSettings, TheShippedAddressesUseHttpsAndHoldNoKey) {
    SdkTestEnv env;
    const VexServices s = VexServices::Load();
    for (const std::string* url : {&s.GameConfigBaseUrl, &s.ImpressionBaseUrl, &s.ConsentBaseUrl})
        EXPECT_EQ(url->rfind("https://", 0), 0u) << *url;
    EXPECT_EQ(s.TrackerApiKey, "");
    EXPECT_FALSE(s.SupportAddress.empty());
    EXPECT_FALSE(s.StoreAddress.empty());
}

TEST(VexServicesSettings, OneBaseAddressReplacesTheThreeServicesAndReachesTheClients) {
    SdkTestEnv env;
    const VexServices s = VexServices::Load("http://127.0.0.1:8765/");
    EXPECT_EQ(s.GameConfigBaseUrl, "http://127.0.0.1:8765");
    EXPECT_EQ(s.ImpressionBaseUrl, "http://127.0.0.1:8765");
    EXPECT_EQ(s.ConsentBaseUrl, "http://127.0.0.1:8765");
    // Load only returns the record; the clients are asked for their address after Apply has handed
    // it on, without the trailing slash given above.
    s.Apply();
    EXPECT_EQ(VexGameConfig::BaseUrl(), "http://127.0.0.1:8765");
    EXPECT_EQ(VexImpression::BaseUrl(), "http://127.0.0.1:8765");
    EXPECT_EQ(VexServices::Current().SupportAddress, s.SupportAddress);
}

TEST(VexServicesSettings, ARecordOfTheWrongShapeIsRefused) {
    VexServices s;
    std::string error;
    EXPECT_FALSE(VexServices::Parse("[1,2]", s, &error));
    // A member of the wrong type refuses the record, but an absent one does not: below, only
    // ConsentBaseUrl is given and GameConfigBaseUrl stays empty.
    EXPECT_FALSE(VexServices::Parse(R"({"TrackerApiKey": 5})", s, &error));
    EXPECT_TRUE(VexServices::Parse(R"({"ConsentBaseUrl": "https://a"})", s, &error));
    EXPECT_EQ(s.ConsentBaseUrl, "https://a");
    EXPECT_EQ(s.GameConfigBaseUrl, "");
}

} // namespace
