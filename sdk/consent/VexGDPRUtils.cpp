/*
 * Keeps the consent answers in PlayerPrefs as 1 or 0 and supplies request fields taken from the
 * device and the launch count. Each setter saves at once, so an answer does not wait for a later
 * save. SetAdsConsent reads the stored applicability, so SetGDPRApplicable has to run before it.
 */
#include "sdk/consent/VexGDPRUtils.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/platform/AppInfo.h"
#include "engine/platform/PlayerPrefs.h"
#include "sdk/bootstrap/VexBehaviour.h"
#include "sdk/bootstrap/VexLog.h"
#include "sdk/bootstrap/VexUtils.h"

using engine::PlayerPrefs;

namespace {
// A missing key reads as false, just like a stored refusal; HasConsent is what tells the two
// apart.
bool StoredFlag(const char* key) {
    return PlayerPrefs::GetInt(key, 0) == 1;
}
} // namespace

bool VexGDPRUtils::IsGdprApplicable() {
    return StoredFlag(kIsGdprApplicableKey);
}

void VexGDPRUtils::SetGDPRApplicable(bool applicable) {
    PlayerPrefs::SetInt(kIsGdprApplicableKey, applicable ? 1 : 0);
    PlayerPrefs::Save();
}

bool VexGDPRUtils::HasAdsConsent() {
    return StoredFlag(kAdConsentKey);
}

bool VexGDPRUtils::HasAnalyticsConsent() {
    return StoredFlag(kAnalyticsConsentKey);
}

void VexGDPRUtils::SetAdsConsent(bool consent) {
    PlayerPrefs::SetInt(kAdConsentKey, consent ? 1 : 0);
    // Copies the applicability stored at this moment; a later SetGDPRApplicable does not rewrite
    // this flag.
    PlayerPrefs::SetString(kIabSubjectToGdprKey, IsGdprApplicable() ? "1" : "0");
    PlayerPrefs::SetString(kIabConsentStringKey, consent ? "1" : "0");
    PlayerPrefs::Save();
}

void VexGDPRUtils::SetAnalyticsConsent(bool consent) {
    PlayerPrefs::SetInt(kAnalyticsConsentKey, consent ? 1 : 0);
    PlayerPrefs::Save();
}

// Tests that the key exists, not its value, so a stored 0 counts as answered. Storing only an ads
// or analytics answer leaves this false.
bool VexGDPRUtils::HasConsent() {
    return PlayerPrefs::HasKey(kIsGdprApplicableKey);
}

std::string VexGDPRUtils::GetLocale() {
    return engine::AppInfo::SystemCountry();
}

std::string VexGDPRUtils::GetSDKVersion() {
    return VexBehaviour::kVersion;
}

std::string VexGDPRUtils::GetUserStatus() {
    // Relies on the count already including this launch: 0 would give "old", as 2 does.
    return VexUtils::GetAppLaunchCount() == 1 ? "new" : "old";
}

std::string VexGDPRUtils::GetLocalizedValue(const std::string& value, const std::string& original) {
    return value.empty() ? original : value;
}

bool VexGDPRUtils::IsGdprZone(std::string_view countryCode) {
    // The union's members, the United Kingdom, and "EN" as some devices report it.
    static constexpr std::array<std::string_view, 29> kZone = {
        "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT",
        "LV", "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB", "EN"};
    // Works on a copy because the view cannot be changed. "gr" becomes "GR" and matches, while an
    // empty code or a longer form such as "en-GB" does not.
    std::string code(countryCode);
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    VexLog::D(kTag, "Checking GDPR zone. Country: " + code);
    const bool found = std::find(kZone.begin(), kZone.end(), code) != kZone.end();
    if (found) VexLog::D(kTag, code + " is in a GDPR zone");
    return found;
}
