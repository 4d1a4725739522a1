/*
 * Checks how remote configuration is read, from raw text to typed value, and how start-up fills
 * it. Values go in as defaults given to the engine's service, as the manager's own table or as a
 * fetched file, and come out through the static getters. The getters ask the service once it is
 * ready and before that fall back to the table and the caller's default, so a test has to prepare
 * the right one of the two first. A fetched value shows only after the engine has stepped.
 */
#include <gtest/gtest.h>

#include <optional>

#include <cmath>
#include <fstream>

#include "SdkTestEnv.h"
#include "engine/core/Log.h"

using M = VexRemoteConfigManager;

namespace {

const std::string kF = M::kEntrySeparator; // between entries
const std::string kI = M::kValueSeparator; // between key and value

TEST(RemoteConfigGetters, TheServicesAnswerIsTakenAsItIs) {
    SdkTestEnv env;
    env.remote->SetDefaults({{"s", "text"},
                             {"empty", ""},
                             {"n", " 7 "},
                             {"f", "12.5"},
                             {"letters", "7a"},
                             {"real", "1.5"},
                             {"b", " On "}});
    EXPECT_EQ(M::GetStringValue("s", "fallback"), "text");
    // An empty answer is an answer.
    EXPECT_EQ(M::GetStringValue("empty", "fallback"), "");
    // Empty text is no number, so the caller's 4 and 2.5 come back. The bool getter gives false
    // for it although the caller passed true.
    EXPECT_EQ(M::GetIntValue("empty", 4), 4);
    EXPECT_EQ(M::GetFloatValue("empty", 2.5f), 2.5f);
    EXPECT_FALSE(M::GetBoolValue("empty", true));
    EXPECT_EQ(M::GetIntValue("n", 0), 7);
    // 12.5 is refused as a whole and not cut to 12, so the caller's 3 is the result.
    EXPECT_EQ(M::GetIntValue("f", 3), 3);
    EXPECT_EQ(M::GetIntValue("letters", 3), 3);
    EXPECT_EQ(M::GetFloatValue("real", 0), 1.5f);
    EXPECT_TRUE(M::GetBoolValue("b", false));
    // A key the service does not know is answered with the empty text.
    EXPECT_EQ(M::GetStringValue("unknown", "fallback"), "");
}

TEST(RemoteConfigGetters, WhileTheServiceCannotBeAskedDefaultsAreUsed) {
    for (bool withEngine : {false, true}) {
        // A service that is not set up yet, or no engine (and so no service) at all.
        std::optional<SdkTestEnv> env;
        if (withEngine) env.emplace();
        M::Defaults() = {{"k", "from resource"}, {"n", "9"}};
        // The table counts only when the caller's default is empty text: with "" the answer is its
        // entry, with "caller" the entry loses.
        EXPECT_EQ(M::GetStringValue("k", ""), "from resource");
        EXPECT_EQ(M::GetStringValue("k", "caller"), "caller");
        EXPECT_EQ(M::GetStringValue("missing", ""), "");
        EXPECT_EQ(M::GetIntValue("n", 2), 2); // the default's text is not empty
        EXPECT_EQ(M::GetIntValue("missing", -5), -5);
        EXPECT_TRUE(M::GetBoolValue("missing", true));
        EXPECT_FALSE(M::GetBoolValue("missing", false));
        EXPECT_EQ(M::GetFloatValue("missing", 0.25f), 0.25f);
        // A fixed six-decimal text would turn 1e-7 into 0.000000 and lose it on the way.
        EXPECT_EQ(M::GetFloatValue("missing", 1e-7f), 1e-7f);
    }
}

TEST(RemoteConfigGetters, BooleanTexts) {
    SdkTestEnv env;
    struct Case {
        const char* text;
        bool value;
    };
    for (Case c :
         {Case{"true", true}, Case{"TRUE", true}, Case{" True\n", true}, Case{"on", true},
          Case{"ON ", true}, Case{"1", true}, Case{"yes", false}, Case{"0", false},
          Case{"false", false}, Case{"", false}, Case{"11", false}, Case{"t rue", false}}) {
        env.remote->SetDefaults({{"b", c.text}});
        // The caller's default is the opposite of the expected value, so a getter that merely
        // handed it back would fail each row.
        EXPECT_EQ(M::GetBoolValue("b", !c.value), c.value) << '"' << c.text << '"';
    }
}

TEST(RemoteConfigGetters, IntegerTexts) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    // Both ends of the 32-bit range are read exactly, and one past the top is refused, not
    // wrapped. A sign and outer white space are allowed; a point, an exponent, a hex prefix or an
    // inner space are not.
    for (Case c :
         {Case{"7", 7}, Case{" 7 ", 7}, Case{"\t-12\n", -12}, Case{"+3", 3},
          Case{"2147483647", 2147483647}, Case{"-2147483648", INT32_MIN}, Case{"2147483648", {}},
          Case{"12.5", {}}, Case{"1e3", {}}, Case{"", {}}, Case{"-", {}}, Case{"1 2", {}},
          Case{"0x10", {}}, Case{"99999999999999999999", {}}})
        EXPECT_EQ(M::ParseInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(RemoteConfigGetters, FloatTextsAreReadTheSameEverywhere) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    // Commas between digits are dropped without checking groups of three, so 1,5 reads as 15,
    // while a leading comma is refused. Parentheses or a trailing minus negate: (3) is -3 and 4-
    // is -4.
    for (Case c :
         {Case{"1.5", 1.5f}, Case{" -2 ", -2.f}, Case{"1,000.25", 1000.25f}, Case{"1e3", 1000.f},
          Case{"2.5E-1", 0.25f}, Case{".5", 0.5f}, Case{"5.", 5.f}, Case{"(3)", -3.f},
          Case{"4-", -4.f}, Case{"1,5", 15.f}, Case{"", {}}, Case{"1.5.2", {}}, Case{"abc", {}},
          Case{"1e", {}}, Case{",5", {}}, Case{"1 .5", {}}})
        EXPECT_EQ(M::ParseFloat(c.text), c.value) << '"' << c.text << '"';
    // Out of range is a value here, not a refusal: 1e40 lies above the float maximum of about
    // 3.4e38 and gives infinity, 1e-60 lies below the smallest float and gives 0.
    EXPECT_TRUE(std::isinf(*M::ParseFloat("1e40")));
    EXPECT_EQ(*M::ParseFloat("1e-60"), 0.f);
    EXPECT_TRUE(std::isnan(*M::ParseFloat("NaN")));
    for (float f : {0.1f, 1e-7f, 3.4028235e38f, -2.5f, 123456.789f})
        EXPECT_EQ(M::ParseFloat(M::FloatText(f)), f);
}

struct DefaultsCase {
    const char* name;
    std::string text;
    std::map<std::string, std::string> expected;
    int warnings;
};

class DefaultsFormat : public ::testing::TestWithParam<DefaultsCase> {};

TEST_P(DefaultsFormat, Parses) {
    const DefaultsCase& c = GetParam();
    VexLog::SetLogLevel(VexLogLevel::Warning, false);
    engine::LogCapture log;
    std::map<std::string, std::string> out;
    M::ParseDefaults(c.text, out);
    EXPECT_EQ(out, c.expected);
    int warnings = 0;
    for (const auto& l : log.Lines())
        warnings += l.level == engine::LogLevel::Warning &&
                    l.text.rfind("VexNext/VexRemoteConfigManager: ", 0) == 0;
    EXPECT_EQ(warnings, c.warnings);
    VexLog::SetLogLevel(VexLogLevel::Error, false);
}

// White space is trimmed from the ends of the whole text, not from each entry, which is why the
// key "a " and the value " 1" keep theirs. So a text of two spaces is empty and gives no warning,
// while a lone space between two separators is an entry without a key separator and is warned
// about, making two warnings together with junk.
INSTANTIATE_TEST_SUITE_P(
    Sdk, DefaultsFormat,
    ::testing::Values(
        DefaultsCase{"Plain", "a" + kI + "1" + kF + "b" + kI + "2", {{"a", "1"}, {"b", "2"}}, 0},
        DefaultsCase{"OuterSpaceTrimmedInnerKept",
                     " \n a " + kI + " 1" + kF + "b" + kI + "2 \n\t",
                     {{"a ", " 1"}, {"b", "2"}},
                     0},
        DefaultsCase{"EmptyEntriesSkipped",
                     kF + "a" + kI + "1" + kF + kF + "b" + kI + kF,
                     {{"a", "1"}, {"b", ""}},
                     0},
        DefaultsCase{"SecondSeparatorEndsTheValue", "b" + kI + "2" + kI + "3", {{"b", "2"}}, 0},
        DefaultsCase{
            "DuplicateKeepsTheFirst", "a" + kI + "1" + kF + "a" + kI + "2", {{"a", "1"}}, 1},
        DefaultsCase{"NoSeparatorSkipped",
                     "a" + kI + "1" + kF + "junk" + kF + " " + kF + "c" + kI + "3",
                     {{"a", "1"}, {"c", "3"}},
                     2},
        DefaultsCase{"Empty", "  ", {}, 0},
        DefaultsCase{"Unicode", "n\u00e4me" + kI + "\u00fc", {{"n\u00e4me", "\u00fc"}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RemoteConfigInit, TheShippedDefaultsHoldTheShellsEightKeys) {
    SdkTestEnv env;
    M::Init();
    EXPECT_EQ(M::Defaults().size(), 8u);
    EXPECT_EQ(M::Defaults().at("unlock_game_interval"), "5");
    EXPECT_EQ(M::Defaults().at("initial_game_count"), "5");
    EXPECT_EQ(M::Defaults().at("choose_to_unlock"), "true");
    EXPECT_EQ(M::Defaults().at("constant_game_count"), "false");
    EXPECT_EQ(M::Defaults().at("targeted_version"), "9.9.9");
    EXPECT_EQ(M::Defaults().at("minimum_version"), "9.9.9");
    EXPECT_EQ(M::Defaults().at("game_order"),
              "Me,Rs,Mm,50,Bm,Lq,Lo,Aa,Fq,Bf,B,Tc,Iq,Bq,Dl,Dh,Aq,Ff");
    EXPECT_EQ(M::Defaults().at("unlock_order"), M::Defaults().at("game_order"));
    EXPECT_TRUE(env.remote->IsReady());
    // Were the service not ready, the caller's 0 would win over the table. The 5 shows that Init
    // also handed the table to the service.
    EXPECT_EQ(M::GetIntValue("unlock_game_interval", 0), 5);
    EXPECT_TRUE(M::GetBoolValue("choose_to_unlock", false));
}

TEST(RemoteConfigInit, AFetchedValueIsActivatedAFewFramesLater) {
    const std::string path = ::testing::TempDir() + "vex_remote.json";
    {
        std::ofstream out(path);
        out << R"({"initial_game_count": 8, "choose_to_unlock": false, "game_order": "Rs,Me"})";
    }
    SdkTestEnv env(path);
    M::Init();
    EXPECT_EQ(M::GetIntValue("initial_game_count", 0), 5); // defaults until the fetch completes
    env.engine->Step();
    EXPECT_EQ(M::GetIntValue("initial_game_count", 0), 8);
    EXPECT_FALSE(M::GetBoolValue("choose_to_unlock", true));
    EXPECT_EQ(M::GetStringValue("game_order", ""), "Rs,Me");
    // The fetched file does not hold this key, and its default still answers: activation lays the
    // fetched values over the defaults and does not replace the whole set.
    EXPECT_EQ(M::GetStringValue("targeted_version", ""), "9.9.9");
}

TEST(RemoteConfigInit, AFailedFetchLeavesTheDefaultsSilently) {
    // The file is there when the engine is built and gone when the fetch reads it.
    const std::string path = ::testing::TempDir() + "vanishing-remote.json";
    std::ofstream(path) << "{}";
    SdkTestEnv env(path);
    std::remove(path.c_str());
    M::Init();
    env.engine->Step();
    // The 5 below would also appear if no fetch had run, so the status is what proves that one ran
    // and failed.
    EXPECT_EQ(env.remote->Info().lastFetchStatus, engine::RemoteFetchStatus::Failure);
    EXPECT_EQ(M::GetIntValue("initial_game_count", 0), 5);
}

TEST(RemoteConfigInit, SwitchedOffInitDoesNothingButLog) {
    SdkTestEnv env;
    VexSettings::Instance().AutoRemoteConfigFetch = false;
    engine::LogCapture log;
    M::Init();
    M::SetDefaults();
    M::FetchDataAsync();
    int lines = 0;
    for (const auto& l : log.Lines())
        lines +=
            l.level == engine::LogLevel::Error &&
            l.text == "VexNext/VexRemoteConfigManager: Auto Remote Config Fetch is not enabled.";
    // One line for each of the three calls: each is stopped by the switch, and Init does not go on
    // into the other two, which would add more lines.
    EXPECT_EQ(lines, 3);
    EXPECT_TRUE(M::Defaults().empty());
    EXPECT_FALSE(env.remote->IsReady());
    EXPECT_EQ(M::GetIntValue("initial_game_count", 6), 6);
}

} // namespace
