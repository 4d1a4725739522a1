/*
 * Takes a player's data request from the form to the consent service and reports the outcome in
 * the form's status line. Submit reads the fields, runs them through Check, and hands them to a
 * replaceable sender that answers through one of two callbacks. The _sending flag spans the time
 * between the send and its answer, so one form has at most one request under way. The callbacks
 * hold an object reference rather than a raw pointer, since the form may be gone when the answer
 * comes.
 */
#include "sdk/consent/screens/UIAccessModify.h"

#include <cstddef>

#include "engine/core/EngineState.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "sdk/bootstrap/VexLog.h"
#include "sdk/consent/VexGDPR.h"
#include "sdk/consent/VexGDPRAPI.h"
#include "toolkit/Utf8.h"

namespace {

// The consent service's access request, unless a test puts another sender in its place.
struct SenderSlot {
    UIAccessModify::Sender sender = [](const std::string& idfa, const std::string& email,
                                       const std::string& name, const std::string& message,
                                       std::function<void()> onSuccess,
                                       std::function<void(const std::string&)> onError) {
        // The API reports a failure as a whole response, while a Sender's caller expects just the
        // reason, so the lambda unwraps it.
        VexGDPRAPI::SendAccessRequest(
            idfa, email, name, message, std::move(onSuccess),
            [onError = std::move(onError)](const AccessModifyResponse& response) {
                // Calling an empty std::function throws, hence the test.
                if (onError) onError(response.errorReason);
            });
    };
};

// DecodeUtf8 moves i past one character and the loop header counts it, so the result is characters
// and not bytes: "Zoë" is 4 bytes but counts as 3.
size_t Characters(const std::string& s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++count)
        toolkit::DecodeUtf8(s, i);
    return count;
}

// Both bounds are inclusive. With a maximum of 100, lengths 2 and 100 pass while 1 and 101 do not;
// a single "é" is 2 bytes but 1 character, so it is refused.
bool LengthOk(const std::string& s, int max) {
    const size_t n = Characters(s);
    return n >= size_t(UIAccessModify::kMinLength) && n <= size_t(max);
}

} // namespace

UIAccessModify::Sender& UIAccessModify::AccessRequestSender() {
    return engine::EngineState<SenderSlot>().sender;
}

// The tests run in a fixed order and the first one that fails decides the message, so a form with
// several mistakes shows them one at a time.
std::optional<std::string> UIAccessModify::Check(const std::string& idfa, const std::string& name,
                                                 const std::string& email,
                                                 const std::string& message) {
    if (idfa.empty() || idfa == VexGDPR::kZeroIdfa) return "Invalid IDFA";
    if (!LengthOk(name, kMaxNameLength)) return "Name too short/long";
    if (!LengthOk(email, kMaxEmailLength)) return "Email too short/long";
    if (!LengthOk(message, kMaxMessageLength)) return "Message too short/long";
    return std::nullopt;
}

void UIAccessModify::Refresh() {
    if (engine::ui::Text* t = idfaText.Get()) {
        const std::string idfa = VexGDPR::GetIdfa();
        // The dash is for display only. Submit asks for the identifier again and does not read
        // this label.
        t->text = idfa.empty() ? "-" : idfa;
    }
    ShowStatus("", false);
}

void UIAccessModify::Submit() {
    if (_sending) return;
    const auto textOf = [](const engine::ObjectRef<engine::ui::InputField>& f) {
        const engine::ui::InputField* field = f.Get();
        // A missing field counts as empty text, which Check then refuses as too short.
        return field ? field->GetText() : std::string();
    };
    const std::string idfa = VexGDPR::GetIdfa();
    const std::string name = textOf(nameField);
    const std::string email = textOf(emailField);
    const std::string message = textOf(messageField);
    if (std::optional<std::string> refusal = Check(idfa, name, email, message)) {
        VexLog::D(kTag, *refusal);
        ShowStatus(*refusal, true);
        return;
    }
    const Sender& send = AccessRequestSender();
    if (!send) {
        VexLog::Warn(kTag, "No consent service to send the access request to");
        ShowStatus("The request could not be sent. Please try again later.", true);
        return;
    }
    // The flag and the status are set before the call because a sender may answer at once. Set
    // afterwards, they would overwrite the outcome and leave the form blocked.
    _sending = true;
    ShowStatus("Sending...", false);
    engine::ObjectRef<UIAccessModify> self(this);
    send(
        idfa, email, name, message,
        [self] {
            if (UIAccessModify* form = self.Get()) {
                // Cleared before onSent runs, so that a handler may submit again.
                form->_sending = false;
                form->ShowStatus("Your request was sent. We will answer by e-mail.", false);
                if (form->onSent) form->onSent();
            }
        },
        [self](const std::string& reason) {
            if (UIAccessModify* form = self.Get()) {
                form->_sending = false;
                form->ShowStatus(reason.empty() ? "The request failed." : reason, true);
            }
        });
}

void UIAccessModify::ShowStatus(const std::string& text, bool failure) {
    engine::ui::Text* t = status.Get();
    if (!t) return;
    t->text = text;
    t->color = failure ? engine::Color::RGBA8(214, 64, 64) : engine::ui::UIColors::Muted();
}
