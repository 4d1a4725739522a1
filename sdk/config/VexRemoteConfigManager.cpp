/*
 * Looks up configuration values by key and converts their text to string, int, float or bool. Init
 * parses the shipped defaults into a map held in engine state, registers that map with the
 * service, then starts a fetch whose success activates the new values. The typed getters share
 * GetValue for the lookup and differ in how they read the text. The setup methods stop when the
 * auto-fetch setting is off; the getters do not look at that setting. Number parsing is written
 * out by hand so that results do not depend on the device's locale.
 */
#include "sdk/config/VexRemoteConfigManager.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/EngineState.h"
#include "engine/platform/Resources.h"
#include "engine/services/RemoteConfig.h"
#include "sdk/bootstrap/VexLog.h"
#include "sdk/bootstrap/VexSettings.h"
#include "toolkit/Utf8.h"

namespace {

// White space as the number parser sees it.
bool IsNumberSpace(char c) {
    // The range '\t' to '\r' covers codes 9 to 13: tab, line feed, vertical tab, form feed and
    // carriage return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimNumberSpace(std::string_view s) {
    while (!s.empty() && IsNumberSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsNumberSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Folds ASCII letters only, which is enough for the fixed words ParseDouble compares with and
// keeps the locale out of it.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

} // namespace

namespace {
struct DefaultsState {
    std::map<std::string, std::string> values;
};
} // namespace

std::map<std::string, std::string>& VexRemoteConfigManager::Defaults() {
    return engine::EngineState<DefaultsState>().values;
}

// Gate for Init, SetDefaults and FetchDataAsync. It logs an error on each refused call, so call it
// once per operation and not as a silent query.
bool VexRemoteConfigManager::Enabled() {
    if (VexSettings::Instance().AutoRemoteConfigFetch) return true;
    VexLog::Error(kTag, "Auto Remote Config Fetch is not enabled.");
    return false;
}

// Walks the text entry by entry. Writing ; for the entry separator and = for the value separator,
// "a=1;;b=2=x;c" gives a=1 and b=2: the empty entry is passed over silently, "=x" is dropped, and
// "c" is skipped with a warning.
void VexRemoteConfigManager::ParseDefaults(std::string_view text,
                                           std::map<std::string, std::string>& out) {
    const std::string_view entrySep(kEntrySeparator), valueSep(kValueSeparator);
    std::string_view rest = toolkit::Trim(text);
    while (true) {
        const size_t end = rest.find(entrySep);
        // For the last entry `end` is npos, and substr then takes the whole remainder.
        const std::string_view entry = rest.substr(0, end);
        if (!entry.empty()) {
            const size_t sep = entry.find(valueSep);
            if (sep == std::string_view::npos) {
                VexLog::Warn(kTag, "RemoteDefaults entry without a key/value separator skipped: " +
                                       std::string(entry));
            } else {
                std::string key(entry.substr(0, sep));
                // Both separators take more than one byte in UTF-8, so positions advance by the
                // separator's size; stepping by one would leave stray bytes in the value.
                std::string_view after = entry.substr(sep + valueSep.size());
                std::string value(after.substr(0, after.find(valueSep)));
                // The key is copied into the map, not moved, because the warning below still needs
                // it. `out` is not cleared first, so parsing the same text into the same map again
                // reports its keys as duplicates.
                if (!out.emplace(key, std::move(value)).second)
                    VexLog::Warn(kTag, "RemoteDefaults key '" + key +
                                           "' occurs more than once; the first value is kept");
            }
        }
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + entrySep.size());
    }
}

// The order matters: the map is filled before SetDefaults hands it over, and the defaults are
// registered before the fetch starts. A missing resource is logged, and the remaining steps still
// run with whatever the map holds.
void VexRemoteConfigManager::Init() {
    if (!Enabled()) return;
    if (std::optional<std::string> text = engine::Resources::LoadText("RemoteDefaults"))
        ParseDefaults(*text, Defaults());
    else
        VexLog::Error(kTag, "The RemoteDefaults resource could not be loaded.");
    SetDefaults();
    FetchDataAsync();
}

void VexRemoteConfigManager::SetDefaults() {
    if (!Enabled()) return;
    engine::RemoteConfigService* service = engine::RemoteConfigService::Current();
    if (!service) {
        VexLog::Error(kTag, "No remote configuration service is running.");
        return;
    }
    service->SetDefaults(Defaults());
}

void VexRemoteConfigManager::FetchDataAsync() {
    if (!Enabled()) return;
    engine::RemoteConfigService* service = engine::RemoteConfigService::Current();
    if (!service) {
        VexLog::Error(kTag, "No remote configuration service is running.");
        return;
    }
    // The callback captures nothing and asks for the current service again, since the one that
    // started the fetch may be gone by the time the answer arrives.
    service->FetchAsync(0, [] {
        engine::RemoteConfigService* s = engine::RemoteConfigService::Current();
        if (!s) return;
        switch (s->Info().lastFetchStatus) {
        case engine::RemoteFetchStatus::Success:
            s->Activate();
            break;
        case engine::RemoteFetchStatus::Failure:
            (void)s->Info().lastFetchFailureReason;
            break;
        case engine::RemoteFetchStatus::Pending:
            break;
        }
    });
}

// Sources are tried in order: the service, a non-empty caller default, the shipped map, then the
// empty default itself. The int, float and bool getters pass their default as non-empty text, so
// for them the caller's default wins over this map.
std::string VexRemoteConfigManager::GetValue(const std::string& key,
                                             const std::string& defaultValue) {
    if (engine::RemoteConfigService* service = engine::RemoteConfigService::Current())
        if (std::optional<std::string> value = service->GetValue(key)) return *value;
    if (!defaultValue.empty()) return defaultValue;
    const auto& defaults = Defaults();
    if (auto it = defaults.find(key); it != defaults.end()) return it->second;
    return defaultValue;
}

std::string VexRemoteConfigManager::GetStringValue(const std::string& key,
                                                   const std::string& defaultValue) {
    return GetValue(key, defaultValue);
}

// The default travels through GetValue as text and is parsed back, so a missing key yields the
// default without a warning. The warning is reached when the text that was found does not parse.
int32_t VexRemoteConfigManager::GetIntValue(const std::string& key, int32_t defaultValue) {
    const std::string text = GetValue(key, std::to_string(defaultValue));
    if (auto v = ParseInt(text)) return *v;
    // The fallback is silent to callers; a served value that cannot be used is still worth a line.
    VexLog::Warn(kTag, "remote value of '" + key + "' is not an integer: '" + text + "'; using " +
                           std::to_string(defaultValue));
    return defaultValue;
}

float VexRemoteConfigManager::GetFloatValue(const std::string& key, float defaultValue) {
    const std::string text = GetValue(key, FloatText(defaultValue));
    if (auto v = ParseFloat(text)) return *v;
    VexLog::Warn(kTag, "remote value of '" + key + "' is not a number: '" + text + "'; using " +
                           FloatText(defaultValue));
    return defaultValue;
}

// Text that is none of the three accepted words reads as false, not as the default: " ON " gives
// true, while "yes" gives false even when defaultValue is true.
bool VexRemoteConfigManager::GetBoolValue(const std::string& key, bool defaultValue) {
    std::string s = GetValue(key, defaultValue ? "True" : "False");
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const std::string_view t = toolkit::Trim(s);
    return t == "true" || t == "on" || t == "1";
}

std::optional<int32_t> VexRemoteConfigManager::ParseInt(std::string_view text) {
    std::string_view s = TrimNumberSpace(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    // Accumulates in 64 bits so that the range can be tested after each digit without overflowing.
    int64_t value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // One past the maximum is let through because "-2147483648" has the magnitude 2147483648.
        // Leaving the loop here also keeps a very long digit string from overflowing the 64-bit
        // value.
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    // Rejects the unsigned 2147483648 that the loop had to admit; after negation the same
    // magnitude fits.
    if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(value);
}

// Parses as double and then narrows. Finite values beyond the float range are handled by hand,
// because converting them with a cast is undefined behaviour in C++.
std::optional<float> VexRemoteConfigManager::ParseFloat(std::string_view text) {
    std::optional<double> d = ParseDouble(text);
    if (!d) return std::nullopt;
    // Beyond the largest float by half a step or more rounds to infinity; less, to the largest.
    const double largest = std::numeric_limits<float>::max();
    // The largest float is 2^128 - 2^104 and the step there is 2^104, so the halfway point to
    // 2^128 is 2^128 - 2^103. A double holds that number exactly.
    const double overflow = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    if (std::isfinite(*d) && std::fabs(*d) > largest) {
        const float sign = *d < 0 ? -1.f : 1.f;
        return std::fabs(*d) >= overflow ? sign * std::numeric_limits<float>::infinity()
                                         : sign * std::numeric_limits<float>::max();
    }
    return static_cast<float>(*d);
}

// Works in stages: strip the sign, match the special words, copy the accepted characters into
// `clean`, then convert. "(1,234.5)" sets negative, leaves "1,234.5", builds "1234.5" and returns
// -1234.5. Only one sign form is taken off, so "-(5)" is rejected.
std::optional<double> VexRemoteConfigManager::ParseDouble(std::string_view text) {
    std::string_view s = TrimNumberSpace(text);
    bool negative = false;
    // A sign may lead or trail, and parentheses mark a negative number.
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
        negative = true;
        s = TrimNumberSpace(s.substr(1, s.size() - 2));
    } else if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s = TrimNumberSpace(s.substr(1));
    } else if (!s.empty() && (s.back() == '+' || s.back() == '-')) {
        negative = s.back() == '-';
        s = TrimNumberSpace(s.substr(0, s.size() - 1));
    }
    if (EqualsIgnoreCase(s, "Infinity"))
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    if (EqualsIgnoreCase(s, "NaN")) return std::numeric_limits<double>::quiet_NaN();

