/*
 * Starts the social SDK and reports app activations by two paths: InitCallback when the start-up
 * ends, OnApplicationPause when the application returns. InitFacebook must run first, since
 * _didInit holds the pause path back until then.
 */
#include "sdk/bootstrap/VexFacebookManager.h"

#include "engine/core/Time.h"
#include "engine/services/Social.h"
#include "sdk/bootstrap/VexLog.h"

void VexFacebookManager::Awake() {
    // A second copy destroys its own object; the first one stays and outlives scene loads.
    ClaimInstance(*this);
}

void VexFacebookManager::InitFacebook() {
    engine::SocialSdk* sdk = engine::SocialSdk::Current();
    if (!sdk) {
        VexLog::Error(kTag, "Failed to initialize FacebookSDK.");
        return;
    }
    sdk->SetLimitEventUsage(false);
    sdk->Init(&VexFacebookManager::InitCallback, &VexFacebookManager::OnHideUnity);
    _didInit = true;
}

void VexFacebookManager::InitCallback() {
    engine::SocialSdk* sdk = engine::SocialSdk::Current();
    if (sdk && sdk->IsInitialized())
        sdk->ActivateApp();
    else
        VexLog::Error(kTag, "Failed to initialize FacebookSDK.");
}

void VexFacebookManager::OnHideUnity(bool shown) {
    engine::Time::SetTimeScale(shown ? 1.f : 0.f);
}

void VexFacebookManager::OnApplicationPause(bool paused) {
    // Only a resume counts, and one that comes before InitFacebook does nothing.
    if (paused || !_didInit) return;
    engine::SocialSdk* sdk = engine::SocialSdk::Current();
    if (!sdk) return;
    // A start-up still unfinished at a resume is asked for again; InitCallback then reports the
    // activation.
    if (!sdk->IsInitialized())
        sdk->Init(&VexFacebookManager::InitCallback, &VexFacebookManager::OnHideUnity);
    else
        sdk->ActivateApp();
}
