// The rating prompt's two panels on the shell's canvas: five stars with a rate button, and the
// feedback form a low rating leads to.
#include "engine/render/Glyphs.h"
#include "engine/render/Pictures.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UIBuild.h"
#include "sdk/bootstrap/VexServices.h"
#include "shell/ShellBuild.h"
#include "shell/ShellLook.h"
#include "ui/CustomButton.h"
#include "ui/RatePanel.h"
#include "ui/Review.h"
#include "ui/ReviewPanel.h"
#include "ui/UIPanelData.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using Orra::Acclaim::RatePanel;
using Orra::Acclaim::ReviewPanel;
using Orra::Lattice::UIElements::ScaleButton;
namespace eui = engine::ui;
using namespace ShellBuild;

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};

// The card every prompt sits on, over a dimmed screen; returns the card.
SceneObject& PromptCard(SceneObject& content, Vec2 size, char32_t icon, Color top, Color bottom) {
    // Created before the card so that it lies beneath it.
    eui::CreateBackdrop("Backdrop", &content, Color{0.04f, 0.02f, 0.12f, 0.6f});
    SceneObject& card = eui::CreateElement("Card", &content);
    At(card, kCentre, {0, 30}, size);
    ShadowFor(&card, kCentre, {0, 0}, size, 44, 0.5f);
    eui::Image& body = Rounded("Body", &card, 44, Color::White(), kCentre, {0, 0}, size);
    // The card's body takes the taps that land on it, so they don't fall through to the backdrop
    // or to whatever is behind the prompt.
    body.raycastTarget = true;
    // The corner radius of 64 is half the side of 128, which makes the rounded square a full
    // circle for the ring to fit around.
    eui::Image& badge =
        Picture("Badge", &card, ShellLook::RoundedGradient(128, 128, 64, top, bottom),
                Color::White(), {0.5f, 1}, {0, 0}, {128, 128});
    Picture("Ring", &badge.Owner(), engine::Pictures::Ring(256, 14), Color::White(), kCentre,
            {0, 0}, {128, 128});
    Icon("Icon", &badge.Owner(), icon, 56, Color::White(), kCentre, {0, 0});
    return card;
}

// Builds only the look and the button; each caller attaches its own panel's close action to the
// button returned. The disc is made the raycast target, so the whole face can be tapped and not
// just the icon.
ScaleButton& CloseButton(SceneObject& card) {
    eui::Image& face = Picture("Close", &card, engine::Pictures::Circle(128), ShellLook::Row(),
                               {1, 1}, {-56, -56}, {68, 68});
    face.raycastTarget = true;
    Icon("Icon", &face.Owner(), 0xf00d, 30, ShellLook::Muted(), kCentre, {0, 0});
    return face.Owner().AddComponent<ScaleButton>();
}

// Anchored to the middle of the card's bottom edge, so `y` counts upwards from there and the same
// value suits cards of different heights (760 and 640 here).
eui::Button& WideButton(SceneObject& card, const std::string& name, const std::string& label,
                        Color color, float y) {
    eui::Button& b = eui::CreateButton(name, &card, label, {440, 104}, color);
    At(b.Owner(), {0.5f, 0}, {0, y}, {440, 104});
    // Both callers start with the button disabled, so this pale grey is what the player sees
    // first.
    b.colors.disabledColor = Color{0.78f, 0.78f, 0.84f, 1};
    return b;
}

// Builds the feedback form from the outside in: root with the panel component, stretched content,
// card, then the widgets. The panel is given its field and button here, and every event is
// forwarded to one of its methods, so no behaviour lives in this function.
ReviewPanel& BuildReviewPanel(SceneObject& parent) {
    auto& data = PanelRoot("ReviewPanel", parent);
    SceneObject& root = data.Owner();
    ReviewPanel& panel = root.AddComponent<ReviewPanel>();
    // The listeners capture this reference instead of the panel's address and check it on each
    // call, so an event that arrives after the panel is gone does nothing.
    engine::ObjectRef<ReviewPanel> ref(&panel);
    // Read once, while the panel is built, so the services must already hold the address by then.
    panel.supportAddress = VexServices::Current().SupportAddress;

    SceneObject& content = eui::CreateElement("Content", &root);
    eui::RectTransform::Of(content).Stretch();
    SceneObject& card =
        PromptCard(content, {620, 760}, 0xf0e0, ShellLook::Pink(), ShellLook::PinkDark());
    Label("Title", &card, "Help us do better", 44, ShellLook::Ink(), true, {0.5f, 1}, {0, -120},
          {580, 64});
    Label("Hint", &card, "What would make it more fun?", 30, ShellLook::Muted(), false, {0.5f, 1},
          {0, -176}, {540, 44});

    eui::InputField& field =
        eui::CreateInputField("ReviewField", &card, "Write your feedback here", true, {540, 250});
    At(field.Owner(), kCentre, {0, -20}, {540, 250});
    panel.reviewField = &field;
    // Two events are forwarded separately: this one for changes while the player types, the next
    // for the end of editing.
    field.onValueChanged.AddListener([ref](const std::string& text) {
        if (ReviewPanel* p = ref.Get()) p->OnInputChangeReview(text);
    });
    field.onEndEdit.AddListener([ref](const std::string& text) {
        if (ReviewPanel* p = ref.Get()) p->OnInputEndReview(text);
    });

    eui::Button& submit = WideButton(card, "SubmitButton", "Send", ShellLook::Violet(), 86);
    submit.interactable = false; // until something is written
    panel.submitButton = &submit;
    submit.onClick.AddListener([ref] {
        if (ReviewPanel* p = ref.Get()) p->OnButtonClickSubmit();
    });
    CloseButton(card).onClick.AddListener([ref] {
        if (ReviewPanel* p = ref.Get()) p->OnButtonClickClose();
    });

    // Comes last, when all the widgets are in place under the content. The panel then takes its
    // closed look, so building a prompt doesn't show it.
    data.Capture(content);
    data.ApplyClosedLook();
    return panel;
}

