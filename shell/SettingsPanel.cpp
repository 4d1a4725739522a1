#include "shell/SettingsPanel.h"

#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"

void SettingsPanel::OnButtonClickMandatoryLink(const std::string& link) {
    // The platform refuses anything but web, mail and store addresses.
    if (!engine::AppInfo::OpenURL(link))
        engine::EngineLog::Warning("settings: could not open '" + link + "'");
}
