#include "shell/SceneTransmission.h"

#include "engine/core/EngineState.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "sdk/ads/VexAds.h"
#include "shell/GameManager.h"
#include "shell/PrefsManager.h"
#include "shell/Shell.h"

namespace {
// The banner handler belongs to the run, not to the start-up scene: the ad units may be
// requested after the hand-over. One per run, however often the start-up scene wakes.
struct BannerHandler {
    engine::Subscription subscription;
};
} // namespace

void SceneTransmission::Awake() {
    engine::EngineState<BannerHandler>().subscription =
        VexAds::AdsRequested().Add([] { VexAds::ShowBanner(nullptr); });
}

void SceneTransmission::OnEnable() {
    if (_loadStarted) return;
    _loadStarted = true;
    engine::Application::SetTargetFrameRate(60);
    StartRoutine(LoadRoutine());
}

engine::Routine SceneTransmission::LoadRoutine() {
    // A fixed wait: the catalogue never waits for the SDK.
    co_await engine::WaitSeconds{kHandOverSeconds};
    const std::string& scene = shell::StartSceneOverride();
    if (scene.empty())
        GameManager::Activate();
    else
        GameManager::ActivateWithScene(scene);
}

void SceneTransmission::OnThreeTapButton() {
    ++_pressCount;
}

void SceneTransmission::OnOneTapButton() {
    if (_pressCount <= 3) {
        _pressCount = 0;
        return;
    }
    using engine::PlayerPrefs;
    const bool wasOn = PlayerPrefs::GetInt(PrefsManager::kAdminRights, 0) == kAdminOn;
    PlayerPrefs::SetInt(PrefsManager::kAdminRights, wasOn ? kAdminOff : kAdminOn);
    if (engine::SceneObject* indicator = adminIndicator.Get()) {
        indicator->SetActive(true);
        if (auto* sprite = indicator->GetComponent<engine::SpriteRenderer>())
            sprite->color = PlayerPrefs::GetInt(PrefsManager::kAdminRights, 0) == kAdminOn
                                ? engine::Color::White()
                                : engine::Color(1, 0, 0, 1);
    }
}