// Follows the same steps as the feedback form, which has to exist already: the panel keeps a link
// to it for low ratings.
RatePanel& BuildRatePanel(SceneObject& parent, ReviewPanel& review) {
    auto& data = PanelRoot("RatePanel", parent);
    SceneObject& root = data.Owner();
    RatePanel& panel = root.AddComponent<RatePanel>();
    engine::ObjectRef<RatePanel> ref(&panel);
    panel.reviewPanel = &review;
    panel.storeAddress = VexServices::Current().StoreAddress;
    // Both star pictures are made once and kept on the panel; the row below starts with the empty
    // one on all five stars.
    panel.filledStar = engine::Glyphs::Icon(0xf005, 128);
    panel.emptyStar = engine::Glyphs::Icon(0xf006, 128);

    SceneObject& content = eui::CreateElement("Content", &root);
    eui::RectTransform::Of(content).Stretch();
    SceneObject& card =
        PromptCard(content, {620, 640}, 0xf004, ShellLook::Gold(), ShellLook::GoldDark());
    Label("Title", &card, "Enjoying the games?", 44, ShellLook::Ink(), true, {0.5f, 1}, {0, -120},
          {580, 64});
    Label("Hint", &card, "Tap a star to rate your fun", 30, ShellLook::Muted(), false, {0.5f, 1},
          {0, -176}, {540, 44});

    SceneObject& row = eui::CreateElement("Stars", &card);
    At(row, kCentre, {0, -10}, {540, 110});
    for (int i = 0; i < 5; ++i) {
        // Offsets run from (0 - 2) * 100 = -200 to (4 - 2) * 100 = 200, which centres the third
        // star. At 92 wide the stars are 8 apart and span 492 of the row's 540.
        eui::Image& star = Picture("Star" + std::to_string(i + 1), &row, panel.emptyStar,
                                   ShellLook::Gold(), kCentre, {(i - 2) * 100.f, 0}, {92, 92});
        star.preserveAspect = true;
        star.raycastTarget = true;
        auto& button = star.Owner().AddComponent<eui::Button>();
        button.targetGraphic = &star;
        button.colors.pressedColor = Color{0.85f, 0.85f, 0.85f, 1};
        // The rating is captured by value as 1 to 5; a reference to `i` would dangle once the loop
        // has ended.
        button.onClick.AddListener([ref, index = i + 1] {
            if (RatePanel* p = ref.Get()) p->OnButtonClickStar(index);
        });
        // Stored from left to right and counted from 0, so the star for rating 3 is stars[2].
        panel.stars[i] = &star;
    }

    eui::Button& rateIt = WideButton(card, "RateItButton", "Rate", ShellLook::Violet(), 86);
    rateIt.interactable = false; // until a star is chosen
    panel.rateItButton = &rateIt;
    rateIt.onClick.AddListener([ref] {
        if (RatePanel* p = ref.Get()) p->OnButtonClickRateIt();
    });
    CloseButton(card).onClick.AddListener([ref] {
        if (RatePanel* p = ref.Get()) p->OnButtonClickClose();
    });

    data.Capture(content);
    data.ApplyClosedLook();
    return panel;
}

} // namespace

namespace ShellBuild {

// Creates the host alone, with no panels under it; its ratePanel is set only by BuildRatePrompt.
// The two steps are separate so the host can exist before the prompt is built.
Orra::Acclaim::Review& BuildReviewHost(SceneObject& parent) {
    SceneObject& root = eui::CreateElement("Review", &parent);
    eui::RectTransform::Of(root).Stretch();
    return root.AddComponent<Orra::Acclaim::Review>();
}

// Meant to run once per host: a second call would add another pair of panels under it and point
// ratePanel at the newer one.
RatePanel& BuildRatePrompt(Orra::Acclaim::Review& review) {
    SceneObject& root = review.Owner();
    // Each panel is awake as soon as it is built: the prompt may be opened in the same call.
    ReviewPanel* feedback = nullptr;
    // The builder runs inside this call and fills `feedback` through the captured reference, so
    // the pointer is set before the rating panel below dereferences it.
    engine::Instantiate(
        [&](SceneObject*) -> SceneObject& {
            feedback = &BuildReviewPanel(root);
            return feedback->Owner();
        },
        &root);
    // Built after the feedback form, so a low rating's form opens beneath the fading stars.
    RatePanel* rate = nullptr;
    engine::Instantiate(
        [&](SceneObject*) -> SceneObject& {
            rate = &BuildRatePanel(root, *feedback);
            return rate->Owner();
        },
        &root);
    // Linked only after both panels are built, so the host never points to a rating panel without
    // its feedback form.
    review.ratePanel = rate;
    return *rate;
}

// Does both steps in one go, for callers that need the prompt at once.
Orra::Acclaim::Review& BuildReview(SceneObject& parent) {
    Orra::Acclaim::Review& review = BuildReviewHost(parent);
    BuildRatePrompt(review);
    return review;
}

} // namespace ShellBuild
