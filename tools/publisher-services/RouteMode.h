#pragma once
// How a route answers: normally, or with one of the faults a client has to survive.
#include <optional>
#include <string>
#include <string_view>

namespace pubsvc {

struct RouteMode {
    enum class Kind {
        Ok,        // the route's normal answer
        Status,    // the given HTTP status with a short text body
        Body,      // 200 with the given body
        Malformed, // 200 with a JSON document cut off in the middle
        Html,      // 200 with an HTML page, as a proxy or maintenance page would send
        Slow,      // the normal answer after `seconds`
        Drop,      // the connection is closed without any answer
        FailTimes, // `remaining` answers with `status`, then the normal answer
        // Consent answers (the consent route only):
        NotApplicable, // consent rules do not apply to the user
        NewUser,       // the rules apply and the user has not chosen yet: the screen texts
        Consented,     // the rules apply and the user chose before: `ads`, `analytics`
    };

    Kind kind = Kind::Ok;
    int status = 0;
    std::string body;
    double seconds = 0;
    int remaining = 0;
    bool ads = true;
    bool analytics = true;

    bool IsConsentAnswer() const {
        return kind == Kind::NotApplicable || kind == Kind::NewUser || kind == Kind::Consented;
    }

    // ok | status:N | body:TEXT | malformed | html | slow:SECONDS | drop | fail:N[:STATUS]
    // | not-applicable | new | consented[:ads|:analytics|:none] (the consent route's answers;
    // consented alone means both)
    static std::optional<RouteMode> Parse(std::string_view text, std::string* error = nullptr);
    // The text Parse reads back into this mode (fail shows the failures still to come).
    std::string Describe() const;
};

} // namespace pubsvc
