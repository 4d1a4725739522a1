#pragma once
// Where the camera, the ground and the side walls go for a layout of the two archers, so that
// both archers, their towers and a strip of ground are seen at every height, below the shell's
// menu bar, and every arrow ends on the ground or a wall at the edge of the view. A wide
// spread of heights needs a taller view; the archers are then drawn larger, so that they keep
// most of their size on screen. World units; heights are the feet.
namespace ArrowDuel {

struct StageLayout {
    float archerX = 4.2f;      // |x| of both archers
    float sideMargin = 2.0f;   // view edge beyond an archer, at least: room for the counter
    float figureHeight = 3.0f; // feet to the top of the head, at scale 1
    float headroom = 4.0f;     // view above the higher archer's feet, when there is room
    float headMargin = 0.6f;   // above the higher archer's head, at least
    float towerMin = 2.6f;     // tower shown under the lower archer, when there is room
    float groundShown = 2.2f;  // ground seen below the ground line, when there is room
    float towerLeast = 1.2f;   // tower under the lower archer, at least (at scale 1)
    float groundLeast = 0.9f;  // ground seen, at least
    // Share of the on-screen size the archers have on a level ground that a spread keeps, and
    // the largest scale given to them for it.
    float keptSize = 0.8f;
    float maxFigureScale = 1.6f;
    float topBar = 0.125f; // share of the view height under the shell's menu bar
    float aspect = 720.f / 1280.f;
    float wallThickness = 1.f;
    float wallRise = 80.f; // walls reach this far above the higher archer: no arrow gets over
};

struct StageFrame {
    float cameraY = 0;
    float orthographicSize = 0; // half the view height
    float groundY = 0;          // top of the ground
    float viewBottom = 0, viewTop = 0;
    float halfWidth = 0;   // half the view width: the walls' inner faces
    float usableTop = 0;   // the lower edge of the menu bar
    float figureScale = 1; // of the archers and their towers
};

StageFrame FrameStage(float playerY, float enemyY, const StageLayout& layout = {});

} // namespace ArrowDuel
