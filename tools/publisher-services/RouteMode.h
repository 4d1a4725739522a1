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
    };

    Kind kind = Kind::Ok;
    int status = 0;
    std::string body;
    double seconds = 0;
    int remaining = 0;

    // ok | status:N | body:TEXT | malformed | html | slow:SECONDS | drop | fail:N[:STATUS]
    static std::optional<RouteMode> Parse(std::string_view text, std::string* error = nullptr);
    // The text Parse reads back into this mode (fail shows the failures still to come).
    std::string Describe() const;
};

} // namespace pubsvc
