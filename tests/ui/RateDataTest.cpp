/*
 * Checks the stored date text, the store page address and the support mail behind the review
 * panel. The date tests turn local calendar fields into time points and compare them with
 * FormatDate and ParseDate. The escape cases pin down the percent encoding that the store page and
 * mail addresses are also expected to show. The mail test fills the static AppInfo values, looks
 * for them in the mail and resets them at the end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "engine/platform/AppInfo.h"
#include "ui/RateData.h"
#include "ui/ReviewPanel.h"

using Orra::Acclaim::ReviewPanel;
using Orra::Acclaim::Internal::RateData;

namespace {

// Takes ordinary calendar numbers and shifts them to what std::tm expects: 2026 and month 3 become
// 126 and 2. Pass real dates only, since mktime rolls an impossible one such as 30 February over
// into March instead of failing.
std::chrono::system_clock::time_point LocalTime(int y, int mo, int d, int h, int mi, int s) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    // Lets mktime work out whether daylight saving applies; the 0 left by the initialiser would
    // mean standard time and could move summer times by an hour.
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

TEST(RateData, StoresTheDateInTheInvariantGeneralFormatAndReadsItBack) {
    const auto when = LocalTime(2026, 3, 7, 9, 5, 42);
    EXPECT_EQ(RateData::FormatDate(when), "03/07/2026 09:05:42");
    EXPECT_EQ(RateData::ParseDate("03/07/2026 09:05:42"), when);
    const auto leap = LocalTime(2028, 2, 29, 23, 59, 59);
    EXPECT_EQ(RateData::ParseDate(RateData::FormatDate(leap)), leap);
}

TEST(RateData, TextThatIsNotAStoredDateDoesNotParse) {
    // The format is strict: two-digit fields, slashes and no trailing space. Fields are also
    // checked against the calendar, so 02/29/2027 fails because 2027 is not a leap year, while the
    // 2028 date above passes.
    for (const char* text : {"", "garbage", "2026-03-07 09:05:42", "3/7/2026 9:05:42",
                             "03/07/2026 09:05:42 ", "13/01/2026 10:00:00", "02/30/2026 10:00:00",
                             "02/29/2027 10:00:00", "01/01/2026 24:00:00", "01/01/2026 10:60:00",
                             "01/01/2026 10:00:61", "0a/01/2026 10:00:00", "01/01/0000 10:00:00"})
        EXPECT_FALSE(RateData::ParseDate(text)) << text;
}

struct EscapeCase {
    const char* text;
    // Encoding works on UTF-8 bytes, so one character can give several groups: "ü" is the bytes C3
    // BC and becomes "%C3%BC".
    const char* escaped;
};

class Escape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(Escape, EncodesOneAddressComponentWithSpacesAsPercentTwenty) {
    EXPECT_EQ(ReviewPanel::MyEscapeURL(GetParam().text), GetParam().escaped);
}

INSTANTIATE_TEST_SUITE_P(ReviewPanel, Escape,
                         ::testing::Values(EscapeCase{"Mini Games Support Mail",
                                                      "Mini%20Games%20Support%20Mail"},
                                           EscapeCase{"1 + 1 = 2", "1%20%2B%201%20%3D%202"},
                                           EscapeCase{"a&b?c=d#e/f", "a%26b%3Fc%3Dd%23e%2Ff"},
                                           EscapeCase{"100% fun", "100%25%20fun"},
                                           EscapeCase{"line\nnext", "line%0Anext"},
                                           EscapeCase{"Grüße ☺", "Gr%C3%BC%C3%9Fe%20%E2%98%BA"},
                                           EscapeCase{"keep-this_one.v2~", "keep-this_one.v2~"}));

TEST(RateData, TheStorePageCarriesThePercentEncodedIdentifier) {
    EXPECT_EQ(RateData::StorePage("", "com.vexnext.minigames"),
              "market://details?id=com.vexnext.minigames");
    // The setting's own identifier gives way to the application's.
    EXPECT_EQ(RateData::StorePage("market://details?id=com.other", "com.vexnext.minigames"),
              "market://details?id=com.vexnext.minigames");
    // An address without a query gets "?id=" appended. The ampersand must be encoded, or it would
    // end the id and begin another parameter.
    EXPECT_EQ(RateData::StorePage("https://store.example/apps/details", "a b&c"),
              "https://store.example/apps/details?id=a%20b%26c");
}

TEST(ReviewPanel, TheMailCarriesTheReviewAndTheDeviceLineByLine) {
    using engine::AppInfo;
    AppInfo::SetProductName("Mini Games");
    AppInfo::SetVersion("2.3.0");
    AppInfo::SetDeviceModel("Pixel Test");
    AppInfo::SetOperatingSystem("Android 14");
    AppInfo::SetProcessorType("ARM64");
    // The name is given before the vendor here, but the mail prints the vendor first: "Qualcomm
    // Adreno 740".
    AppInfo::SetGraphicsDevice("Adreno 740", "Qualcomm", "OpenGL ES 3.2", "OpenGLES3");
    AppInfo::SetSystemMemoryMB(7680);
    AppInfo::SetBatteryLevel(0.75f);
    AppInfo::SetSystemLanguage("German");
    // Three line breaks follow the review, leaving two blank lines before the device details.
    EXPECT_EQ(ReviewPanel::MailBody("Too hard"),
              "Too hard\n\n\nPixel Test\nAndroid 14\nARM64\nQualcomm Adreno 740 OpenGL ES 3.2 "
              "OpenGLES3\nMemory: 7680\nBattery: 0.75\nGerman\nv2.3.0");
    const std::string mail = ReviewPanel::MailAddress("help@example.com", "a+b c");
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(mail.rfind("mailto:help@example.com?subject=Mini%20Games%20Support%20Mail&body="
                         "a%2Bb%20c%0A%0A%0APixel%20Test%0A",
                         0),
              0u)
        << mail;
    EXPECT_TRUE(mail.ends_with("%0AGerman%0Av2.3.0")) << mail;
    EXPECT_TRUE(AppInfo::IsOpenableURL(mail));
    // The values are static and would otherwise carry over into later tests of the same process.
    // The checks above are EXPECTs, so a failed one still reaches this line.
    AppInfo::Reset();
}

} // namespace
