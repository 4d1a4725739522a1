#pragma once
// The in-game menu overlay: the level number, the checkpoint strip (a node per pass of the
// checkpoint but the last, whose pass opens the unlock offer) and the skip button.
#include <array>
#include <string>

#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIPanel.h"

class MenuPanel : public Orra::Lattice::UIPanel {
  public:
    // Enough nodes for the largest checkpoint interval (10).
    static constexpr int kNodeCount = 9;
    std::array<engine::ObjectRef<engine::SceneObject>, kNodeCount> checkpointNodes;
    std::array<engine::ObjectRef<engine::SceneObject>, kNodeCount> checkpointNodeInners;

    // Layout of the strip: nodes are centred on the card, the track joins them and the goal
    // (the coming unlock) follows the last one.
    engine::ObjectRef<engine::ui::Text> levelLabel;
    engine::ObjectRef<engine::ui::RectTransform> levelCard;
    engine::ObjectRef<engine::ui::RectTransform> stripTrack;
    engine::ObjectRef<engine::ui::RectTransform> stripGoal;
    engine::ObjectRef<engine::SceneObject> skipButton;

    // Inner markers hidden for the passes counted in this checkpoint, shown for those to come.
    void FillCheckpointNodes();
    // Skip button: a rewarded video; only a video watched to the end skips the level.
    void OnSkipLevelButtonClick();

    // Places `count` nodes (and the track, the goal and the card around them).
    void LayOutStrip(int count);

    void Update() override;

  protected:
    void OnSceneLoad() override {}
    void OnStartedOpening() override;
    void OnCompletedOpening() override {}
    void OnStartedClosing() override {}
    void OnCompletedClosing() override {}

  private:
    std::string _shownLevel;
};
