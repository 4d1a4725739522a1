/*
 * Builds the consent screens and the support banner under one canvas and wires them to the host.
 * Each builder gets a closed card from MakeCard, fills it at hand-set distances from the card's
 * top, stores in the host the screen and the controls it needs later, and ends with Finish.
 * Presses reach the host through object references that are checked at press time. Texts are read
 * from host.texts while building, so they have to be loaded first.
 */
#include "sdk/consent/screens/GDPRScreensBuild.h"

#include <string>

#include "engine/render/Glyphs.h"
#include "engine/render/Pictures.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIBuild.h"
#include "sdk/consent/screens/UIAccessModify.h"
#include "sdk/consent/screens/UIBriskGDPR.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using Orra::Lattice::Internal::UIPanelData;
namespace eui = engine::ui;

namespace {

// The cards fit the shortest reference height (960 units on a 3:4 tablet).
constexpr float kCardWidth = 640;
// Leaves a margin of 40 units on each side of the card: (640 - 560) / 2.
constexpr float kInner = 560;
constexpr Color kSecondary = Color::RGBA8(232, 238, 250);

// Handles to one card while it is being built. It holds references only, so it must not outlive
// the scene objects or the host's texts.
struct Card {
    GDPRScreen& screen;
    UIPanelData& data;
    SceneObject& content;
    SceneObject& body;
    const GDPRTexts& texts;
};

// An element placed by its top edge, `top` units below the card's top, centred across.
void Place(SceneObject& o, float top, Vec2 size) {
    // Anchor and pivot both sit at the top centre and y grows upward, so a top of 310 becomes y =
    // -310 and the element extends down from there.
    auto& rt = eui::RectTransform::Of(o);
    rt.SetAnchors({0.5f, 1}, {0.5f, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetAnchoredPosition({0, -top});
    rt.SetSizeDelta(size);
}

// The root carries the components that open and close the screen; everything visible goes under
// Content, which is what Finish captures. Height is the card's own, so a builder that adds a row
// has to raise it and stay within the 960 units.
Card MakeCard(SceneObject& canvas, const GDPRTexts& texts, const std::string& name, float height,
              bool modal = true) {
    SceneObject& root = eui::CreateElement(name, &canvas);
    eui::RectTransform::Of(root).Stretch();
    root.AddComponent<eui::CanvasGroup>();
    auto& data = root.AddComponent<UIPanelData>();
    // Starts as closed, to agree with the closed look that Finish applies.
    data.panelClosed = true;
    GDPRScreen& screen = root.AddComponent<GDPRScreen>();
    SceneObject& content = eui::CreateElement("Content", &root);
    eui::RectTransform::Of(content).Stretch();
    // Made before the card so that the card is drawn over it.
    if (modal) eui::CreateBackdrop("Backdrop", &content, Color{0.03f, 0.04f, 0.1f, 0.7f});
    eui::Image& body = eui::CreatePanel("Card", &content, {kCardWidth, height});
    // The card itself takes presses, so one that lands between its controls does not fall through
    // to what lies behind. This matters most for the banner, which has no backdrop.
    body.raycastTarget = true;
    return {screen, data, content, body.Owner(), texts};
}

// Has to come after the last element is added, because the capture is taken from the content as it
// stands now.
void Finish(Card& c) {
    c.data.Capture(c.content);
    c.data.ApplyClosedLook();
}

eui::Text& Label(Card& c, const std::string& name, const std::string& text, float top, Vec2 size,
                 int fontSize, Color color = eui::UIColors::Ink(), bool bold = false) {
    eui::Text& t = eui::CreateText(name, &c.body, text, fontSize, color);
    t.bold = bold;
    // Long translations shrink to three fifths of the size before they are cut off. The division
    // is in whole numbers: 44 may shrink to 26, and 24 to 14.
    t.resizeTextForBestFit = true;
    t.resizeTextMaxSize = fontSize;
    t.resizeTextMinSize = fontSize * 3 / 5;
    t.verticalOverflow = eui::VerticalWrapMode::Truncate;
    Place(t.Owner(), top, size);
    return t;
}

eui::Text& Title(Card& c, const std::string& member, float top = 44) {
    return Label(c, "Title", c.texts.Get(member), top, {kInner, 70}, 44, eui::UIColors::Ink(),
                 true);
}

// The member name serves both as the key of the text and as the element's name in the scene.
eui::Text& Body(Card& c, const std::string& member, float top, float height, int size = 28) {
    return Label(c, member, c.texts.Get(member), top, {kInner, height}, size,
                 Color::RGBA8(78, 86, 104));
}

eui::Button& MainButton(Card& c, const std::string& member, float top, float width = kInner) {
    eui::Button& b = eui::CreateButton(member, &c.body, c.texts.Get(member), {width, 96});
    Place(b.Owner(), top, {width, 96});
    return b;
}

// A quieter button for the way back or aside.
eui::Button& SideButton(Card& c, const std::string& member, float top, float width = kInner) {
    eui::Button& b =
        eui::CreateButton(member, &c.body, c.texts.Get(member), {width, 80}, kSecondary);
    Place(b.Owner(), top, {width, 80});
    // The label is a child made by CreateButton and is found by name. If it is not there, the
    // button keeps its default text style.
    if (SceneObject* l = b.Owner().Find("Label"))
        if (auto* t = l->GetComponent<eui::Text>()) {
            t->color = eui::UIColors::Accent();
            t->fontSize = 30;
            t->resizeTextForBestFit = true;
            t->resizeTextMaxSize = 30;
            t->resizeTextMinSize = 20;
        }
    return b;
}

// Created switched off, so a new screen shows nothing as agreed until something turns the toggle
// on.
eui::Toggle& Row(Card& c, const std::string& name, const std::string& label, float top) {
    eui::Toggle& t = eui::CreateToggle(name, &c.body, label, false, {kInner, 84});
    Place(t.Owner(), top, {kInner, 84});
    if (SceneObject* l = t.Owner().Find("Label"))
        if (auto* text = l->GetComponent<eui::Text>()) {
            text->fontSize = 30;
            text->resizeTextForBestFit = true;
            text->resizeTextMaxSize = 30;
            text->resizeTextMinSize = 20;
        }
    return t;
}

// Keeps an object reference instead of the host itself, so a press after the host is gone does
// nothing.
template <class F> void OnClick(eui::Button& b, UIBriskGDPR& host, F f) {
    engine::ObjectRef<UIBriskGDPR> ref(&host);
    b.onClick.AddListener([ref, f] {
        if (UIBriskGDPR* h = ref.Get()) f(*h);
    });
}

void LinkButton(Card& c, const std::string& member, const std::string& urlMember, float top) {
    eui::Button& b = SideButton(c, member, top);
    // The address is read once, now, and kept in the listener; changing the texts later does not
    // change where the button leads.
    b.onClick.AddListener([url = c.texts.Get(urlMember)] { UIBriskGDPR::OpenLink(url); });
}

void BuildInitial(UIBriskGDPR& host, SceneObject& canvas) {
    Card c = MakeCard(canvas, host.texts, "InitialScreen", 925);
    Title(c, "initialTextTitle");
    Body(c, "initialTextDesc", 120, 185);
    // These pointers are also what GDPRBot reads to find its next tap, so each must point at the
    // toggle the player sees.
    host.privacyToggle = &Row(c, "PrivacyToggle", host.texts.Get("initialTextPrivacyPolicy"), 310);
    host.adsToggle = &Row(c, "AdsToggle", host.texts.Get("initialTextAdsConsent"), 410);
    // The row behind ageToggle shows the initialTextAnalytics text, whatever the field's name
    // suggests.
    host.ageToggle = &Row(c, "AgeToggle", host.texts.Get("initialTextAnalytics"), 510);
    Body(c, "initialTextInformation", 610, 70, 24);
    host.initialAccept = &MainButton(c, "initialTextAcceptButton", 695);
    OnClick(*host.initialAccept, host, [](UIBriskGDPR& h) { h.OnInitialAccept(); });
    // Ends at 805 + 80 = 885, leaving 40 units below it on the 925 card.
    OnClick(SideButton(c, "initialTextTellMore", 805), host,
            [](UIBriskGDPR& h) { h.OnInitialTellMore(); });
    host.initialScreen = &c.screen;
    Finish(c);
}

void BuildWarning(UIBriskGDPR& host, SceneObject& canvas) {
    Card c = MakeCard(canvas, host.texts, "WarningScreen", 730);
    Title(c, "warningTitle");
    Body(c, "warningDesc", 130, 240);
    host.warningAdsToggle = &Row(c, "AdsToggle", host.texts.Get("initialTextAdsConsent"), 390);
    OnClick(MainButton(c, "warningAcceptButton", 495), host,
            [](UIBriskGDPR& h) { h.OnWarningAccept(); });
    // The key says "Confirm", but this quieter button runs the cancel handler; the main button
    // above is the one that accepts.
    OnClick(SideButton(c, "warningConfirm", 605), host,
            [](UIBriskGDPR& h) { h.OnWarningCancel(); });
    host.warningScreen = &c.screen;
    Finish(c);
}

void BuildLast(UIBriskGDPR& host, SceneObject& canvas) {
    Card c = MakeCard(canvas, host.texts, "LastScreen", 630);
    Title(c, "warningResultTitle");
    Body(c, "warningResultDesc", 130, 240);
    OnClick(MainButton(c, "warningResultAcceptButton", 395), host,
            [](UIBriskGDPR& h) { h.OnLastAccept(); });
    // As on the warning card, the "Confirm" text belongs to the button that cancels.
    OnClick(SideButton(c, "warningResultConfirm", 505), host,
            [](UIBriskGDPR& h) { h.OnLastCancel(); });
    host.lastScreen = &c.screen;
    Finish(c);
}

// Called once for each value of adsOn. The flag picks the description and the host members to
// fill; it does not switch the toggles on, and both versions share their rows, buttons and
// handlers.
void BuildSettings(UIBriskGDPR& host, SceneObject& canvas, bool adsOn) {
    Card c = MakeCard(canvas, host.texts, adsOn ? "SettingsOnScreen" : "SettingsOffScreen", 900);
    Title(c, "privacyTitle");
    if (adsOn) {
        Body(c, "privacyDesc", 125, 80);
        Body(c, "privacyDesc2", 205, 70, 24);
    } else {
        // One taller text fills the space of the two above: both layouts end at 275, just before
        // the first row at 285.
        Body(c, "privacyDescOff", 125, 150);
    }
    eui::Toggle& ads = Row(c, "AdsToggle", host.texts.Get("privacyRow1"), 285);
    eui::Toggle& analytics = Row(c, "AnalyticsToggle", host.texts.Get("privacyRow2"), 375);
    if (adsOn) {
        host.settingsOnAds = &ads;
        host.settingsOnAnalytics = &analytics;
        host.settingsOnScreen = &c.screen;
    } else {
        host.settingsOffAds = &ads;
        host.settingsOffAnalytics = &analytics;
        host.settingsOffScreen = &c.screen;
    }
    LinkButton(c, "privacyDescButton", "privacyLinkToPartners", 475);
    OnClick(SideButton(c, "accessModifyData", 565), host,
            [](UIBriskGDPR& h) { h.ActivateAccessModifyScreen(); });
    OnClick(SideButton(c, "deleteMyData", 655), host,
            [](UIBriskGDPR& h) { h.ActivateDeleteScreen(); });
    OnClick(MainButton(c, "privacyButtonFirstPhase", 765), host,
            [](UIBriskGDPR& h) { h.OnSettingsSave(); });
    Finish(c);
}

// The card only informs: its single button leads back to the settings and sends nothing.
void BuildDelete(UIBriskGDPR& host, SceneObject& canvas) {
    Card c = MakeCard(canvas, host.texts, "DeleteScreen", 635);
    Title(c, "deleteTitle");
    Body(c, "deleteDesc", 130, 340);
    OnClick(MainButton(c, "amBackBtn", 495), host,
            [](UIBriskGDPR& h) { h.ActivateSettingsPanel(); });
    host.deleteScreen = &c.screen;
    Finish(c);
}

// Places a label with its input below it and takes 36 + height units in all. With top 262 and
// height 76 the input ends at 374, and the next label can start at 382.
eui::InputField& Field(Card& c, const std::string& labelMember, float top, float height,
                       bool multiLine) {
    Label(c, labelMember, c.texts.Get(labelMember), top, {kInner, 34}, 24, eui::UIColors::Muted())
        .alignment = eui::TextAnchor::MiddleLeft;
    eui::InputField& f =
        eui::CreateInputField(labelMember + "Field", &c.body, "", multiLine, {kInner, height});
    Place(f.Owner(), top + 36, {kInner, height});
    return f;
}

void BuildAccessModify(UIBriskGDPR& host, SceneObject& canvas) {
    Card c = MakeCard(canvas, host.texts, "AccessModifyScreen", 920);
    Title(c, "amTitle", 36);
    Body(c, "amDesc", 110, 64, 24);
    // The form lives on the card's body, and the fields made below are handed to it one by one.
    auto& form = c.body.AddComponent<UIAccessModify>();
    Label(c, "amIdfaLabel", c.texts.Get("amIdfaLabel"), 180, {kInner, 34}, 24,
          eui::UIColors::Muted())
        .alignment = eui::TextAnchor::MiddleLeft;
    // The dash stands in until the identifier is written through idfaText.
    eui::Text& idfa = Label(c, "Idfa", "-", 214, {kInner, 40}, 26);
    idfa.alignment = eui::TextAnchor::MiddleLeft;
    form.idfaText = &idfa;
    form.nameField = &Field(c, "amNameLabel", 262, 76, false);
    form.emailField = &Field(c, "amEmailLabel", 382, 76, false);
    form.messageField = &Field(c, "amMessageLabel", 502, 150, true);
    // The limits come from the form's own constants, so the inputs and the form share one set of
    // numbers.
    form.nameField->characterLimit = UIAccessModify::kMaxNameLength;
    form.emailField->characterLimit = UIAccessModify::kMaxEmailLength;
    form.messageField->characterLimit = UIAccessModify::kMaxMessageLength;
    // Starts empty and sits between the message input, which ends at 688, and the buttons, which
    // start at 736.
    eui::Text& status = Label(c, "Status", "", 694, {kInner, 34}, 24, eui::UIColors::Muted());
    form.status = &status;
    host.accessModify = &form;
    engine::ObjectRef<UIAccessModify> formRef(&form);
    eui::Button& send = MainButton(c, "amSaveBtn", 736, 270);
    // Place centred the button, so it is moved sideways here. At 270 wide and 145 off centre it
    // covers 10 to 280, and its neighbour -280 to -10, which together span kInner with a gap of
    // 20.
    eui::RectTransform::Of(send.Owner()).SetAnchoredPosition({145, -736});
    // OnClick only serves the host, so the form gets a checked reference of its own.
    send.onClick.AddListener([formRef] {
        if (UIAccessModify* f = formRef.Get()) f->Submit();
    });
    eui::Button& back = SideButton(c, "amBackBtn", 744, 270);
    // Starts 8 lower than the send button because it is 16 shorter, so both have their middle 784
    // below the card's top.
    eui::RectTransform::Of(back.Owner()).SetAnchoredPosition({-145, -744});
    OnClick(back, host, [](UIBriskGDPR& h) { h.ActivateSettingsPanel(); });
    host.accessModifyScreen = &c.screen;
    Finish(c);
}

// An icon picture from the icon font, `size` units tall.
eui::Image& Icon(SceneObject& parent, const std::string& name, char32_t codepoint, float size,
                 Color color) {
    engine::Sprite sprite = engine::Glyphs::Icon(codepoint, 96);
    // Keeps the glyph's proportions: 48 by 96 pixels at size 38 gives a width of 19. A picture
    // without height counts as square, which avoids dividing by zero.
    const float aspect =
        sprite.region.height > 0 ? float(sprite.region.width) / sprite.region.height : 1;
    eui::Image& img = eui::CreateImage(name, &parent, color);
    img.sprite = sprite;
    img.preserveAspect = true;
    eui::RectTransform::Of(img.Owner()).SetSizeDelta({size * aspect, size});
    return img;
}

void BuildSupportBanner(UIBriskGDPR& host, SceneObject& canvas) {
    // Not modal: the game stays playable under it.
    Card c = MakeCard(canvas, host.texts, "SupportBanner", 210, false);
    // Moves the card from its place as a panel to 150 units below the top of the screen. Its
    // children are placed relative to the card and move with it.
    auto& rt = eui::RectTransform::Of(c.body);
    rt.SetAnchors({0.5f, 1}, {0.5f, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetAnchoredPosition({0, -150});
    eui::Image& badge = eui::CreateImage("Badge", &c.body, eui::UIColors::Accent());
    badge.sprite = engine::Pictures::Circle(128);
    auto& brt = eui::RectTransform::Of(badge.Owner());
    brt.SetAnchors({0, 1}, {0, 1});
    brt.SetPivot({0, 1});
    brt.SetAnchoredPosition({28, -28});
    brt.SetSizeDelta({72, 72});
    Icon(badge.Owner(), "Shield", 0xf132, 38, Color::White());
    eui::Text& desc = Label(c, "bannerDesc", c.texts.Get("bannerDesc"), 24, {410, 84}, 26,
                            Color::RGBA8(78, 86, 104));
    desc.alignment = eui::TextAnchor::MiddleLeft;
    // Shifted to fit between the two circles: on the 640 card the text covers 127 to 537, the
    // badge ends at 100 and the close button starts at 558.
    eui::RectTransform::Of(desc.Owner()).SetAnchoredPosition({12, -22});
    eui::Button& privacy =
        eui::CreateButton("privacyTitle", &c.body, c.texts.Get("privacyTitle"), {400, 76});
    Place(privacy.Owner(), 116, {400, 76});
    if (SceneObject* l = privacy.Owner().Find("Label"))
        if (auto* t = l->GetComponent<eui::Text>()) {
            t->fontSize = 30;
            t->resizeTextForBestFit = true;
            t->resizeTextMaxSize = 30;
            t->resizeTextMinSize = 20;
        }
    OnClick(privacy, host, [](UIBriskGDPR& h) { h.OnSupportPrivacy(); });
    eui::Image& closeFace = eui::CreateImage("Close", &c.body, kSecondary);
    closeFace.sprite = engine::Pictures::Circle(128);
    // The circle is a plain image with a button added by hand below, so it has to be able to take
    // presses itself.
    closeFace.raycastTarget = true;
    auto& crt = eui::RectTransform::Of(closeFace.Owner());
    crt.SetAnchors({1, 1}, {1, 1});
    crt.SetPivot({1, 1});
    crt.SetAnchoredPosition({-22, -22});
    crt.SetSizeDelta({60, 60});
    Icon(closeFace.Owner(), "Cross", 0xf00d, 28, eui::UIColors::Muted());
    auto& close = closeFace.Owner().AddComponent<eui::Button>();
    close.targetGraphic = &closeFace;
    OnClick(close, host, [](UIBriskGDPR& h) { h.OnSupportClose(); });
    host.supportBanner = &c.screen;
    Finish(c);
}

} // namespace

// Fills the host's screen and control pointers, so nothing may use them before this returns. The
// banner is built first, which puts it beneath the screens that follow when they are open
// together.
void BuildGDPRScreens(UIBriskGDPR& host, SceneObject& canvas) {
    BuildSupportBanner(host, canvas);
    BuildInitial(host, canvas);
    BuildWarning(host, canvas);
    BuildLast(host, canvas);
    BuildSettings(host, canvas, false);
    BuildSettings(host, canvas, true);
    BuildDelete(host, canvas);
    BuildAccessModify(host, canvas);
}
