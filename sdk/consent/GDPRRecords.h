#pragma once
// What the consent service is asked and what it answers. Requests turn into query texts with
// every value percent-encoded; answers are read from JSON, and a body that is not the record
// reads as a failure.
#include <string>

struct GetConsentRequest {
    std::string BundleId;
    std::string UserStatus;
    std::string Locale;
    std::string Os;
    std::string StudioName;
    std::string AppVersion;
    std::string DeviceId;
    std::string Idfa;
    std::string SdkVersion;
    std::string PopupVersion;

    // "?bundle_id=...&popup_version=..."; an unset value gives an empty one.
    std::string ToString() const;
};

struct SetConsentRequest : GetConsentRequest {
    bool AnalyticsConsentGiven = false;
    bool AdsConsentGiven = false;

    // The base query followed by "&ads_consent=" and "&analytics_consent=".
    std::string ToString() const;
};

struct AccessModifyRequest : GetConsentRequest {
    std::string Name;
    std::string Email;
    std::string Message;

    // A JSON object whose members are named like the properties.
    std::string ToJson() const;
};

struct GetConsentResultGDPRText {
    std::string lang;
    std::string initialTextTitle;
    std::string initialTextDesc;
    std::string initialTextPrivacyPolicy;
    std::string initialTextAdsConsent;
    std::string initialTextAnalytics;
    std::string initialTextInformation;
    std::string initialTextAcceptButton;
    std::string initialTextTellMore;
    std::string learnMoreTitle;
    std::string learnMoreDesc;
    std::string learnMoreRow2;
    std::string learnMoreRow1;
    std::string learnMoreRow3;
    std::string learnMoreDesc2;
    std::string learnMoreAcceptButton;
    std::string learnMorePrivacySettings;
    std::string warningTitle;
    std::string warningDesc;
    std::string warningAcceptButton;
    std::string warningConfirm;
    std::string warningResultTitle;
    std::string warningResultDesc;
    std::string warningResultAcceptButton;
    std::string warningResultConfirm;
    std::string privacyTitle;
    std::string privacyDescOff;
    std::string privacyDesc;
    std::string privacyDesc2;
    std::string privacyDescButton;
    std::string privacyButtonFirstPhase;
    std::string privacyButtonSecondPhase;
    std::string partnersTitle;
    std::string partnersDesc;
    std::string privacyRow1;
    std::string privacyRow2;
    std::string bannerDesc;
    std::string accessModifyData;
    std::string deleteMyData;
    std::string amIdfaLabel;
    std::string amMessageLabel;
    std::string amEmailLabel;
    std::string amNameLabel;
    std::string amSaveBtn;
    std::string amBackBtn;
    std::string amTitle;
    std::string amDesc;
    std::string deleteTitle;
    std::string deleteDesc;
    std::string privacyLinkToPartners;
    std::string privacyLinksAds;
    std::string privacyLinksAnalytics;

    static constexpr int kStringCount = 52;

    std::string ToJson() const;
    // False (reason in `error`) when the text is not the record.
    static bool Parse(const std::string& text, GetConsentResultGDPRText& out,
                      std::string* error = nullptr);
};

struct GetConsentResult {
    bool needs_consent = false;
    bool already_consented = false;
    bool embargoed_country = false;
    bool analytics_consent = false;
    bool ads_consent = false;
    GetConsentResultGDPRText gdpr_text;

    std::string ToJson() const;
    static bool Parse(const std::string& text, GetConsentResult& out, std::string* error = nullptr);
};

struct SetConsentResult {
    bool acknowledged = false;

    static bool Parse(const std::string& text, SetConsentResult& out, std::string* error = nullptr);
};

struct AccessModifyResponse {
    bool success = false;
    std::string errorReason;

    static bool Parse(const std::string& text, AccessModifyResponse& out,
                      std::string* error = nullptr);
};
