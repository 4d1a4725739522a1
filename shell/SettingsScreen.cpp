// Settings (links to the product's pages), the hidden ad test panel and the popup holder.
#include "engine/core/Transform.h"
#include "engine/platform/AppInfo.h"
#include "engine/render/Pictures.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIBuild.h"
#include "sdk/ads/VexAds.h"
#include "sdk/rater/VexAppRater.h"
#include "shell/PopupController.h"
#include "shell/SettingsPanel.h"
#include "shell/ShellBuild.h"
#include "shell/ShellLook.h"
#include "shell/UIManager.h"
#include "shell/UITestAds.h"
#include "ui/CustomButton.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using Orra::Lattice::Internal::UIPanelData;
using Orra::Lattice::UIElements::ScaleButton;
namespace eui = engine::ui;
using namespace ShellBuild;

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};

// The address is an owned string, unlike the label, because the store page's is joined together at
// run time.
struct Link {
    char32_t icon;
    Color tint;
    const char* label;
    std::string address;
};

// The product's pages; the store page follows the package identifier.
std::vector<Link> Links() {
    return {
        {0xf132, Color::RGBA8(88, 120, 255), "Privacy Policy", "https://minigames.example/privacy"},
        {0xf15c, Color::RGBA8(52, 180, 150), "Terms of Service", "https://minigames.example/terms"},
        {0xf0e0, Color::RGBA8(255, 140, 60), "Contact Us", "mailto:support@minigames.example"},
        {0xf005, ShellLook::GoldDark(), "Rate Us",
         "market://details?id=" + engine::AppInfo::Identifier()},
    };
}

// A full-width row button: icon on a tinted circle, label, and an arrow.
eui::Button& LinkRow(SceneObject& parent, const Link& link, float y) {
    eui::Image& row =
        Rounded(link.label, &parent, 26, ShellLook::Row(), kCentre, {0, y}, {520, 96});
    // Rounded leaves raycastTarget off, so without this the row would take no taps. The dot and
    // the icons keep it off and stay out of the way.
    row.raycastTarget = true;
    auto& button = row.Owner().AddComponent<eui::Button>();
    button.targetGraphic = &row;
    eui::Image& dot = Picture("IconBack", &row.Owner(), engine::Pictures::Circle(128), link.tint,
                              {0, 0.5f}, {52, 0}, {60, 60});
    Icon("Icon", &dot.Owner(), link.icon, 28, Color::White(), kCentre, {0, 0});
    // Along the 520-wide row the dot covers 22 to 82, the label 110 to 470, and the arrow is
    // centred at 480. A wider label box would run under the arrow.
    eui::Text& label = Label("Label", &row.Owner(), link.label, 34, ShellLook::Ink(), true,
                             {0, 0.5f}, {290, 0}, {360, 56});
    label.alignment = eui::TextAnchor::MiddleLeft;
    Icon("Arrow", &row.Owner(), 0xf054, 24, ShellLook::Muted(), {1, 0.5f}, {-40, 0});
    return button;
}

// A round button whose centre is pos away from the parent's top right corner, so both parts of pos
// are negative to stay inside. It does nothing until the caller adds an onClick listener.
ScaleButton& CloseButton(SceneObject& parent, Vec2 pos) {
    eui::Image& face = Picture("Close", &parent, engine::Pictures::Circle(128), ShellLook::Row(),
                               {1, 1}, pos, {68, 68});
    face.raycastTarget = true;
    Icon("Icon", &face.Owner(), 0xf00d, 30, ShellLook::Muted(), kCentre, {0, 0});
    return face.Owner().AddComponent<ScaleButton>();
}

} // namespace

