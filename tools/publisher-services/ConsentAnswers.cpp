/*
 * Builds the JSON answers about privacy consent from a route mode. `ConsentAnswer` turns the
 * mode's kind into flags and, for a new user alone, embeds the texts from `EnglishConsentTexts`.
 * The texts pass between the two as a JSON string, so they are parsed again before being embedded.
 * Both return compact JSON on one line, and neither keeps state between calls.
 */
#include <nlohmann/json.hpp>

#include "tools/publisher-services/PublisherServer.h"

namespace pubsvc {

// `ordered_json` keeps this order in the output, so `learnMoreRow2` comes before `learnMoreRow1`;
// plain `json` would sort the keys. The result is a complete object, and must stay valid JSON
// because `ConsentAnswer` parses it without catching exceptions.
std::string EnglishConsentTexts() {
    // Members in the order the game's record lists them.
    const nlohmann::ordered_json texts = {
        {"lang", "en"},
        {"initialTextTitle", "Your privacy matters"},
        {"initialTextDesc",
         "We and our partners use your device's advertising identifier to show you ads that "
         "fit your interests and to learn how the games are played. You can change your "
         "choice at any time in the privacy settings."},
        {"initialTextPrivacyPolicy", "I have read the Privacy Policy"},
        {"initialTextAdsConsent", "Show me ads that fit my interests"},
        {"initialTextAnalytics", "I am 16 years of age or older"},
        {"initialTextInformation",
         "Without your consent you still see ads, but they will be less relevant to you."},
        {"initialTextAcceptButton", "Accept"},
        {"initialTextTellMore", "Tell me more"},
        {"learnMoreTitle", "How we use your data"},
        {"learnMoreDesc", "To keep the games free we show ads. With your consent we:"},
        {"learnMoreRow2", "measure which ads were seen and tapped"},
        {"learnMoreRow1", "choose ads that match what you like"},
        {"learnMoreRow3", "see how the games are played, to improve them"},
        {"learnMoreDesc2", "Our partners receive your advertising identifier only for this."},
        {"learnMoreAcceptButton", "Accept"},
        {"learnMorePrivacySettings", "Privacy settings"},
        {"warningTitle", "Are you sure?"},
        {"warningDesc",
         "Without consent the ads you see cannot be chosen for you, and we cannot learn how "
         "to make the games better."},
        {"warningAcceptButton", "Give consent"},
        {"warningConfirm", "Continue without"},
        {"warningResultTitle", "Choice saved"},
        {"warningResultDesc",
         "You did not share your data. You can change this at any time in the privacy "
         "settings."},
        {"warningResultAcceptButton", "OK"},
        {"warningResultConfirm", "Privacy settings"},
        {"privacyTitle", "Privacy settings"},
        {"privacyDescOff", "You have not given consent for personalised ads."},
        {"privacyDesc", "You have given consent for personalised ads."},
        {"privacyDesc2", "You can see, change or delete the data we keep about you."},
        {"privacyDescButton", "Our partners"},
        {"privacyButtonFirstPhase", "Save"},
        {"privacyButtonSecondPhase", "Back"},
        {"partnersTitle", "Our partners"},
        {"partnersDesc", "These partners show ads and measure how the games are played."},
        {"privacyRow1", "Personalised ads"},
        {"privacyRow2", "Game analytics"},
        {"bannerDesc", "You can change your privacy choices at any time."},
        {"accessModifyData", "See or change my data"},
        {"deleteMyData", "Delete my data"},
        {"amIdfaLabel", "Advertising identifier"},
        {"amMessageLabel", "Message"},
        {"amEmailLabel", "E-mail"},
        {"amNameLabel", "Name"},
        {"amSaveBtn", "Send"},
        {"amBackBtn", "Back"},
        {"amTitle", "See or change my data"},
        {"amDesc", "Tell us what you would like to see or change; we answer by e-mail."},
        {"deleteTitle", "Delete my data"},
        {"deleteDesc",
         "Send us a request with your advertising identifier and we delete the data kept "
         "about you within 30 days."},
        {"privacyLinkToPartners", "https://example.com/privacy/partners"},
        {"privacyLinksAds", "https://example.com/privacy/ads"},
        {"privacyLinksAnalytics", "https://example.com/privacy/analytics"},
    };
    return texts.dump();
}

std::string ConsentAnswer(const RouteMode& mode) {
    // Three cases come out of these two flags: a new user gives true and false, a consented user
    // true and true, and every other kind false and false. So a choice is never reported where
    // consent does not apply.
    const bool applies =
        mode.kind == RouteMode::Kind::NewUser || mode.kind == RouteMode::Kind::Consented;
    const bool chose = mode.kind == RouteMode::Kind::Consented;
    // Both purposes are tied to `chose`, so the mode's `analytics` and `ads` count only for a
    // consented user. A consented mode with `ads` true and `analytics` false answers
    // `already_consented` true, `ads_consent` true and `analytics_consent` false.
    nlohmann::ordered_json answer = {
        {"needs_consent", applies},         {"already_consented", chose},
        {"embargoed_country", false},       {"analytics_consent", chose && mode.analytics},
        {"ads_consent", chose && mode.ads},
    };
    // Parsing makes `gdpr_text` a nested object; assigning the string itself would send it as
    // quoted text. Other kinds get `{}` rather than null, which a default-constructed value would
    // give. Added last, it is also the last member of the answer.
    answer["gdpr_text"] = mode.kind == RouteMode::Kind::NewUser
                              ? nlohmann::ordered_json::parse(EnglishConsentTexts())
                              : nlohmann::ordered_json::object();
    return answer.dump();
}

} // namespace pubsvc
