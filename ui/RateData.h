#pragma once
// What the rating prompt remembers between runs: when it last asked, in which version, and how
// long it waits before asking again. The values live with the engine and persist in the
// preference store under the keys below.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Orra::Acclaim::Internal {

struct RateData {
    static constexpr const char* kLastRateTimeKey = "last_rate_time";
    static constexpr const char* kLastRateVersionKey = "last_rate_version";
    static constexpr const char* kRateStatusKey = "rate_status";
    // Store address used when the application sets none.
    static constexpr const char* kDefaultStoreAddress = "market://details";

    std::chrono::system_clock::time_point lastRateDateTime{};
    std::string lastRateVersion;
    int32_t rateStatus = 0; // seconds between the last prompt and the next

    // This engine's values.
    static RateData& Current();

    // Local date and time as "MM/dd/yyyy HH:mm:ss" (the invariant general format); stored
    // files rely on it.
    static std::string FormatDate(std::chrono::system_clock::time_point when);
    // The same format back; none for any other text (or an impossible date).
    static std::optional<std::chrono::system_clock::time_point> ParseDate(const std::string& text);

    // The store page of `identifier`: the store address (up to any query it carries, the
    // default when empty) with "?id=" and the percent-encoded identifier.
    static std::string StorePage(const std::string& storeAddress, const std::string& identifier);
};

} // namespace Orra::Acclaim::Internal