namespace ShellBuild {

// Builds the whole panel and leaves it closed. Everything visible sits under Content, which is
// what gets captured at the end, while the SettingsPanel component sits on the root.
SettingsPanel& BuildSettingsPanel(SceneObject& parent) {
    auto& data = PanelRoot("SettingsPanel", parent);
    SceneObject& root = data.Owner();
    SettingsPanel& panel = root.AddComponent<SettingsPanel>();
    // The listeners below hold this reference instead of a plain pointer and look the panel up at
    // each call, so they do nothing when Get returns null.
    engine::ObjectRef<SettingsPanel> ref(&panel);

    SceneObject& content = eui::CreateElement("Content", &root);
    eui::RectTransform::Of(content).Stretch();
    // A tap beside the card closes the panel.
    eui::Image& dim = eui::CreateBackdrop("Backdrop", &content, Color{0.04f, 0.02f, 0.12f, 0.6f});
    auto& outside = dim.Owner().AddComponent<eui::Button>();
    outside.colors.pressedColor = Color::White();
    outside.onClick.AddListener([ref] {
        if (SettingsPanel* p = ref.Get()) p->Close();
    });

    const Vec2 size{600, 710};
    SceneObject& card = eui::CreateElement("Card", &content);
    At(card, kCentre, {0, 0}, size);
    ShadowFor(&card, kCentre, {0, 0}, size, 44, 0.5f);
    eui::Image& body = Rounded("Body", &card, 44, Color::White(), kCentre, {0, 0}, size);
    body.raycastTarget = true; // taps on the card do not close it

    eui::Image& badge =
        Picture("Badge", &card,
                ShellLook::RoundedGradient(84, 84, 26, ShellLook::Violet(), ShellLook::Night()),
                Color::White(), {0.5f, 1}, {-170, -80}, {84, 84});
    Icon("Cog", &badge.Owner(), 0xf013, 46, Color::White(), kCentre, {0, 0});
    eui::Text& title = Label("Title", &card, "Settings", 52, ShellLook::Ink(), true, {0.5f, 1},
                             {40, -80}, {300, 70});
    title.alignment = eui::TextAnchor::MiddleLeft;
    ScaleButton& close = CloseButton(card, {-62, -62});
    close.onClick.AddListener([ref] {
        if (SettingsPanel* p = ref.Get()) p->Close();
    });

    // Rows are 96 high and 118 apart, a gap of 22: centres at 150, 32, -86 and -204. The last ends
    // at -252 and the version line starts at -281, so a fifth row, centred at -322, would cover
    // that line.
    float y = 150;
    for (const Link& link : Links()) {
        eui::Button& row = LinkRow(card, link, y);
        // The address is copied into the listener because the list from Links is gone once the
        // loop ends.
        row.onClick.AddListener([ref, address = link.address] {
            if (SettingsPanel* p = ref.Get()) p->OnButtonClickMandatoryLink(address);
        });
        y -= 118;
    }
    // Testers reach the test panel by tapping the version line five times.
    eui::Text& version =
        Label("Version", &card,
              engine::AppInfo::ProductName() + "  ·  Version " + engine::AppInfo::Version(), 26,
              ShellLook::Muted(), false, {0.5f, 0}, {0, 54}, {540, 40});
    version.raycastTarget = true;
    auto& versionButton = version.Owner().AddComponent<eui::Button>();
    versionButton.targetGraphic = &version;
    versionButton.colors.pressedColor = Color::White();
    versionButton.onClick.AddListener([ref] {
        if (SettingsPanel* p = ref.Get()) p->OnVersionTapped();
    });
    // The count starts afresh at each opening. Otherwise three taps now and two after reopening
    // would add up to five.
    panel.OnStartedOpeningEvent.AddListener([ref] {
        if (SettingsPanel* p = ref.Get()) p->versionTaps = 0;
    });

    // Runs after the last element is in place and before the closed look is applied, so the layout
    // captured is the finished, open one.
    data.Capture(content);
    data.ApplyClosedLook();
    return panel;
}

void BuildTestAds(SceneObject& parent) {
    SceneObject& root = eui::CreateElement("UITestAds", &parent);
    eui::RectTransform::Of(root).Stretch();
    // The component sits on the root, which stays active; only the panel below it is switched off
    // at the end.
    root.AddComponent<UITestAds>();

    // Its first child: the test panel, hidden until Toggle.
    SceneObject& panel = eui::CreateElement("TestPanel", &root);
    const Vec2 size{560, 520};
    // Centred 400 above the parent's bottom edge, a height of 520 reaches from 140 to 660.
    At(panel, {0.5f, 0}, {0, 400}, size); // clear of the banner band
    ShadowFor(&panel, kCentre, {0, 0}, size, 36, 0.45f);
    eui::Image& body = Rounded("Body", &panel, 36, Color::White(), kCentre, {0, 0}, size);
    body.raycastTarget = true;
    Label("Title", &panel, "Test panel", 38, ShellLook::Ink(), true, {0.5f, 1}, {0, -44},
          {500, 56});
    struct Entry {
        const char* label;
        // A plain function pointer is enough because no action captures anything; a lambda that
        // did would not convert to it.
        void (*show)();
    };
    const Entry entries[] = {
        {"Interstitial", [] { VexAds::ShowInterstitial(nullptr, true); }},
        {"Rewarded video", [] { VexAds::ShowRewardedVideo([](bool) {}, "test"); }},
        {"Banner", [] { VexAds::ShowBanner(nullptr); }},
        // A tester wants to see the prompt even while its waiting time runs.
        {"Rating prompt", [] { UIManager::RequestReview(true); }},
        {"App rater", [] { VexAppRater::ForceShow(); }},
    };
    // Five buttons, 64 high and 80 apart, run from 130 down to -190 and end at -222, inside the
    // panel's edge at -260. A sixth would be centred at -270, past it.
    float y = 130;
    for (const Entry& e : entries) {
        eui::Button& b =
            eui::CreateButton(e.label, &panel, e.label, {460, 64}, ShellLook::Violet());
        At(b.Owner(), kCentre, {0, y}, {460, 64});
        if (auto* label = b.Owner().Find("Label")) {
            if (auto* t = label->GetComponent<eui::Text>()) t->fontSize = 30;
        }
        b.onClick.AddListener(e.show);
        y -= 80;
    }
    panel.SetActive(false);
}

PopupController& BuildPopup(SceneObject& parent) {
    SceneObject& root = eui::CreateElement("Popup", &parent);
    eui::RectTransform::Of(root).Stretch();
    auto& popup = root.AddComponent<PopupController>();
    eui::Image& fade = eui::CreateBackdrop("Fade", &root, Color{0, 0, 0, 0});
    // Starts fully transparent, with its own taps off until something turns them on.
    fade.raycastTarget = false;
    auto& tap = fade.Owner().AddComponent<eui::Button>();
    tap.colors.pressedColor = Color::White();
    engine::ObjectRef<PopupController> ref(&popup);
    tap.onClick.AddListener([ref] {
        if (PopupController* p = ref.Get()) p->onFadeClicked();
    });
    // A child of the fade, so switching the fade off hides whatever is in the holder too.
    SceneObject& holder = eui::CreateElement("Holder", &fade.Owner());
    At(holder, kCentre, {0, 0}, {720, 1280});
    popup.fade = &fade;
    popup.holder = &holder;
    fade.Owner().SetActive(false);
    return popup;
}

} // namespace ShellBuild
