/*
 * Sends link taps to the platform and turns a run of taps on the version line into closing this
 * panel and toggling the ad test panel.
 */
#include "shell/SettingsPanel.h"

#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "shell/UITestAds.h"

void SettingsPanel::OnButtonClickMandatoryLink(const std::string& link) {
    // The platform refuses anything but web, mail and store addresses.
    if (!engine::AppInfo::OpenURL(link))
        engine::EngineLog::Warning("settings: could not open '" + link + "'");
}

void SettingsPanel::OnVersionTapped() {
    // The first four taps end here; the fifth goes on.
    if (++versionTaps < kTapsForTestPanel) return;
    versionTaps = 0;
    Close();
    if (UITestAds* test = UITestAds::Instance()) test->Toggle();
}
