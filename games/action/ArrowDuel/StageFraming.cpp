#include "games/action/ArrowDuel/StageFraming.h"

#include <algorithm>

namespace ArrowDuel {

StageFrame FrameStage(float playerY, float enemyY, const StageLayout& l) {
    const float low = std::min(playerY, enemyY);
    const float high = std::max(playerY, enemyY);
    const float spread = high - low;
    const float free = 1.f - l.topBar;
    StageFrame f;
    // On level ground the width decides: both archers with their margins.
    const float wide = 2.f * (l.archerX + l.sideMargin) / l.aspect;
    const float fullRoom = l.towerMin + l.groundShown;
    const float usual = (spread + std::max(l.headroom, l.figureHeight + l.headMargin) + fullRoom);
    float height = wide;
    if (usual / free > wide) {
        // Tall enough for the spread with the least margins, the archers scaled up so that
        // their share of the view is keptSize of the level-ground one:
        // scale / height >= keptSize / wide, with height = (s + c * scale) / free.
        const float s = spread + l.headMargin + l.groundLeast;
        const float c = l.figureHeight + l.towerLeast;
        const float room = wide * free - l.keptSize * c;
        const float scale = room > 0 ? l.keptSize * s / room : l.maxFigureScale;
        f.figureScale = std::clamp(scale, 1.f, l.maxFigureScale);
        height = std::max(wide, (s + c * f.figureScale) / free);
    }
    const float k = f.figureScale;
    const float usable = height * free;
    // Under the lower archer: as much tower and ground as the view leaves, from the least
    // to the usual, the extra shared in the usual proportion.
    const float leastTower = k * l.towerLeast;
    const float least = leastTower + l.groundLeast;
    const float below =
        std::clamp(usable - spread - (k * l.figureHeight + l.headMargin), least, fullRoom);
    const float extraTower = l.towerMin - leastTower, extraGround = l.groundShown - l.groundLeast;
    const float extra = extraTower + extraGround;
    const float tower = leastTower + (extra > 0 ? (below - least) * extraTower / extra : 0);

    f.groundY = low - tower;
    f.viewBottom = low - below;
    f.viewTop = f.viewBottom + height;
    f.usableTop = f.viewBottom + usable;
    f.orthographicSize = height * 0.5f;
    f.cameraY = f.viewBottom + f.orthographicSize;
    f.halfWidth = f.orthographicSize * l.aspect;
    return f;
}

} // namespace ArrowDuel
