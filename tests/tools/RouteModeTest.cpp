/*
 * Checks the text form of route modes and the command line that carries them into the server's
 * options. Mode texts go through RouteMode::Parse and come back out through Describe; refused
 * texts must leave an error message. The command line tests hand argument lists to
 * ParseCommandLine and read back the PublisherOptions it fills, where modes are looked up by route
 * name. No server is started, and only the config test writes files.
 */
#include "tools/publisher-services/RouteMode.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tools/publisher-services/PublisherServer.h"

using pubsvc::RouteMode;

namespace {

// The described text is the full form and may differ from the input: "fail:3" comes back as
// "fail:3:500", with the default status written out.
struct ModeCase {
    const char* text;
    RouteMode::Kind kind;
    const char* described;
};

TEST(RouteModeTest, ReadsEveryModeAndDescribesItBack) {
    const ModeCase cases[] = {
        {"ok", RouteMode::Kind::Ok, "ok"},
        {"status:404", RouteMode::Kind::Status, "status:404"},
        {"status:204", RouteMode::Kind::Status, "status:204"},
        {R"(body:{"id":"a:b"})", RouteMode::Kind::Body, R"(body:{"id":"a:b"})"},
        {"body:", RouteMode::Kind::Body, "body:"},
        {"malformed", RouteMode::Kind::Malformed, "malformed"},
        {"html", RouteMode::Kind::Html, "html"},
        {"slow:0.3", RouteMode::Kind::Slow, "slow:0.3"},
        {"slow:2", RouteMode::Kind::Slow, "slow:2"},
        {"drop", RouteMode::Kind::Drop, "drop"},
        {"fail:3", RouteMode::Kind::FailTimes, "fail:3:500"},
        {"fail:2:503", RouteMode::Kind::FailTimes, "fail:2:503"},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        std::optional<RouteMode> mode = RouteMode::Parse(c.text, &error);
        // An ASSERT rather than an EXPECT, because the lines below dereference the optional; a
        // failure here also ends the remaining cases.
        ASSERT_TRUE(mode) << error;
        EXPECT_EQ(mode->kind, c.kind);
        EXPECT_EQ(mode->Describe(), c.described);
        // The description must itself be a valid mode and stay stable: "fail:3" gives
        // "fail:3:500", which parses and describes as itself. This call also shows that the error
        // argument may be left out.
        std::optional<RouteMode> again = RouteMode::Parse(mode->Describe());
        ASSERT_TRUE(again);
        EXPECT_EQ(again->Describe(), c.described);
    }
}

TEST(RouteModeTest, RejectsTextThatIsNoMode) {
    // Letter case matters, "ok" and "drop" take no argument, and a status must be a whole number,
    // with 99 and 600 both outside the range. An empty rest is refused for "status:", "fail:" and
    // "fail:2:", although "body:" accepts one.
    for (const char* text : {"",       "OK",      "teapot",    "ok:1",       "drop:2",
                             "status", "status:", "status:99", "status:600", "status:5x",
                             "slow",   "slow:-1", "slow:soon", "slow:nan",   "slow:inf",
                             "fail",   "fail:",   "fail:-1",   "fail:2:700", "fail:2:"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(RouteMode::Parse(text, &error));
        EXPECT_FALSE(error.empty());
    }
}

std::vector<std::string> Args(std::initializer_list<const char*> list) {
    return {list.begin(), list.end()};
}

TEST(CommandLineTest, DefaultsListenOnLoopbackWithBuiltInRecord) {
    pubsvc::PublisherOptions options;
    // Starts as true so that the check below proves the parser clears it.
    bool help = true;
    std::string error;
    ASSERT_TRUE(pubsvc::ParseCommandLine({}, options, help, error)) << error;
    EXPECT_FALSE(help);
    EXPECT_EQ(options.host, "127.0.0.1");
    EXPECT_EQ(options.port, 8765);
    EXPECT_EQ(options.dataDir, "out/pub");
    EXPECT_TRUE(options.gameConfig.empty());
    EXPECT_TRUE(options.modes.empty());
}

TEST(CommandLineTest, ReadsEveryOption) {
    pubsvc::PublisherOptions options;
    bool help = false;
    std::string error;
    // Options may be written as "--name value" or "--name=value". In
    // "--mode=impression=fail:2:503" the first equals sign ends the option name and the second
    // ends the route name.
    ASSERT_TRUE(pubsvc::ParseCommandLine(
        Args({"--port", "0", "--data", "/tmp/x", "--base-path", "/pub/v1", "--host=::1", "--mode",
              "config=slow:0.3", "--mode=impression=fail:2:503"}),
        options, help, error))
        << error;
    EXPECT_EQ(options.port, 0);
    EXPECT_EQ(options.dataDir, "/tmp/x");
    EXPECT_EQ(options.basePath, "/pub/v1");
    EXPECT_EQ(options.host, "::1");
    ASSERT_EQ(options.modes.size(), 2u);
    EXPECT_EQ(options.modes["config"].Describe(), "slow:0.3");
    EXPECT_EQ(options.modes["impression"].Describe(), "fail:2:503");
}

TEST(CommandLineTest, RejectsBadArguments) {
    // Covers port range and trailing characters, a missing value, an unknown route, a mode the
    // route does not accept, and base paths without a leading slash, with a trailing slash or with
    // a space.
    const std::vector<std::vector<std::string>> cases = {
        Args({"--port", "70000"}),
        Args({"--port", "-1"}),
        Args({"--port", "80a"}),
        Args({"--port"}),
        Args({"--mode", "survey=ok"}),
        Args({"--mode", "config=new"}),
        Args({"--mode", "consent=consented:both"}),
        Args({"--mode", "config"}),
        Args({"--mode", "config=teapot"}),
        Args({"--base-path", "v1"}),
        Args({"--base-path", "/v1/"}),
        Args({"--base-path", "/a b"}),
        Args({"--config", "/nonexistent/record.json"}),
        Args({"--verbose", "1"}),
        Args({"stray"}),
    };
    for (const auto& args : cases) {
        // Needs at least one argument in each case, since front() on an empty vector is undefined.
        // A single argument is printed once, not twice.
        SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args.back() : ""));
        pubsvc::PublisherOptions options;
        bool help = false;
        std::string error;
        EXPECT_FALSE(pubsvc::ParseCommandLine(args, options, help, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(CommandLineTest, ConfigFileMustHoldAJsonObject) {
    const std::string good = testing::TempDir() + "pub_config_good.json";
    const std::string bad = testing::TempDir() + "pub_config_bad.json";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the parser opens it.
    std::ofstream(good) << R"({"id":"from-file","log_vex_impression":false})";
    std::ofstream(bad) << "<html>not a record</html>";

    pubsvc::PublisherOptions options;
    bool help = false;
    std::string error;
    ASSERT_TRUE(pubsvc::ParseCommandLine(Args({"--config", good.c_str()}), options, help, error))
        << error;
    // The option holds the file's text, not its path.
    EXPECT_EQ(options.gameConfig, R"({"id":"from-file","log_vex_impression":false})");
    EXPECT_FALSE(pubsvc::ParseCommandLine(Args({"--config", bad.c_str()}), options, help, error));
    EXPECT_NE(error.find(bad), std::string::npos);
}

} // namespace
