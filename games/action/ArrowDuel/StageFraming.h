#pragma once
// Where the camera, the ground and the side walls go for a layout of the two archers, so that
// both archers, their towers and a strip of ground are seen at every height, and every arrow
// ends on the ground or a wall at the edge of the view. World units; heights are the feet.
namespace ArrowDuel {

struct StageLayout {
    float archerX = 4.2f;      // |x| of both archers
    float sideMargin = 2.0f;   // view edge beyond an archer, at least: room for the counter
    float figureHeight = 3.0f; // feet to the top of the head
    float headroom = 4.0f;     // view above the higher archer's feet, at least
    float towerMin = 2.6f;     // tower height under the lower archer
    float groundShown = 2.2f;  // ground seen below the ground line
    float topBar = 0.1f;       // share of the view height under the shell's menu bar
    float aspect = 720.f / 1280.f;
    float wallThickness = 1.f;
    float wallRise = 80.f; // walls reach this far above the higher archer: no arrow gets over
};

struct StageFrame {
    float cameraY = 0;
    float orthographicSize = 0; // half the view height
    float groundY = 0;          // top of the ground
    float viewBottom = 0, viewTop = 0;
    float halfWidth = 0; // half the view width: the walls' inner faces
};

StageFrame FrameStage(float playerY, float enemyY, const StageLayout& layout = {});

} // namespace ArrowDuel
