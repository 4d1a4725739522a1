#pragma once
// The stored consent answers (they outlive the run) and the request fields read from the device.
#include <string>
#include <string_view>

class VexGDPRUtils {
  public:
    static constexpr const char* kTag = "VexGDPRUtils";
    static constexpr const char* kIsGdprApplicableKey = "Vex.IsGdprApplicable";
    static constexpr const char* kAdConsentKey = "Vex.GDPR.AdConsent";
    static constexpr const char* kAnalyticsConsentKey = "Vex.GDPR.AnalyticsConsent";
    static constexpr const char* kGdprTextKey = "Vex.GdprText";
    // Read by the ad networks themselves, as "1" or "0".
    static constexpr const char* kIabSubjectToGdprKey = "IABConsent_SubjectToGDPR";
    static constexpr const char* kIabConsentStringKey = "IABConsent_ConsentString";

    static bool IsGdprApplicable();
    static void SetGDPRApplicable(bool applicable);
    static bool HasAdsConsent();
    static bool HasAnalyticsConsent();
    // Also writes the two flags the ad networks read.
    static void SetAdsConsent(bool consent);
    static void SetAnalyticsConsent(bool consent);
    // True once the service (or the player) ever answered.
    static bool HasConsent();

    static std::string GetLocale();
    static std::string GetOs() { return "android"; }
    static std::string GetSDKVersion();
    // "new" on the first launch, else "old".
    static std::string GetUserStatus();
    static std::string GetLocalizedValue(const std::string& value, const std::string& original);
    // Countries whose users the consent rules cover, by upper-cased country code.
    static bool IsGdprZone(std::string_view countryCode);
};
