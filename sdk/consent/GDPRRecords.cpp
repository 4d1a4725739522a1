/*
 * Converts the consent requests to query strings or JSON and reads the consent answers back from
 * JSON. The record lists name the members that take part in the conversion, and the ToJson and
 * Parse methods are thin wrappers over the engine's JSON functions. The Parse methods share
 * ParseRecord, so they treat a bad body alike. Query strings are assembled from Param pieces in a
 * fixed order, with SetConsentRequest extending the query of its base.
 */
#include "sdk/consent/GDPRRecords.h"

#include <optional>

#include "engine/net/Http.h"
#include "engine/net/Json.h"

// Member names double as JSON keys, so renaming a member also changes the format that is read and
// written. A member added to one of these structs has to be listed here to take part.
MG_JSON_RECORD(GetConsentResultGDPRText, lang, initialTextTitle, initialTextDesc,
               initialTextPrivacyPolicy, initialTextAdsConsent, initialTextAnalytics,
               initialTextInformation, initialTextAcceptButton, initialTextTellMore, learnMoreTitle,
               learnMoreDesc, learnMoreRow2, learnMoreRow1, learnMoreRow3, learnMoreDesc2,
               learnMoreAcceptButton, learnMorePrivacySettings, warningTitle, warningDesc,
               warningAcceptButton, warningConfirm, warningResultTitle, warningResultDesc,
               warningResultAcceptButton, warningResultConfirm, privacyTitle, privacyDescOff,
               privacyDesc, privacyDesc2, privacyDescButton, privacyButtonFirstPhase,
               privacyButtonSecondPhase, partnersTitle, partnersDesc, privacyRow1, privacyRow2,
               bannerDesc, accessModifyData, deleteMyData, amIdfaLabel, amMessageLabel,
               amEmailLabel, amNameLabel, amSaveBtn, amBackBtn, amTitle, amDesc, deleteTitle,
               deleteDesc, privacyLinkToPartners, privacyLinksAds, privacyLinksAnalytics)
MG_JSON_RECORD(GetConsentResult, needs_consent, already_consented, embargoed_country,
               analytics_consent, ads_consent, gdpr_text)
MG_JSON_RECORD(SetConsentResult, acknowledged)
MG_JSON_RECORD(AccessModifyResponse, success, errorReason)
MG_JSON_RECORD(AccessModifyRequest, BundleId, UserStatus, Locale, Os, StudioName, AppVersion,
               DeviceId, Idfa, SdkVersion, PopupVersion, Name, Email, Message)

namespace {

// Parses into a temporary and moves it out on success; on failure `out` keeps its earlier content
// and `error` is left to FromJson.
template <class T> bool ParseRecord(const std::string& text, T& out, std::string* error) {
    std::optional<T> record = engine::FromJson<T>(text, error);
    if (!record) return false;
    out = std::move(*record);
    return true;
}

// Only the value is encoded, so `name` must already be fit for a URL. Param("locale", "a&b") gives
// "&locale=a%26b"; without the encoding the & would start a new parameter.
std::string Param(const char* name, const std::string& value, bool first = false) {
    return std::string(first ? "?" : "&") + name + "=" + engine::Http::PercentEncode(value);
}

} // namespace

// Exactly one piece, the first, passes true to get the "?"; a parameter added in front of it has
// to take over that flag.
std::string GetConsentRequest::ToString() const {
    return Param("bundle_id", BundleId, true) + Param("user_status", UserStatus) +
           Param("locale", Locale) + Param("os_type", Os) + Param("studio_name", StudioName) +
           Param("app_version", AppVersion) + Param("device_id", DeviceId) + Param("idfa", Idfa) +
           Param("sdk_version", SdkVersion) + Param("popup_version", PopupVersion);
}

// The qualified call is needed because this method hides the base one, and an unqualified call
// would recurse. ToString is not virtual, so calling it through a GetConsentRequest reference
// leaves out the two consent parameters.
std::string SetConsentRequest::ToString() const {
    return GetConsentRequest::ToString() + "&ads_consent=" + (AdsConsentGiven ? "true" : "false") +
           "&analytics_consent=" + (AnalyticsConsentGiven ? "true" : "false");
}

// The record list for this type also names the members inherited from GetConsentRequest, so one
// flat object carries both sets.
std::string AccessModifyRequest::ToJson() const {
    return engine::ToJson(*this);
}

std::string GetConsentResultGDPRText::ToJson() const {
    return engine::ToJson(*this);
}

bool GetConsentResultGDPRText::Parse(const std::string& text, GetConsentResultGDPRText& out,
                                     std::string* error) {
    return ParseRecord(text, out, error);
}

std::string GetConsentResult::ToJson() const {
    return engine::ToJson(*this);
}

bool GetConsentResult::Parse(const std::string& text, GetConsentResult& out, std::string* error) {
    return ParseRecord(text, out, error);
}

bool SetConsentResult::Parse(const std::string& text, SetConsentResult& out, std::string* error) {
    return ParseRecord(text, out, error);
}

bool AccessModifyResponse::Parse(const std::string& text, AccessModifyResponse& out,
                                 std::string* error) {
    return ParseRecord(text, out, error);
}
