#pragma once
// The consent screens' host, kept for the run on a canvas of its own above everything else
// (the ads' full-screen canvas included): the initial screen, the warning and the did-not-share
// screens, the privacy settings (one variant for a stored refusal of ads, one for consent), the
// delete and access/modify screens, and the support banner. It listens to the consent flow for
// the initial screen and the support banner and opens the settings for the SDK.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Listeners.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Singleton.h"
#include "sdk/consent/screens/GDPRTexts.h"
#include "ui/UIPanel.h"

namespace engine::ui {
class Button;
class Text;
class Toggle;
} // namespace engine::ui
class UIAccessModify;

// A consent screen: a panel that fades in and out with no behaviour of its own.
class GDPRScreen : public Orra::Lattice::UIPanel {
  protected:
    void OnSceneLoad() override {}
    void OnStartedOpening() override {}
    void OnCompletedOpening() override {}
    void OnStartedClosing() override {}
    void OnCompletedClosing() override {}
};

class UIBriskGDPR : public engine::Behaviour, public engine::Singleton<UIBriskGDPR> {
  public:
    static constexpr const char* kTag = "UIBriskGDPR";
    static constexpr int kCanvasOrder = 2000;

    // Builds the canvas, the screens and the host (with its bot when `bots`).
    static UIBriskGDPR& Create(bool bots = false);

    // Screens, each as it stands in the host.
    engine::ObjectRef<GDPRScreen> initialScreen, warningScreen, lastScreen, settingsOffScreen,
        settingsOnScreen, deleteScreen, accessModifyScreen, supportBanner;
    // The initial screen's toggles (privacy, advertising, age) and button.
    engine::ObjectRef<engine::ui::Toggle> privacyToggle, adsToggle, ageToggle;
    engine::ObjectRef<engine::ui::Button> initialAccept;
    // The warning screen's advertising toggle; each settings variant's two toggles.
    engine::ObjectRef<engine::ui::Toggle> warningAdsToggle;
    engine::ObjectRef<engine::ui::Toggle> settingsOffAds, settingsOffAnalytics, settingsOnAds,
        settingsOnAnalytics;
    engine::ObjectRef<UIAccessModify> accessModify;
    // The texts the screens were built with.
    GDPRTexts texts;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowInitialScreen();
    void ActivateWarningScreen(bool adsConsent, bool analyticsConsent);
    void ActivateLastScreen(bool adsConsent, bool analyticsConsent);
    // Hides every screen and opens the settings variant that matches the stored ads consent.
    void ActivateSettingsPanel();
    void ActivateDeleteScreen();
    void ActivateAccessModifyScreen();
    void ShowSupportBanner();
    void HideSupportBanner();
    void CloseAllScreens();

    // What the screens' buttons do.
    void OnInitialAccept();
    void OnInitialTellMore();
    void OnWarningAccept();
    void OnWarningCancel();
    void OnLastAccept();
    void OnLastCancel();
    void OnSettingsSave();
    void OnSupportPrivacy();
    void OnSupportClose();

    // The choice carried from screen to screen.
    bool PendingAds() const { return _ads; }
    bool PendingAnalytics() const { return _analytics; }

    // Opens an address from the texts in the browser; only web links are opened.
    static bool OpenLink(std::string_view url);

  private:
    void Show(GDPRScreen* screen);
    // Builds the screens again when the stored texts changed since they were built.
    void RefreshTexts();
    void Build();
    bool _ads = false, _analytics = false;
    bool _claimed = false;
    std::string _textSource;
    engine::ObjectRef<engine::SceneObject> _screens;
    engine::Subscription _initialWanted, _bannerWanted;
};
