#include "shell/UnlockPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "sdk/ads/VexAds.h"
#include "shell/SunAnimation.h"
#include "shell/UIManager.h"
#include "toolkit/ExtensionMethods.h"

void UnlockPanel::OnSceneLoad() {
    _option0PosY = optionRect0Position.y;
    // One picture per code, in the authored case and in the upper case a remote order stores.
    for (const auto& [code, scene] : GameManager::_GameCodeDict())
        gameSpritesDict.emplace(code, scene);
    for (const std::string& code :
         ExtensionMethods::TrimSplit(GameManager::DEFAULT_GAME_ORDER, U','))
        gameSpritesDict.emplace(code, GameManager::GetLevelName(code));
}

std::string UnlockPanel::PictureFor(const std::string& code) const {
    auto it = gameSpritesDict.find(code);
    return it != gameSpritesDict.end() ? it->second : "?";
}

void UnlockPanel::OpenWithParam(const GamePair& options) {
    gameOptions = options;
    // Opening restores the saved look: both choices shown and accepting taps.
    if (!IsOpen()) {
        optionButton0.shown = optionButton1.shown = true;
        optionButton0.interactable = optionButton1.interactable = true;
        chooseTextShown = true;
    }
    Open();
    if (options.second.empty()) {
        optionRect0Position.y = 0;
        optionButton1.shown = false;
        optionButton0.picture = PictureFor(options.first);
        optionButton0.interactable = false;
        gamesUnlockedText = "New Game Unlocked";
        chooseTextShown = false;
        routines.push_back(StartRoutine(SingleGameRoutine(options.first)));
    } else {
        optionRect0Position.y = _option0PosY;
        optionButton0.picture = PictureFor(options.first);
        optionButton1.picture = PictureFor(options.second);
        gamesUnlockedText = "New Games Unlocked";
        chooseTextShown = true;
    }
}

engine::Routine UnlockPanel::SingleGameRoutine(std::string code) {
    GameManager::UnlockAGame(code);
    co_await engine::WaitSeconds{kSingleOfferSeconds};
    Close();
}

void UnlockPanel::OnButtonClickGame0() {
    if (!IsOpen() || !optionButton0.shown || !optionButton0.interactable) return;
    GameManager::UnlockAGame(gameOptions.first);
    Close();
}

void UnlockPanel::OnButtonClickGame1() {
    if (!IsOpen() || !optionButton1.shown || !optionButton1.interactable) return;
    GameManager::UnlockAGame(gameOptions.second);
    Close();
}

void UnlockPanel::OnStartedOpening() {
    UIManager::CloseMenu();
    Frame = 0;
    Enlarging = true;
    Bouncing = false;
    if (engine::SceneObject* sun = sunRect.Get()) sun->GetTransform().SetLocalScale({0, 0, 0});
    // A closing cut short never stopped its sun; one sun routine at a time.
    StopRoutine(_sunRoutine);
    _sunRoutine = StartRoutine(SunRoutine());
}

void UnlockPanel::OnStartedClosing() {
    // The panel locks its choices as it closes.
    optionButton0.interactable = optionButton1.interactable = false;
    UIManager::OpenMenu();
    GameManager::StartPlaying();
    VexAds::ShowInterstitial(nullptr, false);
}

void UnlockPanel::OnCompletedClosing() {
    StopRoutine(_sunRoutine);
    _sunRoutine = {};
}

engine::Routine UnlockPanel::SunRoutine() {
    while (true) {
        if (engine::SceneObject* sun = sunRect.Get())
            SunAnimationStep(sun->GetTransform(), Enlarging, Bouncing, Frame,
                             engine::Time::DeltaTime());
        co_await engine::NextFrame{};
    }
}
