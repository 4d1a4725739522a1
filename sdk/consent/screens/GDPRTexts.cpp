/*
 * Resolves consent-screen texts in two layers: strings the service last sent, and an English table
 * compiled in below them. Load reads the stored JSON record once into a map, and Get then looks a
 * member up in that map and passes the result, with the built-in text as fallback, to
 * VexGDPRUtils. A loaded object is a snapshot: a record stored later shows up only after another
 * Load. A bad record is logged and costs no more than the translation, because the table needs
 * neither storage nor a connection.
 */
#include "sdk/consent/screens/GDPRTexts.h"

#include <string_view>
#include <utility>

#include "engine/net/Json.h"
#include "engine/platform/PlayerPrefs.h"
#include "sdk/bootstrap/VexLog.h"
#include "sdk/consent/VexGDPRUtils.h"

namespace {

// Both views point at string literals, which live for the whole program, so the table can be
// constexpr and needs no set-up at start.
struct BuiltInText {
    std::string_view member;
    std::string_view text;
};

// Names must match the service's members exactly, case included. BuiltIn takes the first match, so
// a second entry with the same name would not be reached. Literals split over lines are joined
// with nothing between them, which is why a split line ends with a space.
constexpr BuiltInText kBuiltIn[] = {
    {"lang", "en"},
    {"initialTextTitle", "Your privacy matters"},
    {"initialTextDesc",
     "We and our partners use the identifier of your device to show ads that suit you and to learn "
     "how the games are played. Tick what you agree to."},
    {"initialTextPrivacyPolicy", "I have read the Privacy Policy"},
    {"initialTextAdsConsent", "Show me personalised ads"},
    {"initialTextAnalytics", "I am 16 or older and agree to analytics"},
    {"initialTextInformation", "You can change these choices at any time in the privacy settings."},
    {"initialTextAcceptButton", "Accept"},
    {"initialTextTellMore", "Tell me more"},
    {"learnMoreTitle", "How we use your data"},
    {"learnMoreDesc", "Your data helps us keep the games free."},
    {"learnMoreRow1", "Personalised ads"},
    {"learnMoreRow2", "Game analytics"},
    {"learnMoreRow3", "Crash reports"},
    {"learnMoreDesc2", "You can withdraw your consent at any time."},
    {"learnMoreAcceptButton", "Accept"},
    {"learnMorePrivacySettings", "Privacy settings"},
    {"warningTitle", "Are you sure?"},
    {"warningDesc",
     "Without personalised ads you will still see ads, but they will be less relevant to you. "
     "Personalised ads help us keep these games free."},
    {"warningAcceptButton", "Continue"},
    {"warningConfirm", "Privacy settings"},
    {"warningResultTitle", "You did not share your data"},
    {"warningResultDesc",
     "You will see ads that are not personalised. You can change your mind at any time in the "
     "privacy settings."},
    {"warningResultAcceptButton", "OK"},
    {"warningResultConfirm", "Privacy settings"},
    {"privacyTitle", "Privacy settings"},
    {"privacyDescOff",
     "You have not agreed to personalised ads. Switch them on to see ads that suit you."},
    {"privacyDesc", "Choose how we and our partners may use your data."},
    {"privacyDesc2", "Your choices are saved on this device and sent to our privacy service."},
    {"privacyDescButton", "Our partners"},
    {"privacyButtonFirstPhase", "Save"},
    {"privacyButtonSecondPhase", "Save and close"},
    {"partnersTitle", "Our partners"},
    {"partnersDesc", "These partners show ads and measure how the games are played."},
    {"privacyRow1", "Personalised ads"},
    {"privacyRow2", "Analytics"},
    {"bannerDesc", "You chose not to share your data. You can change it at any time."},
    {"accessModifyData", "Access or modify my data"},
    {"deleteMyData", "Delete my data"},
    {"amIdfaLabel", "Advertising ID"},
    {"amMessageLabel", "Your message"},
    {"amEmailLabel", "E-mail"},
    {"amNameLabel", "Name"},
    {"amSaveBtn", "Send"},
    {"amBackBtn", "Back"},
    {"amTitle", "Access or modify your data"},
    {"amDesc", "Tell us what you would like to see or change. We answer by e-mail."},
    {"deleteTitle", "Delete your data"},
    {"deleteDesc",
     "To have your data deleted, reset the advertising ID in the settings of your device and send "
     "us a request with the form under Access or modify my data. We delete everything linked "
     "to your advertising ID within 30 days."},
    {"privacyLinkToPartners", "https://minigames.example/privacy/partners"},
    {"privacyLinksAds", "https://minigames.example/privacy/ads"},
    {"privacyLinksAnalytics", "https://minigames.example/privacy/analytics"},
};

} // namespace

GDPRTexts GDPRTexts::Load() {
    GDPRTexts texts;
    const std::string stored = engine::PlayerPrefs::GetString(VexGDPRUtils::kGdprTextKey);
    // No stored record is a normal case, for example before the service has answered, so it is not
    // logged.
    if (stored.empty()) return texts;
    std::string error;
    std::optional<engine::Json> json = engine::ParseJson(stored, &error);
    // The optional is tested before it is dereferenced. Valid JSON that is not an object, such as
    // an array, is refused too, because the loop below needs named members.
    if (!json || !json->is_object()) {
        VexLog::D("UIBriskGDPR", "Stored consent texts are unreadable: " + error);
        return texts;
    }
    // Members that are not strings are skipped one by one without rejecting the record. With
    // {"lang": "de", "learnMoreRow1": 5} only lang is stored, and learnMoreRow1 still reads
    // "Personalised ads" from the table.
    for (const auto& [member, value] : json->items())
        if (value.is_string()) texts._stored[member] = value.get<std::string>();
    return texts;
}

// A member missing from the map is handed on as an empty string, so a text left out and a text
// sent empty take the same path to the built-in one.
std::string GDPRTexts::Get(const std::string& member) const {
    const auto it = _stored.find(member);
    return VexGDPRUtils::GetLocalizedValue(it == _stored.end() ? std::string() : it->second,
                                           BuiltIn(member));
}

std::string GDPRTexts::BuiltIn(const std::string& member) {
    for (const BuiltInText& t : kBuiltIn)
        if (t.member == member) return std::string(t.text);
    // An unknown name gives an empty string and no log line, so a misspelt member shows up as a
    // blank label.
    return {};
}
