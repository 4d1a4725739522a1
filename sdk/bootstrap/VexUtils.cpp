/*
 * Keeps the launch counter in the preferences.
 */
#include "sdk/bootstrap/VexUtils.h"

#include "engine/platform/PlayerPrefs.h"

int32_t VexUtils::GetAppLaunchCount() {
    return engine::PlayerPrefs::GetInt(kAppLaunchCountKey, 0);
}

void VexUtils::SetAppLaunchCount(int32_t count) {
    engine::PlayerPrefs::SetInt(kAppLaunchCountKey, count);
    engine::PlayerPrefs::Save();
}

bool VexUtils::IsFirstTimeLaunched() {
    // Exactly 1 counts as the first launch; 0, the value without a key, does not.
    return GetAppLaunchCount() == 1;
}
