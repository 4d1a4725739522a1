// The roller grid's scene: camera, slab, templates, ball, trail, controllers and the hint.
// Every value the game leaves to the scene is here.
#include "games/puzzle/RollerPaint/RollerPaintScene.h"
#include "engine/core/Scenes.h"
#include "engine/physics/BoxTrigger3D.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "games/common/Bot.h"
#include "games/puzzle/RollerPaint/Block.h"
#include "games/puzzle/RollerPaint/GameManager.h"
#include "games/puzzle/RollerPaint/InputController.h"
#include "games/puzzle/RollerPaint/Platform.h"
#include "games/puzzle/RollerPaint/PlatformController.h"
#include "games/puzzle/RollerPaint/RollerLook.h"
#include "games/puzzle/RollerPaint/RollerPaintBot.h"
#include "games/puzzle/RollerPaint/UIController.h"

namespace RollerPaint {

using engine::SceneObject;
using engine::Vec3;

namespace {

const Theme& LiveTheme() {
    auto* manager = GameManager::Instance();
    return ThemeFor(manager ? manager->currentLvl : 0);
}

// A wall: one cell, 1.5 high around its centre at y = 0.75. It needs no collider: rolls
// test the cell list, not contacts.
SceneObject& MakeWall(SceneObject* parent) {
    auto& wall = SceneObject::Create("Wall", parent);
    wall.AddComponent<Part>();
    AddMesh(wall, WallMesh(LiveTheme(), true), kWallOrder);
    auto& shadow = SceneObject::Create("shadow", &wall);
    AddMesh(shadow, WallShadowMesh(), kWallShadowOrder);
    shadow.SetActive(false); // shown by the board's dressing where the floor is open
    return wall;
}

// A floor tile: a flat trigger box 0.9 wide, so the ball (0.6 wide) overlaps only the tile it
// is over and never a neighbour (0.45 + 0.3 < 1), and a moving ball (at most half a cell per
// physics step) always overlaps every tile it crosses.
SceneObject& MakeTile(SceneObject* parent) {
    auto& tile = SceneObject::Create("Tile", parent);
    tile.SetTag(kBlockTag);
    auto& block = tile.AddComponent<Block>();
    tile.AddComponent<engine::BoxTrigger3D>().size = {0.9f, 0.2f, 0.9f};
    auto& paint = SceneObject::Create("paint", &tile);
    const Theme& theme = LiveTheme();
    AddMesh(paint, FlatQuad(1, 1, 0, theme.paint, theme.paint), kPaintOrder);
    paint.AddComponent<PaintPop>();
    paint.SetActive(false); // hidden until the ball paints it
    block.mesh = paint;
    return tile;
}

} // namespace

void BuildScene() {
    // Camera: straight down on the x-z plane, screen up = +z (rows), screen right = +x.
    // The slab re-parents it and sets its height; the view size comes from the layout.
    auto& camObj = SceneObject::Create("Main Camera");
    camObj.SetTag("MainCamera");
    auto& cam = camObj.AddComponent<engine::Camera>();
    cam.orthographicSize = 8;
    cam.backgroundColor = ThemeFor(0).backgroundBottom;
    camObj.GetTransform().SetPosition({0, 21.5f, 0});
    camObj.GetTransform().SetEulerAngles({90, 0, 0});

    auto& backdrop = SceneObject::Create("Backdrop");
    // Drawn once per fit into a picture of the screen, copied every frame.
    AddMesh(backdrop, engine::Mesh{}, kBackgroundOrder).backdrop = true;
    auto& boardShadow = SceneObject::Create("BoardShadow");
    AddMesh(boardShadow, engine::Mesh{}, kBoardShadowOrder);

    // The slab: a unit floor quad, scaled to the grid by the layout.
    auto& slab = SceneObject::Create("Platform");
    AddMesh(slab, FlatQuad(1, 1, 0, engine::Color::White(), engine::Color::White()), kFloorOrder);
    auto& platform = slab.AddComponent<Platform>();
    platform.cam = camObj;
    platform.trans = slab;

    auto& partHolder = SceneObject::Create("Parts");
    auto& blockHolder = SceneObject::Create("Blocks");

    // The ball: 0.72 across, its centre one unit above the floor.
    auto& ball = SceneObject::Create("Ball");
    auto& ballPart = ball.AddComponent<Part>();
    // Tall enough to reach down to the tiles at y = 0.1.
    ball.AddComponent<engine::BoxTrigger3D>().size = {0.6f, 2, 0.6f};
    auto& ballShadow = SceneObject::Create("shadow", &ball);
    ballShadow.GetTransform().SetLocalPosition({0.07f, -0.5f, -0.1f});
    AddMesh(ballShadow, FlatDisc(0.38f, engine::Color(0.12f, 0.05f, 0.25f, 0.3f)),
            kBallShadowOrder);
    auto& ballLook = SceneObject::Create("look", &ball);
    AddMesh(ballLook,
            ShadedDisc(0.36f, engine::Color::White(), engine::Color::RGBA8(196, 190, 222)),
            kBallOrder);
    // The trail: a short paint-coloured ribbon, about three cells long at full speed.
    auto& trailObj = SceneObject::Create("trail", &ball);
    auto& trail = trailObj.AddComponent<engine::TrailRenderer>();
    trail.time = 0.22f;
    trail.startWidth = 0.62f;
    trail.endWidth = 0.05f;
    trail.minVertexDistance = 0.04f;
    trail.sortingOrder = kTrailOrder;
    trailObj.AddComponent<TrailTint>();
    trailObj.SetActive(false); // switched on once the level is built

    auto& controllerObj = SceneObject::Create("PlatformController");
    auto& controller = controllerObj.AddComponent<PlatformController>();
    controller.platform = platform;
    controller.part = MakeWall;
    controller.block = MakeTile;
    controller.partHolder = partHolder;
    controller.blockHolder = blockHolder;
    controller.player = ball;

    auto& inputObj = SceneObject::Create("InputController");
    auto& input = inputObj.AddComponent<InputController>();
    input.playerPart = ballPart;
    input.ball = ball;

    auto& managerObj = SceneObject::Create("GameManager");
    auto& manager = managerObj.AddComponent<GameManager>();
    manager.trail = trailObj;
    auto& look = managerObj.AddComponent<BoardLook>();
    look.backdrop = backdrop;
    look.camera = camObj;
    look.slab = slab;
    look.boardShadow = boardShadow;

    // The hint card sits in the free band under the largest grid (its bottom edge is about
    // 370 px above the screen's bottom).
    auto& uiObj = SceneObject::Create("UIController");
    auto& tutorial = SceneObject::Create("Tutorial", &uiObj);
    tutorial.AddComponent<SwipeHint>().centerY = 210;
    uiObj.AddComponent<UIController>().tutorialHolder = tutorial;

    games::AddBot<RollerPaintBot>("Bot");
}

} // namespace RollerPaint

void RegisterGame_RollerPaint() {
    engine::Scenes::Register(RollerPaint::kSceneName, RollerPaint::BuildScene);
}
