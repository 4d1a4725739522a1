/*
 * Converts route modes between their text form, such as "fail:3:503", and RouteMode values. Parse
 * splits the text at the first colon and lets each mode name check its own argument, giving no
 * value and a message when something does not fit. Describe writes a mode back as text, including
 * how many failures are still to come.
 */
#include "tools/publisher-services/RouteMode.h"

#include <charconv>
#include <cmath>

namespace pubsvc {

namespace {

// The number must fill the whole text: "5x" stops at the x and is refused, as are a leading space
// or plus sign and a value too large for int. Minus signs pass, so callers check the range.
bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// from_chars also reads "inf" and "nan", which are no usable delay, hence the isfinite test. "0.5"
// and "1e2" are both accepted.
bool ParseSeconds(std::string_view text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0;
}

// A final answer: 1xx codes are not one.
bool IsHttpStatus(int code) {
    return code >= 200 && code <= 599;
}

// Lets Parse set the message and return the empty result in one statement; a null `error` drops
// the message.
std::optional<RouteMode> Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return std::nullopt;
}

} // namespace

std::optional<RouteMode> RouteMode::Parse(std::string_view text, std::string* error) {
    const size_t colon = text.find(':');
    const std::string_view name = text.substr(0, colon);
    // Kept apart from an empty argument: "ok" is valid, while "ok:" counts as having an argument
    // and is refused.
    const bool hasArg = colon != std::string_view::npos;
    const std::string_view arg = hasArg ? text.substr(colon + 1) : std::string_view{};
    RouteMode mode;
    if (name == "ok" || name == "malformed" || name == "html" || name == "drop") {
        if (hasArg) return Fail(error, "mode '" + std::string(name) + "' takes no argument");
        mode.kind = name == "ok"          ? Kind::Ok
                    : name == "malformed" ? Kind::Malformed
                    : name == "html"      ? Kind::Html
                                          : Kind::Drop;
        return mode;
    }
    if (name == "not-applicable" || name == "new") {
        if (hasArg) return Fail(error, "mode '" + std::string(name) + "' takes no argument");
        mode.kind = name == "new" ? Kind::NewUser : Kind::NotApplicable;
        return mode;
    }
    if (name == "consented") {
        mode.kind = Kind::Consented;
        // Without an argument the two flags keep their default values. With one, just the named
        // flag is true: "consented:ads" clears analytics, and "consented:none" clears both.
        if (!hasArg) return mode;
        if (arg != "ads" && arg != "analytics" && arg != "none")
            return Fail(error, "consented takes ads, analytics or none (what was agreed to)");
        mode.ads = arg == "ads";
        mode.analytics = arg == "analytics";
        return mode;
    }
    if (name == "status") {
        mode.kind = Kind::Status;
        // A missing argument is empty text, which ParseInt refuses, so a bare "status" is an
        // error.
        if (!ParseInt(arg, mode.status) || !IsHttpStatus(mode.status))
            return Fail(error, "status needs an HTTP status code (200-599), e.g. status:500");
        return mode;
    }
    if (name == "body") {
        // Everything after the first colon, colons included.
        mode.kind = Kind::Body;
        // Both "body" and "body:" give an empty body.
        mode.body = std::string(arg);
        return mode;
    }
    if (name == "slow") {
        mode.kind = Kind::Slow;
        if (!ParseSeconds(arg, mode.seconds))
            return Fail(error, "slow needs a number of seconds, e.g. slow:0.5");
        return mode;
    }
    if (name == "fail") {
        mode.kind = Kind::FailTimes;
        // The status when none is given. "fail:3:503" has the argument "3:503", which splits into
        // count 3 and status 503.
        mode.status = 500;
        const size_t second = arg.find(':');
        const std::string_view count = arg.substr(0, second);
        // Zero is allowed and means no request fails.
        if (!ParseInt(count, mode.remaining) || mode.remaining < 0)
            return Fail(error, "fail needs a count, e.g. fail:3 or fail:3:503");
        // A second colon demands a status, so "fail:3:" is refused rather than falling back to
        // 500.
        if (second != std::string_view::npos &&
            (!ParseInt(arg.substr(second + 1), mode.status) || !IsHttpStatus(mode.status)))
            return Fail(error, "fail's status must be an HTTP status code (200-599)");
        return mode;
    }
    return Fail(error,
                "unknown mode '" + std::string(text) +
                    "' (ok, status:N, body:TEXT, malformed, html, slow:S, drop, "
                    "fail:N[:STATUS], not-applicable, new, consented[:ads|:analytics|:none])");
}

std::string RouteMode::Describe() const {
    switch (kind) {
    case Kind::Ok:
        return "ok";
    case Kind::Status:
        return "status:" + std::to_string(status);
    case Kind::Body:
        return "body:" + body;
    case Kind::Malformed:
        return "malformed";
    case Kind::Html:
        return "html";
    case Kind::Slow: {
        char buffer[32];
        // Writes the shortest digits that read back as the same number, so 0.5 gives "slow:0.5".
        auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, seconds);
        return "slow:" + std::string(buffer, ec == std::errc() ? ptr : buffer);
    }
    case Kind::Drop:
        return "drop";
    case Kind::FailTimes:
        // Shows the failures left, not the number first asked for: "fail:3" reads "fail:2:500"
        // after one request.
        return "fail:" + std::to_string(remaining) + ":" + std::to_string(status);
    case Kind::NotApplicable:
        return "not-applicable";
    case Kind::NewUser:
        return "new";
    case Kind::Consented:
        return ads && analytics ? "consented"
               : ads            ? "consented:ads"
               : analytics      ? "consented:analytics"
                                : "consented:none";
    }
    return "ok";
}

} // namespace pubsvc
