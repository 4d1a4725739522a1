#include "games/action/ArrowDuel/StageFraming.h"

#include <algorithm>

namespace ArrowDuel {

StageFrame FrameStage(float playerY, float enemyY, const StageLayout& l) {
    const float low = std::min(playerY, enemyY);
    const float high = std::max(playerY, enemyY);
    StageFrame f;
    f.groundY = low - l.towerMin;
    f.viewBottom = f.groundY - l.groundShown;
    // Tall enough for both archers below the menu bar, wide enough for both with margins.
    const float needTop = high + std::max(l.headroom, l.figureHeight);
    const float tallEnough = (needTop - f.viewBottom) / (1.f - l.topBar);
    const float wideEnough = 2.f * (l.archerX + l.sideMargin) / l.aspect;
    const float height = std::max(tallEnough, wideEnough);
    f.viewTop = f.viewBottom + height;
    f.orthographicSize = height * 0.5f;
    f.cameraY = f.viewBottom + f.orthographicSize;
    f.halfWidth = f.orthographicSize * l.aspect;
    return f;
}

} // namespace ArrowDuel
