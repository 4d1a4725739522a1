/*
 * Deals with at most one thing per frame, in a fixed order: an ad on screen, then an open offer,
 * then the menu's skip button. The first two tap through TapOnce and share its frame stamp, which
 * Update clears once neither is there. SkipNow taps directly and remembers by the level's start
 * time what it has already done.
 */
#include "shell/ShellBot.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/services/HouseAdView.h"
#include "engine/services/MediationSdk.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "sdk/ads/VexAds.h"
#include "shell/GameManager.h"
#include "shell/MenuPanel.h"
#include "shell/PrefsManager.h"
#include "shell/UIManager.h"
#include "shell/UnlockPanel.h"

engine::Vec2 ShellBot::ScreenCentre(const engine::SceneObject& element) {
    const engine::ui::Canvas* canvas = engine::ui::Canvas::Find(element);
    const auto* rt = element.GetComponent<engine::ui::RectTransform>();
    if (!canvas || !rt) return {};
    const auto corners = rt->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so the point halfway between them is the centre.
    const engine::Vec2 a = canvas->WorldToScreen(corners[0]);
    const engine::Vec2 b = canvas->WorldToScreen(corners[2]);
    return (a + b) * 0.5f;
}

bool ShellBot::TapOnce(const engine::SceneObject& element) {
    const int64_t now = engine::Time::FrameCount();
    // Waiting counts as success: after a tap at frame 100, calls return true without tapping until
    // frame 130.
    if (_tapFrame >= 0 && now - _tapFrame < kRetryFrames) return true;
    engine::InputSystem* input = engine::InputSystem::Current();
    if (!input) return false;
    input->Tap(0, ScreenCentre(element));
    _tapFrame = now;
    return true;
}

void ShellBot::Update() {
    if (CloseAd() || AnswerOffer()) return;
    _tapFrame = -1;
    SkipNow();
}

bool ShellBot::CloseAd() {
    const engine::MediationSdk* sdk = engine::MediationSdk::Current();
    if (!sdk || !sdk->Showing()) return false;
    // A player who chose the video waits for the reward.
    if (sdk->Showing()->format == engine::AdFormat::Rewarded && !sdk->Showing()->rewardGranted)
        return true;
    const engine::HouseAdView* view = engine::HouseAdView::Find();
    const engine::SceneObject* close = view ? view->CloseButton() : nullptr;
    if (close) TapOnce(*close);
    // True even while there is no close button to tap, so that nothing beneath the ad is tapped.
    return true;
}

bool ShellBot::AnswerOffer() {
    UIManager* ui = UIManager::Instance();
    UnlockPanel* panel = ui ? ui->unlockPanel.Peek() : nullptr;
    if (!panel || !panel->IsOpen()) return false;
    // A single offer answers itself; only a choice between two needs the bot.
    if (!panel->HasCompletedOpening() || panel->gameOptions.second.empty()) return true;
    engine::ui::Button* button = panel->optionButton0.Get();
    if (button && button->IsInteractable()) TapOnce(button->Owner());
    return true;
}

void ShellBot::SkipNow() {
    UIManager* ui = UIManager::Instance();
    MenuPanel* menu = ui ? ui->menuPanel.Peek() : nullptr;
    if (!menu || !menu->IsOpen() || !menu->HasCompletedOpening()) return;
    // Only a level that is being played: started, and not passed yet (the celebration before
    // the next level is no time to skip).
    const float started = GameManager::_LastStartTime();
    // The counter is noted once per start time. If it moves on while the start time stays, the
    // level has been passed, and the check below waits for the next start.
    if (started != _levelSince) {
        _levelSince = started;
        _levelSeen = PrefsManager::GetTotalLevel();
    }
    const int32_t level = PrefsManager::GetTotalLevel();
    if (level != _levelSeen || _skipTappedAt == started) return; // one tap per level
    const float playing = engine::Time::RealTime() - started;
    const int32_t every = GameManager::BotSkipEvery();
    // With every at 3 the first skip is due at counter 2, and after a tap there the next at 5. A
    // level missed in between is caught up, as the test is for at least that counter.
    if (every > 0 && _nextSkip < 0) _nextSkip = every - 1;
    const bool due = every > 0 && level >= _nextSkip && playing >= kSkipAfterSeconds;
    const bool stuck = playing >= kStuckSeconds;
    if (!due && !stuck) return;
    if (!VexAds::IsRewardedLoaded(false)) return;
    engine::SceneObject* skip = menu->skipButton.Get();
    if (!skip || !skip->ActiveInHierarchy()) return;
    engine::InputSystem* input = engine::InputSystem::Current();
    if (!input) return;
    if (stuck && !due)
        engine::EngineLog::Info("the shell's bot skips level " + std::to_string(level) +
                                ", not won after " + std::to_string(int(playing)) + " s");
    input->Tap(0, ScreenCentre(*skip));
    if (every > 0) _nextSkip = level + every;
    // Set only once the tap has gone out, so a video not yet loaded or a hidden button is tried
    // again next frame.
    _skipTappedAt = started;
}
