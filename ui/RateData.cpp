/*
 * Turns the prompt's dates into text and back, builds the store page address and hands out the
 * prompt values shared through the engine's state. Review saves and loads its dates through here,
 * and RatePanel writes the next wait into the same values. FormatDate and ParseDate must change
 * together, because ParseDate accepts only the exact layout FormatDate writes.
 */
#include "ui/RateData.h"

#include <cstdio>
#include <ctime>

#include "engine/core/EngineState.h"
#include "ui/ReviewPanel.h"

namespace Orra::Acclaim::Internal {

RateData& RateData::Current() {
    return engine::EngineState<RateData>();
}

std::string RateData::FormatDate(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", local.tm_mon + 1,
                  local.tm_mday, local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

namespace {

// Does not check the length, so the caller must. "07" gives 0, then 0 * 10 + 7 = 7; a sign or
// blank fails.
bool Digits(const std::string& s, size_t at, size_t count, int& out) {
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

// Needs a month from 1 to 12, as month - 1 indexes the table. 1900 divides by 100 but not by 400,
// so its February has 28 days; in 2000 it has 29.
int DaysIn(int month, int year) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

} // namespace

std::optional<std::chrono::system_clock::time_point> RateData::ParseDate(const std::string& text) {
    // MM/dd/yyyy HH:mm:ss
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    int month, day, year, hour, minute, second;
    if (!Digits(text, 0, 2, month) || !Digits(text, 3, 2, day) || !Digits(text, 6, 4, year) ||
        !Digits(text, 11, 2, hour) || !Digits(text, 14, 2, minute) || !Digits(text, 17, 2, second))
        return std::nullopt;
    // mktime would roll 02/30 over into March instead of failing, so ranges are tested first, the
    // month before DaysIn uses it.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysIn(month, year) || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1; // the zone's own rule for that day
    const std::time_t t = std::mktime(&local);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return std::chrono::system_clock::from_time_t(t);
}

std::string RateData::StorePage(const std::string& storeAddress, const std::string& identifier) {
    // Without a '?' find returns npos and the whole address stays.
    std::string base = storeAddress.substr(0, storeAddress.find('?'));
    if (base.empty()) base = kDefaultStoreAddress;
    return base + "?id=" + ReviewPanel::MyEscapeURL(identifier);
}

} // namespace Orra::Acclaim::Internal
