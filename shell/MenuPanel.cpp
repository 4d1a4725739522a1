/*
 * Shows the level number and the checkpoint strip, and answers the skip button. Opening hides
 * surplus nodes, places the rest and fills them from the stored progress. The goal stands for the
 * last level of an interval, so an interval of 5 has four nodes before it.
 */
#include "shell/MenuPanel.h"

#include <algorithm>

#include "sdk/ads/VexAds.h"
#include "shell/GameConfig.h"
#include "shell/GameManager.h"
#include "shell/PrefsManager.h"

namespace {
void Show(const engine::ObjectRef<engine::SceneObject>& ref, bool shown) {
    // A reference without an object is passed over.
    if (engine::SceneObject* o = ref.Get()) o->SetActive(shown);
}
constexpr float kNodeSize = 30;
constexpr float kGoalSize = 52;
} // namespace

void MenuPanel::OnStartedOpening() {
    for (int i = std::max(0, GameConfig::UnlockGameInterval() - 1); i < kNodeCount; ++i)
        Show(checkpointNodes[i], false);
    LayOutStrip(std::clamp(GameConfig::UnlockGameInterval() - 1, 0, kNodeCount));
    FillCheckpointNodes();
}

void MenuPanel::FillCheckpointNodes() {
    // With an interval of 5 and progress 2, the inners of nodes 0 and 1 are hidden and those of 2
    // and 3 shown, so a hidden inner marks a passed level.
    const int p = PrefsManager::GetCheckpointProgress();
    const int last = std::min(kNodeCount, GameConfig::UnlockGameInterval() - 1);
    for (int i = 0; i < std::min(p, kNodeCount); ++i)
        Show(checkpointNodeInners[i], false);
    for (int i = std::max(p, 0); i < last; ++i)
        Show(checkpointNodeInners[i], true);
}

void MenuPanel::OnSkipLevelButtonClick() {
    VexAds::ShowRewardedVideo(
        [](bool watched) {
            // An unwatched video leaves the level as it is.
            if (watched) GameManager::SkipLevel();
        },
        "skip_" + PrefsManager::GetActiveGame());
}

void MenuPanel::LayOutStrip(int count) {
    // Wide spacing for the usual few nodes, closer for many so the card keeps clear of the
    // buttons beside it.
    const float spacing = count <= 5 ? 54.f : 32.f;
    // Four nodes take 3 * 54 + 30 = 192; with the gap of 14 and the goal of 52 the strip is 258
    // wide, starts at -129, and the card grows to 298.
    const float nodesWidth = count > 0 ? (count - 1) * spacing + kNodeSize : 0;
    const float gap = count > 0 ? 14.f : 0.f;
    const float width = nodesWidth + gap + kGoalSize;
    const float left = -width / 2;
    for (int i = 0; i < count; ++i)
        if (engine::SceneObject* node = checkpointNodes[i].Get())
            engine::ui::RectTransform::Of(*node).SetAnchoredPosition(
                {left + kNodeSize / 2 + i * spacing, 0});
    if (auto* track = stripTrack.Get()) {
        track->SetAnchoredPosition({left + nodesWidth / 2 + (gap + kGoalSize) / 2 - 10, 0});
        track->SetSizeDelta({std::max(0.f, nodesWidth + gap + kGoalSize / 2), 6});
    }
    if (auto* goal = stripGoal.Get()) goal->SetAnchoredPosition({width / 2 - kGoalSize / 2, 2});
    if (auto* card = levelCard.Get())
        card->SetSizeDelta({std::max(288.f, width + 40), card->SizeDelta().y});
}

void MenuPanel::Update() {
    const GameManager* gm = GameManager::Instance();
    const std::string level = gm && !gm->levelText.empty() ? gm->levelText : "1";
    // The level is polled, so the label is rewritten only when the text changes.
    if (level == _shownLevel) return;
    _shownLevel = level;
    if (auto* label = levelLabel.Get()) label->SetText("Level " + level);
}
