#pragma once
// The feedback panel a low rating opens: the player's text goes to the support address as a
// prefilled e-mail with the device's details.
#include <string>

#include "engine/core/ObjectRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "ui/UIPanel.h"

namespace Orra::Acclaim {

class ReviewPanel : public Lattice::UIPanel {
  public:
    engine::ObjectRef<engine::ui::Button> submitButton;
    // The feedback text field; submitting reads its current text.
    engine::ObjectRef<engine::ui::InputField> reviewField;
    // Where the mail goes (set by the host).
    std::string supportAddress;

    void OnInputChangeReview(const std::string& input);
    void OnInputEndReview(const std::string& input);
    void OnButtonClickSubmit();
    void OnButtonClickClose();
    // Opens the prefilled mail in the device's mail program; false when it was not opened.
    bool SendMail();

    // The mail address SendMail opens for `review`, with this device's details.
    static std::string MailAddress(const std::string& supportAddress, const std::string& review);
    // The body text before escaping: the review, two empty lines and the device's details.
    static std::string MailBody(const std::string& review);
    // Percent-encodes `url` as one address component (UTF-8); spaces become "%20".
    static std::string MyEscapeURL(const std::string& url);

    const std::string& Review() const { return _review; }

  protected:
    void OnSceneLoad() override {}
    void OnStartedOpening() override {}
    void OnCompletedOpening() override {}
    void OnStartedClosing() override {}
    void OnCompletedClosing() override {}

  private:
    std::string _review;
};

} // namespace Orra::Acclaim
