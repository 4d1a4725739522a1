/*
 * Turns command-line arguments into the server's options, and holds the built-in game
 * configuration and the help text. `ParseCommandLine` starts from defaults and goes through the
 * arguments left to right, splitting each into a name and a value before one chain of branches
 * checks and stores it. The first bad argument ends the parse with a message in `error`. Options
 * given before it stay stored, so callers should use `options` only after a true result.
 */
#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "tools/publisher-services/PublisherServer.h"

namespace pubsvc {

namespace {

// `Usage` repeats this number as plain text, so both must change together.
constexpr int kDefaultPort = 8765;

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return !in.bad();
}

// The whole text must be a number: "80x" stops before the end, "+80" is not accepted, and "-1"
// parses but fails the range. `port` may already hold the rejected number when this returns false.
bool ParsePort(const std::string& text, int& port) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, port);
    return !text.empty() && ec == std::errc() && ptr == end && port >= 0 && port <= 65535;
}

} // namespace

std::string DefaultGameConfig() {
    // Members in the record's declaration order.
    nlohmann::ordered_json record = {
        {"id", "local-game"},
        {"ios_bundle", ""},
        {"android_bundle", ""},
        {"vex_sdk_log_level", 2},
        {"delay_first_interstitial", 30},
        {"delay_between_interstitials", 30},
        {"amount_of_games_between_interstitials", 2},
        {"delay_interstitial_after_rewarded", 30},
        {"force_log_level", false},
        {"force_ad_conditions", false},
        {"use_sr_debugger", false},
        {"log_custom_network_events", false},
        {"log_network_load", false},
        {"log_vex_impression", true},
        {"vex_impression_event_cache", true},
    };
    // `ordered_json` keeps the order above, where plain `json` would sort the keys.
    return record.dump(2) + "\n";
}

std::string Usage() {
    return "usage: publisher-services [options]\n"
           "  --host ADDR          address to listen on (default 127.0.0.1)\n"
           "  --port N             port to listen on, 0 for any free one (default 8765);\n"
           "                       the port in use is printed as the first line of output\n"
           "  --data DIR           folder of the impression file impressions.sqlite\n"
           "                       (default out/pub)\n"
           "  --config FILE        game-configuration JSON to serve (default: a built-in\n"
           "                       record with impression reporting on)\n"
           "  --base-path PATH     path in front of the routes, e.g. /v1 (default none)\n"
           "  --mode ROUTE=MODE    start a route (config, impression, consent, set_consent,\n"
           "                       access) in a mode: ok, status:N, body:TEXT, malformed,\n"
           "                       html, slow:SECONDS, drop, fail:N[:STATUS]; the consent\n"
           "                       route also takes not-applicable (its ok), new and\n"
           "                       consented[:ads|:analytics|:none]; may be repeated\n"
           "  --help               this text\n";
}

bool ParseCommandLine(const std::vector<std::string>& args, PublisherOptions& options, bool& help,
                      std::string& error) {
    options = PublisherOptions{};
    options.port = kDefaultPort;
    help = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Only the first '=' splits, so `--mode=config=status:503` gives the name `--mode` and the
        // value `config=status:503`. An empty part after '=' still counts as a value, so `--host=`
        // does not take the next argument.
        if (const size_t equals = name.find('='); name.rfind("--", 0) == 0 && equals != name.npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        if (name == "--help" || name == "-h") {
            // Help ends the parse at once; arguments after it are not checked.
            help = true;
            return true;
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                error = name.rfind("--", 0) == 0 ? name + " needs a value"
                                                 : "unknown argument '" + name + "'";
                return false;
            }
            // Steps `i` so the loop does not read the value as an option.
            value = args[++i];
        }
        if (name == "--host") {
            options.host = *value;
        } else if (name == "--port") {
            if (!ParsePort(*value, options.port)) {
                error = "--port needs a number from 0 to 65535";
                return false;
            }
        } else if (name == "--data") {
            options.dataDir = *value;
        } else if (name == "--config") {
            if (!ReadFile(*value, options.gameConfig)) {
                error = "cannot read " + *value;
                return false;
            }
            // With `false` a syntax error yields a discarded value instead of an exception. The
            // parsed form serves only for this check, which also refuses valid JSON such as `[]`;
            // `options.gameConfig` keeps the file's text as read.
            const auto document = nlohmann::json::parse(options.gameConfig, nullptr, false);
            if (document.is_discarded() || !document.is_object()) {
                error = *value + " is not a JSON object (use --mode config=malformed to serve "
                                 "broken answers)";
                return false;
            }
        } else if (name == "--base-path") {
            // An empty path matches and means no prefix; `/v1/` fails because each slash needs at
            // least one character after it.
            static const std::regex kPath("(/[A-Za-z0-9_-]+)*");
            if (!std::regex_match(*value, kPath)) {
                error = "--base-path must look like /v1 or /pub/v2 (no trailing slash)";
                return false;
            }
            options.basePath = *value;
        } else if (name == "--mode") {
            const size_t equals = value->find('=');
            // Without '=' this takes the whole value, and the test below refuses it. A later '='
            // stays in the mode, as in `config=body:a=b`.
            const std::string route = value->substr(0, equals);
            if (equals == std::string::npos || !IsRouteName(route)) {
                error = "--mode needs ROUTE=MODE with ROUTE config, impression, consent, "
                        "set_consent or access";
                return false;
            }
            std::optional<RouteMode> mode = RouteMode::Parse(value->substr(equals + 1), &error);
            if (!mode) return false;
            if (mode->IsConsentAnswer() && route != kConsentRoute) {
                error = "--mode " + *value + ": that answer is the consent route's only";
                return false;
            }
            // A repeated route keeps its last mode.
            options.modes[route] = *mode;
        } else {
            error = "unknown argument '" + name + "'";
            return false;
        }
    }
    return true;
}

} // namespace pubsvc