    std::string clean;
    size_t i = 0, digits = 0;
    // Commas after the first digit are dropped without checking the group size, so "1,2,3" reads
    // as 123. A leading comma ends the loop with no digits and the text is rejected.
    for (; i < s.size() && ((s[i] >= '0' && s[i] <= '9') || (s[i] == ',' && digits > 0)); ++i)
        if (s[i] != ',') clean += s[i], ++digits;
    if (i < s.size() && s[i] == '.') {
        clean += s[i++];
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
            clean += s[i], ++digits;
    }
    // Digits on both sides of the point count together, so ".5" and "5." pass while "." alone
    // fails.
    if (digits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        clean += s[i++];
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) clean += s[i++];
        size_t expDigits = 0;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
            clean += s[i], ++expDigits;
        // An exponent mark needs at least one digit after it: "1e" and "1e+" are rejected.
        if (expDigits == 0) return std::nullopt;
    }
    // Leftover characters make the whole text invalid; "12px" does not read as 12.
    if (i != s.size()) return std::nullopt;
    double d = 0;
    // from_chars ignores the locale and accepts no leading plus sign, which is one reason the sign
    // is kept apart in `negative`.
    auto [ptr, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), d);
    if (ptr != clean.data() + clean.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Too large reads as infinity, too small as zero.
        const size_t e = clean.find_first_of("eE");
        // from_chars leaves d unchanged when out of range, so the result is chosen here: "1e999"
        // becomes infinity and "1e-999" zero. Reading clean[e + 1] stays in bounds because an
        // exponent without digits was refused above.
        const bool tiny = e != std::string::npos && clean[e + 1] == '-';
        d = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    // The sign is applied last and so also reaches the replaced values: "(1e999)" gives minus
    // infinity.
    return negative ? -d : d;
}

// GetFloatValue relies on this text parsing back to the same number for ordinary finite defaults;
// 0.1f becomes "0.1". to_chars writes no terminator, so the string is built from the range up to
// ptr.
std::string VexRemoteConfigManager::FloatText(float value) {
    char buf[32];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "0";
    return std::string(buf, ptr);
}
