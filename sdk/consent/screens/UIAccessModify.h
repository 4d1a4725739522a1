#pragma once
// The access/modify form: checks the player's request before it goes to the consent service.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace engine::ui {
class InputField;
class Text;
} // namespace engine::ui

class UIAccessModify : public engine::Behaviour {
  public:
    static constexpr const char* kTag = "UIAccessModify";
    static constexpr int kMinLength = 2;
    static constexpr int kMaxNameLength = 100;
    static constexpr int kMaxEmailLength = 100;
    static constexpr int kMaxMessageLength = 500;

    // Sends an access request: identifier, e-mail, name, message, then the two outcomes (the
    // failure with the service's reason). The start-up wiring points it at the consent API.
    using Sender = std::function<void(const std::string& idfa, const std::string& email,
                                      const std::string& name, const std::string& message,
                                      std::function<void()> onSuccess,
                                      std::function<void(const std::string&)> onError)>;
    static Sender& AccessRequestSender();

    engine::ObjectRef<engine::ui::Text> idfaText;
    engine::ObjectRef<engine::ui::InputField> nameField;
    engine::ObjectRef<engine::ui::InputField> emailField;
    engine::ObjectRef<engine::ui::InputField> messageField;
    engine::ObjectRef<engine::ui::Text> status;
    std::function<void()> onSent;

    // The refusal for a request (the debug line's text), or none when it may be sent. Lengths
    // count characters; the all-zero identifier would address every player who limits tracking.
    static std::optional<std::string> Check(const std::string& idfa, const std::string& name,
                                            const std::string& email, const std::string& message);

    // Shows the current identifier and clears the last outcome.
    void Refresh();
    // Checks the form's current texts and sends them when they pass.
    void Submit();
    bool Sending() const { return _sending; }

  private:
    void ShowStatus(const std::string& text, bool failure);
    bool _sending = false;
};
