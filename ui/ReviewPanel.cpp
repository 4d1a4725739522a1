/*
 * Collects the player's text and hands it to the mail program as a mailto address. Submit reads
 * the field, then SendMail builds the address from MailBody and MyEscapeURL and opens it, and the
 * panel closes whether or not that worked. RateData::StorePage uses the same escaping for the
 * application's identifier.
 */
#include "ui/ReviewPanel.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"

namespace Orra::Acclaim {

using engine::AppInfo;

void ReviewPanel::OnInputChangeReview(const std::string& input) {
    if (auto* b = submitButton.Get()) b->SetInteractable(!input.empty());
}

void ReviewPanel::OnInputEndReview(const std::string& input) {
    _review = input;
}

void ReviewPanel::OnButtonClickSubmit() {
    // The end-of-edit notice may not have come yet (a tap on Submit while typing).
    if (auto* field = reviewField.Get()) _review = field->GetText();
    SendMail();
    Close();
}

void ReviewPanel::OnButtonClickClose() {
    Close();
}

// Works byte by byte, so a UTF-8 character becomes one escape per byte: "é" is C3 A9 and gives
// "%C3%A9". The bytes are unsigned because a negative char would index outside `hex`; for C3 the
// shift gives 12, 'C', and the mask gives 3, '3'.
std::string ReviewPanel::MyEscapeURL(const std::string& url) {
    static const char* hex = "0123456789ABCDEF";
    std::string escaped;
    for (unsigned char c : url) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            escaped += static_cast<char>(c);
        } else if (c == ' ') {
            escaped += '+';
        } else {
            escaped += '%';
            escaped += hex[c >> 4];
            escaped += hex[c & 15];
        }
    }
    // Mail programs read "+" literally; a typed plus is already %2B.
    std::string out;
    // Each '+' found here stands for a space, so "a b+c" went from "a+b%2Bc" to "a%20b%2Bc".
    for (char c : escaped)
        out += c == '+' ? std::string("%20") : std::string(1, c);
    return out;
}

std::string ReviewPanel::MailBody(const std::string& review) {
    char battery[32];
    // to_chars ignores the locale and writes no terminating zero, so the string is built up to
    // `end`.
    auto [end, ec] = std::to_chars(battery, battery + sizeof battery, AppInfo::BatteryLevel());
    const std::string batteryText = ec == std::errc() ? std::string(battery, end) : "-1";
    return review + "\n\n\n" + AppInfo::DeviceModel() + "\n" + AppInfo::OperatingSystem() + "\n" +
           AppInfo::ProcessorType() + "\n" + AppInfo::GraphicsDeviceVendor() + " " +
           AppInfo::GraphicsDeviceName() + " " + AppInfo::GraphicsDeviceVersion() + " " +
           AppInfo::GraphicsDeviceType() + "\n" +
           "Memory: " + std::to_string(AppInfo::SystemMemoryMB()) + "\n" +
           "Battery: " + batteryText + "\n" + AppInfo::SystemLanguage() + "\n" + "v" +
           AppInfo::Version();
}

// Subject and body are escaped separately, before joining: a '&' typed in the review becomes "%26"
// and cannot start a new mail field. The support address goes in as given.
std::string ReviewPanel::MailAddress(const std::string& supportAddress, const std::string& review) {
    const std::string subject = MyEscapeURL(AppInfo::ProductName() + " Support Mail");
    return "mailto:" + supportAddress + "?subject=" + subject +
           "&body=" + MyEscapeURL(MailBody(review));
}

bool ReviewPanel::SendMail() {
    if (supportAddress.empty()) {
        engine::EngineLog::Warning("review: no support address set, the mail is not sent");
        return false;
    }
    const bool opened = AppInfo::OpenURL(MailAddress(supportAddress, _review));
    if (!opened) engine::EngineLog::Warning("review: the mail program could not be opened");
    return opened;
}

} // namespace Orra::Acclaim
