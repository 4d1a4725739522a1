// The consent service's request texts and answer records.
#include <gtest/gtest.h>

#include <string>

#include "engine/net/Json.h"
#include "sdk/consent/GDPRRecords.h"
#include "tools/publisher-services/PublisherServer.h"

namespace {

// Builds the consent query from an empty record and then from values full of characters that would
// break a query, such as a space, &, +, /, ? and =. An unencoded & in "Vex & Co" would end
// studio_name early and begin a new field.
TEST(ConsentRequestText, EveryValueIsPercentEncodedInItsPlaceAndUnsetOnesStayEmpty) {
    GetConsentRequest r;
    // Unset fields are still written, in a fixed order, so the query has the same shape for any
    // record.
    EXPECT_EQ(r.ToString(), "?bundle_id=&user_status=&locale=&os_type=&studio_name=&app_version="
                            "&device_id=&idfa=&sdk_version=&popup_version=");
    r.BundleId = "com.vex.mini games";
    r.UserStatus = "new";
    r.Locale = "DE";
    r.Os = "android";
    r.StudioName = "Vex & Co";
    r.AppVersion = "1.2+3";
    r.DeviceId = "a/b?c=d";
    r.Idfa = "4b1c2d3e-5f60";
    r.SdkVersion = "1.4.1";
    r.PopupVersion = "1.0";
    // Dots and hyphens stay as they are, while a space becomes %20 and a plus %2B.
    const std::string base = "?bundle_id=com.vex.mini%20games&user_status=new&locale=DE"
                             "&os_type=android&studio_name=Vex%20%26%20Co&app_version=1.2%2B3"
                             "&device_id=a%2Fb%3Fc%3Dd&idfa=4b1c2d3e-5f60&sdk_version=1.4.1"
                             "&popup_version=1.0";
    EXPECT_EQ(r.ToString(), base);
    // Characters beyond ASCII go byte by byte.
    r.Locale = "Ü";
    // In UTF-8 this letter is the two bytes C3 9C, and each gets its own escape.
    EXPECT_NE(r.ToString().find("&locale=%C3%9C&"), std::string::npos);
    // Put back so that base describes r again for the upload texts below.
    r.Locale = "DE";

    SetConsentRequest s;
    // Copies only the shared part of the record; the two consent flags keep their default of
    // false, which the first expectation relies on for analytics.
    static_cast<GetConsentRequest&>(s) = r;
    s.AdsConsentGiven = true;
    EXPECT_EQ(s.ToString(), base + "&ads_consent=true&analytics_consent=false");
    s.AdsConsentGiven = false;
    s.AnalyticsConsentGiven = true;
    EXPECT_EQ(s.ToString(), base + "&ads_consent=false&analytics_consent=true");
}

// The quotes and the dash must survive being written and parsed again, which shows that the text
// is escaped and not simply pasted between quotes.
TEST(ConsentRequestText, TheAccessRequestIsJsonWithThePropertyNames) {
    AccessModifyRequest r;
    r.Idfa = "id-1";
    r.Name = "Ann \"A\"";
    r.Email = "ann@example.com";
    r.Message = "Zeige meine Daten – bitte";
    std::string error;
    const auto doc = engine::ParseJson(r.ToJson(), &error);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ((*doc)["Idfa"], "id-1");
    EXPECT_EQ((*doc)["Name"], "Ann \"A\"");
    EXPECT_EQ((*doc)["Email"], "ann@example.com");
    EXPECT_EQ((*doc)["Message"], "Zeige meine Daten – bitte");
    // An unset property is written as an empty string.
    EXPECT_EQ((*doc)["BundleId"], "");
}

TEST(ConsentRecords, TheAnswerWithItsScreenTextsIsRead) {
    GetConsentResult r;
    std::string error;
    // Neighbouring flags differ in value, so a flag read into the wrong field is likely to show.
    // The last member is one the record does not know and must be ignored.
    const std::string text = R"({"needs_consent":true,"already_consented":false,)"
                             R"("embargoed_country":true,"analytics_consent":false,)"
                             R"("ads_consent":true,"gdpr_text":)" +
                             pubsvc::EnglishConsentTexts() + R"(,"unknown":1})";
    ASSERT_TRUE(GetConsentResult::Parse(text, r, &error)) << error;
    EXPECT_TRUE(r.needs_consent);
    EXPECT_FALSE(r.already_consented);
    EXPECT_TRUE(r.embargoed_country);
    EXPECT_FALSE(r.analytics_consent);
    EXPECT_TRUE(r.ads_consent);
    EXPECT_EQ(r.gdpr_text.lang, "en");
    EXPECT_EQ(r.gdpr_text.initialTextAcceptButton, "Accept");
    EXPECT_EQ(r.gdpr_text.privacyLinksAnalytics, "https://example.com/privacy/analytics");

    // The stored texts read back as the same record, every one of the 52 present and filled.
    const auto doc = engine::ParseJson(r.gdpr_text.ToJson());
    ASSERT_TRUE(doc);
    // Compares with the constant, so a text that is left out on writing fails here.
    EXPECT_EQ(doc->size(), static_cast<size_t>(GetConsentResultGDPRText::kStringCount));
    for (const auto& [name, value] : doc->items())
        EXPECT_FALSE(value.get<std::string>().empty()) << name;
    GetConsentResultGDPRText back;
    ASSERT_TRUE(GetConsentResultGDPRText::Parse(r.gdpr_text.ToJson(), back));
    // Equal JSON texts stand for equal records, which spares comparing every string.
    EXPECT_EQ(back.ToJson(), r.gdpr_text.ToJson());
}

// The bodies go from no JSON at all, through JSON that is not an object, to objects with one
// member of the wrong type. Types are not converted: neither "yes" nor 1 passes for true, and the
// check reaches into the nested texts.
TEST(ConsentRecords, ABodyOfTheWrongShapeIsAFailureNotARecord) {
    const char* const bodies[] = {
        "",
        "<!DOCTYPE html><html></html>",
        R"({"needs_consent":true,"already_)",
        "[1,2,3]",
        "null",
        "\"needs_consent\"",
        R"({"needs_consent":"yes"})",
        R"({"needs_consent":1})",
        R"({"gdpr_text":[]})",
        R"({"gdpr_text":"texts"})",
        R"({"gdpr_text":{"lang":5}})",
    };
    for (const char* body : bodies) {
        GetConsentResult r;
        std::string error;
        EXPECT_FALSE(GetConsentResult::Parse(body, r, &error)) << body;
        // A refusal must come with a reason for the caller to log.
        EXPECT_FALSE(error.empty()) << body;
    }
    SetConsentResult s;
    EXPECT_FALSE(SetConsentResult::Parse(R"({"acknowledged":"true"})", s));
    EXPECT_FALSE(SetConsentResult::Parse("OK", s));
    ASSERT_TRUE(SetConsentResult::Parse(R"({"acknowledged":true})", s));
    EXPECT_TRUE(s.acknowledged);
    AccessModifyResponse a;
    // One member of the wrong type rejects the record even though success itself is well formed.
    EXPECT_FALSE(AccessModifyResponse::Parse(R"({"success":false,"errorReason":7})", a));
    ASSERT_TRUE(AccessModifyResponse::Parse(R"({"success":false,"errorReason":"Busy"})", a));
    EXPECT_FALSE(a.success);
    EXPECT_EQ(a.errorReason, "Busy");
    // Missing members keep their defaults: an empty object is an answer of nothing.
    GetConsentResult empty;
    ASSERT_TRUE(GetConsentResult::Parse("{}", empty));
    EXPECT_FALSE(empty.needs_consent);
    EXPECT_EQ(empty.gdpr_text.lang, "");
}

} // namespace
