/*
 * Checks the command line parser and the number and time parsers directly, without starting the
 * program. `ParseOptions` hands back an error text beside the options, and an empty error means
 * the line was accepted, so good and bad lines are told apart by that text. The later tests pin
 * down which texts `ParseInt`, `ParseNumber` and `ParseUtcTime` refuse, which they show by
 * returning no value.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

using app::ParseOptions;

namespace {

TEST(OptionsTest, GoodCommandLines) {
    auto r = ParseOptions({"--headless",
                           "--frames",
                           "120",
                           "--seed",
                           "9",
                           "--prefs",
                           "/tmp/p.db",
                           "--pref-int",
                           "game_index=3",
                           "--pref-float",
                           "f=0.5",
                           "--pref-string",
                           "active_game_code=Rs=x",
                           "--screen",
                           "1080x2340",
                           "--safe-area",
                           "0,80,1080,2180",
                           "--start-time",
                           "2026-03-01T08:30:00Z",
                           "--dump-prefs",
                           "--draw-every-frame",
                           "--log-level",
                           "warning",
                           "--publisher-services",
                           "http://127.0.0.1:8765"});
    // Stops here on an error, because the checks below dereference optional values that a refused
    // line may not have filled.
    ASSERT_EQ(r.error, "");
    auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(*o.frames, 120);
    EXPECT_EQ(o.seed, 9u);
    // The three kinds of override share one list in command line order: the int, the float, then
    // the string. The size check guards the indexing.
    ASSERT_EQ(o.prefOverrides.size(), 3u);
    EXPECT_EQ(o.prefOverrides[0].intValue, 3);
    EXPECT_FLOAT_EQ(o.prefOverrides[1].floatValue, 0.5f);
    EXPECT_EQ(o.prefOverrides[2].key, "active_game_code");
    EXPECT_EQ(o.prefOverrides[2].text, "Rs=x"); // only the first '=' separates
    EXPECT_EQ(o.screenWidth, 1080);
    EXPECT_EQ((*o.safeArea)[1], 80);
    // 20513 days since 1970 make 1772323200 seconds, and 08:30 adds 30600.
    EXPECT_EQ(*o.startTime, 1772353800);
    EXPECT_TRUE(o.dumpPrefs);
    EXPECT_TRUE(o.drawEveryFrame);
    // Shows that the flag is off by default, so the check above really depends on it being given.
    EXPECT_FALSE(ParseOptions({"--headless"}).options.drawEveryFrame);
    EXPECT_EQ(o.publisherServices, "http://127.0.0.1:8765");
}

TEST(OptionsTest, BadCommandLinesSayWhatIsWrong) {
    // Each fragment is only part of the message, so the wording around it can change. The 32-bit
    // case uses 3000000000, which is above the int limit of 2147483647.
    struct Case {
        std::vector<std::string> args;
        std::string fragment;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames"}, "needs"},
        {{"--frames", "12x"}, "bad value for --frames"},
        {{"--frames", "-1"}, "bad value for --frames"},
        {{"--seconds", "nan"}, "bad value for --seconds"},
        {{"--seed", "99999999999999999999999"}, "bad value for --seed"},
        {{"--pref-int", "novalue"}, "KEY=VALUE"},
        {{"--pref-int", "k=3000000000"}, "32-bit"},
        {{"--pref-float", "k=abc"}, "bad value for --pref-float"},
        {{"--screen", "720"}, "bad value for --screen"},
        {{"--safe-area", "1,2,3"}, "bad value for --safe-area"},
        {{"--log-level", "loud"}, "bad value for --log-level"},
        {{"--start-time", "yesterday"}, "bad value for --start-time"},
        {{"--publisher-services", "ftp://x"}, "bad value for --publisher-services"},
        {{"--publisher-services"}, "needs"},
        {{"--start-time", "9999-12-31T23:59:59Z"}, "years 1970 to 2199"},
    };
    for (auto& c : cases) {
        auto r = ParseOptions(c.args);
        // A line accepted by mistake leaves the error empty, where the fragment is not found, so
        // that fails here too.
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << c.args[0] << ": " << r.error;
    }
}

// The whole text has to be the number: a blank on either side is refused, not trimmed. 1e999 is
// beyond the largest double, about 1.8e308.
TEST(OptionsTest, StrictNumbers) {
    EXPECT_EQ(app::ParseInt("42"), 42);
    EXPECT_EQ(app::ParseInt("-7"), -7);
    EXPECT_FALSE(app::ParseInt(" 4"));
    EXPECT_FALSE(app::ParseInt("4 "));
    EXPECT_FALSE(app::ParseInt(""));
    EXPECT_FALSE(app::ParseNumber("1e999"));
    EXPECT_EQ(app::ParseNumber("2.5"), 2.5);
}

TEST(OptionsTest, StartTimesOnlyWithinTheYearsTheClockHolds) {
    // Both ends are tested one second apart: 0 and 7258118399 are accepted, the second before and
    // the second after are not. A date without a time means midnight: 1835395200 is exactly 21243
    // days.
    const std::pair<const char*, std::optional<int64_t>> cases[] = {
        {"1970-01-01T00:00:00Z", 0},
        {"1969-12-31T23:59:59Z", std::nullopt},
        {"2199-12-31T23:59:59Z", 7258118399},
        {"2200-01-01T00:00:00Z", std::nullopt},
        {"2262-04-12", std::nullopt}, // past what nanoseconds in 64 bits hold
        {"9999-12-31T23:59:59Z", std::nullopt},
        {"0000-01-01", std::nullopt},
        {"-001-01-01", std::nullopt},
        {"2028-02-29", 1835395200}, // a leap day
        {"2026-02-29", std::nullopt},
        {"2026-04-31", std::nullopt},
        {"2026-01-01 24:00:00", std::nullopt},
    };
    // Comparing optionals covers both outcomes: an empty one never equals a number, so a refused
    // time cannot pass for 0.
    for (const auto& [text, seconds] : cases)
        EXPECT_EQ(app::ParseUtcTime(text), seconds) << text;
}

} // namespace
