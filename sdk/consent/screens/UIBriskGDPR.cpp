/*
 * Moves the player between the consent screens and passes the final choice to VexGDPR. An accepted
 * or saved choice with ads goes straight to GiveConsent, while one without ads passes through the
 * warning and last screens first, carried in _ads and _analytics until OnLastAccept hands it over.
 * Show keeps one screen open at a time, with the support banner handled apart from the others. The
 * screens are built from a snapshot of the stored texts, so the entry points call RefreshTexts
 * before they touch any toggle.
 */
#include "sdk/consent/screens/UIBriskGDPR.h"

#include "engine/platform/AppInfo.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIBuild.h"
#include "sdk/bootstrap/VexBehaviour.h"
#include "sdk/bootstrap/VexLog.h"
#include "sdk/consent/VexGDPR.h"
#include "sdk/consent/VexGDPRUtils.h"
#include "sdk/consent/screens/GDPRBot.h"
#include "sdk/consent/screens/GDPRScreensBuild.h"
#include "sdk/consent/screens/UIAccessModify.h"

namespace {

void CloseScreen(const engine::ObjectRef<GDPRScreen>& screen) {
    if (GDPRScreen* s = screen.Get()) s->Close();
}

// Sets the state without telling the toggle's listeners, so preparing a screen does not look like
// a tap by the player.
void SetToggle(const engine::ObjectRef<engine::ui::Toggle>& toggle, bool on) {
    if (engine::ui::Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(on);
}

// A missing toggle reads as off, so consent is never inferred from a control that is not there.
bool IsOn(const engine::ObjectRef<engine::ui::Toggle>& toggle) {
    const engine::ui::Toggle* t = toggle.Get();
    return t && t->IsOn();
}

} // namespace

UIBriskGDPR& UIBriskGDPR::Create(bool bots) {
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas("UIBriskGDPR", kCanvasOrder);
    UIBriskGDPR& host = canvas.Owner().AddComponent<UIBriskGDPR>();
    host.Build();
    // The bot is added after Build, when the screens it works on exist.
    if (bots) canvas.Owner().AddComponent<GDPRBot>();
    return host;
}

void UIBriskGDPR::Awake() {
    UIBriskGDPR* current = Instance();
    if (current && current != this) {
        VexLog::Warn(kTag, "UIBriskGDPR is already initialized! Please avoid creating multiple "
                           "instance of BriskBehaviour. This object will be destroyed: " +
                               Owner().Name());
    }
    // A second host stops here, before it subscribes; otherwise one event from the consent flow
    // would open screens on both hosts.
    if (!ClaimInstance(*this)) return;
    _claimed = true;
    engine::ObjectRef<UIBriskGDPR> self(this);
    _initialWanted = VexGDPR::InitialScreenWanted().Add([self] {
        if (UIBriskGDPR* h = self.Get()) h->ShowInitialScreen();
    });
    _bannerWanted = VexGDPR::SupportBannerWanted().Add([self] {
        if (UIBriskGDPR* h = self.Get()) h->ShowSupportBanner();
    });
    // This is a single slot and not a listener list: the last function assigned is the one that
    // runs.
    VexBehaviour::GDPRSettingsOpener() = [self] {
        if (UIBriskGDPR* h = self.Get()) h->ActivateSettingsPanel();
    };
}

void UIBriskGDPR::Start() {}

void UIBriskGDPR::OnDestroy() {
    _initialWanted.Reset();
    _bannerWanted.Reset();
    // Only the host that filled the slot may empty it. Without _claimed, destroying a rejected
    // duplicate would cut the settings off from the working host.
    if (_claimed) VexBehaviour::GDPRSettingsOpener() = nullptr;
}

// Replaces all screens at once by destroying the old "Screens" element and building a new one.
// Toggle states and open screens do not survive this. The raw record is kept in _textSource so
// that RefreshTexts can detect a change by comparing strings, without parsing.
void UIBriskGDPR::Build() {
    if (engine::SceneObject* old = _screens.Get()) old->Destroy();
    _textSource = engine::PlayerPrefs::GetString(VexGDPRUtils::kGdprTextKey);
    texts = GDPRTexts::Load();
    engine::SceneObject& root = engine::ui::CreateElement("Screens", &Owner());
    engine::ui::RectTransform::Of(root).Stretch();
    _screens = &root;
    BuildGDPRScreens(*this, root);
}

void UIBriskGDPR::RefreshTexts() {
    if (engine::PlayerPrefs::GetString(VexGDPRUtils::kGdprTextKey) != _textSource) Build();
}

// Closes everything before opening the target; a null screen just leaves all of them closed.
void UIBriskGDPR::Show(GDPRScreen* screen) {
    CloseAllScreens();
    if (screen) screen->Open();
}

void UIBriskGDPR::CloseAllScreens() {
    // The support banner is not in this list, so it stays up while screens change, until
    // HideSupportBanner is called.
    for (auto* s : {&initialScreen, &warningScreen, &lastScreen, &settingsOffScreen,
                    &settingsOnScreen, &deleteScreen, &accessModifyScreen})
        CloseScreen(*s);
}

void UIBriskGDPR::ShowInitialScreen() {
    // Must come first: a rebuild makes new toggles, and states set before it would be lost with
    // the old ones.
    RefreshTexts();
    // Nothing is ticked for the player.
    SetToggle(privacyToggle, false);
    SetToggle(adsToggle, false);
    SetToggle(ageToggle, false);
    Show(initialScreen.Get());
}

// Keeps the choice for the later steps without storing it as consent. If the player leaves this
// screen through cancel, nothing has reached GiveConsent.
void UIBriskGDPR::ActivateWarningScreen(bool adsConsent, bool analyticsConsent) {
    _ads = adsConsent;
    _analytics = analyticsConsent;
    SetToggle(warningAdsToggle, adsConsent);
    Show(warningScreen.Get());
}

void UIBriskGDPR::ActivateLastScreen(bool adsConsent, bool analyticsConsent) {
    _ads = adsConsent;
    _analytics = analyticsConsent;
    Show(lastScreen.Get());
}

// Shows the stored consent and not the pending choice in _ads and _analytics. With ads refused and
// analytics allowed, for example, the off variant opens with its analytics switch on.
void UIBriskGDPR::ActivateSettingsPanel() {
    RefreshTexts();
    const bool ads = VexGDPRUtils::HasAdsConsent();
    const bool analytics = VexGDPRUtils::HasAnalyticsConsent();
    if (ads) {
        SetToggle(settingsOnAds, true);
        SetToggle(settingsOnAnalytics, analytics);
        Show(settingsOnScreen.Get());
    } else {
        SetToggle(settingsOffAds, false);
        SetToggle(settingsOffAnalytics, analytics);
        Show(settingsOffScreen.Get());
    }
}

void UIBriskGDPR::ActivateDeleteScreen() {
    Show(deleteScreen.Get());
}

void UIBriskGDPR::ActivateAccessModifyScreen() {
    // Refresh leaves the input fields alone, so text typed earlier is still there when the form
    // opens again.
    if (UIAccessModify* form = accessModify.Get()) form->Refresh();
    Show(accessModifyScreen.Get());
}

void UIBriskGDPR::ShowSupportBanner() {
    RefreshTexts();
    if (GDPRScreen* banner = supportBanner.Get()) banner->Open();
}

void UIBriskGDPR::HideSupportBanner() {
    CloseScreen(supportBanner);
}

void UIBriskGDPR::OnInitialAccept() {
    if (IsOn(adsToggle)) {
        CloseAllScreens();
        VexGDPR::GiveConsent(true, true);
        return;
    }
    VexLog::D(kTag, "Activating warning screen");
    ActivateWarningScreen(false, IsOn(ageToggle));
}

void UIBriskGDPR::OnInitialTellMore() {
    ActivateSettingsPanel();
}

void UIBriskGDPR::OnWarningAccept() {
    if (IsOn(warningAdsToggle)) {
        CloseAllScreens();
        VexGDPR::GiveConsent(true, true);
        return;
    }
    // The analytics choice stays the player's own (the age tick or the settings switch).
    ActivateLastScreen(false, _analytics);
}

void UIBriskGDPR::OnWarningCancel() {
    ActivateSettingsPanel();
}

// Ends the path of a refusal. With only the age box ticked on the first screen, the calls are
// ActivateWarningScreen(false, true), ActivateLastScreen(false, true) and here GiveConsent(false,
// true).
void UIBriskGDPR::OnLastAccept() {
    CloseAllScreens();
    VexGDPR::GiveConsent(_ads, _analytics);
    ShowSupportBanner();
}

void UIBriskGDPR::OnLastCancel() {
    ActivateSettingsPanel();
}

void UIBriskGDPR::OnSettingsSave() {
    // Both variants exist side by side, each with its own pair of toggles, so the open one decides
    // which pair is read. This has to be settled before any screen is closed.
    const bool onVariant = settingsOnScreen.Get() && settingsOnScreen->IsOpen();
    const bool ads = IsOn(onVariant ? settingsOnAds : settingsOffAds);
    const bool analytics = IsOn(onVariant ? settingsOnAnalytics : settingsOffAnalytics);
    if (ads) {
        CloseAllScreens();
        // The banner goes only when both switches are on; with analytics off it is left as it was.
        if (analytics) HideSupportBanner();
        VexGDPR::GiveConsent(true, analytics);
        return;
    }
    ActivateWarningScreen(ads, analytics);
}

void UIBriskGDPR::OnSupportPrivacy() {
    HideSupportBanner();
    // Goes through the SDK's start-up object when there is one, and opens the panel directly
    // otherwise.
    if (VexBehaviour* behaviour = VexBehaviour::Instance())
        behaviour->ShowGDPRSettings();
    else
        ActivateSettingsPanel();
}

void UIBriskGDPR::OnSupportClose() {
    HideSupportBanner();
}

bool UIBriskGDPR::OpenLink(std::string_view url) {
    // rfind with position 0 can match only at the start, so this is a prefix test. It is
    // case-sensitive, and other schemes such as mailto are refused.
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web) {
        VexLog::D(kTag, "Not a web link, not opened: " + std::string(url));
        return false;
    }
    return engine::AppInfo::OpenURL(url);
}
