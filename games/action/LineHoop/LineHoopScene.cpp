// The line dunk's scene: an evening court seen from the side, the level manager with the ball
// and basket templates, the line drawer, the hint and the lines-left badge. Every value the
// game leaves to the scene is here. The camera keeps the play area whole below the menu bar;
// other screen shapes show more of the court around it.
#include "games/action/LineHoop/LineHoopScene.h"

#include <algorithm>

#include "engine/core/Scenes.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBuild.h"
#include "games/action/LineHoop/Ball.h"
#include "games/action/LineHoop/LevelManager.h"
#include "games/action/LineHoop/LineDrawer.h"
#include "games/action/LineHoop/LineHoopBot.h"
#include "games/action/LineHoop/LineHoopLook.h"
#include "games/common/Bot.h"
#include "games/common/ScreenFit.h"

namespace LineHoop {

using engine::Color;
using engine::ObjectRef;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr int kCanvasOrder = 10; // over the court, under the shell's overlays
// Drawn lines are 0.2 wide times this: 1.0, the band the balls bounce off.
constexpr float kLineWidthScale = 5;

} // namespace

Court SceneCourt() {
    Court c;
    // Eight times the world's gravity. The throws leave at 86 to 96 units per second, so every
    // ball climbs 9 (highest basket) to 18 (lowest) units past its basket's height before it
    // turns, about a second after the throw: room and time to draw a line in its way.
    c.gravity = 78.48f;
    c.step = 0.02f;
    // Ball and rim sizes keep every vertical throw clear of the baskets (a middle basket's rim
    // ends 7.55 from the middle, a ball's column starts 9 out, 7.9 at its edge; an edge
    // basket's rim starts 7.45 out, a ball reaches 7.1) and leave the ball 0.95 to either side
    // between the knobs.
    c.ballRadius = 1.1f;
    c.rimHalfWidth = 2.3f;
    c.rimRadius = 0.25f;
    // A lively bounce: a line tilted past 38 degrees sends a rising ball onward and upward.
    c.bounciness = 0.7f;
    c.lineRadius = LineDrawer::kEdgeRadius;
    // Just under the rim, narrower than the opening: a ball glancing off a knob does not count.
    c.netOffset = {0, -0.9f};
    c.netSize = {3.2f, 0.8f};
    c.lostHeight = Ball::kLostHeight;
    return c;
}

void BuildScene() {
    const Court court = SceneCourt();

    SceneObject& cameraObj = SceneObject::Create("Main Camera");
    cameraObj.SetTag("MainCamera");
    cameraObj.GetTransform().SetPosition({0, 0, -10});
    auto& camera = cameraObj.AddComponent<engine::Camera>();
    camera.backgroundColor = Color::RGBA8(28, 30, 74);
    auto& fit = cameraObj.AddComponent<ScreenFit::FitCamera>();
    fit.camera = ObjectRef<engine::Camera>(camera);
    fit.content = kPlayArea;
    fit.Apply();
    // The sky is made for this screen's view at the screen's own density, so it is drawn as a
    // plain copy; the camera scales it up should the view grow.
    const float viewHeight = 2 * camera.orthographicSize;
    const Vec2 backdropSize{viewHeight * camera.Aspect(), viewHeight};
    const float density = std::max(engine::Camera::ScreenSize().y, 1.f) / viewHeight;
    SceneObject& backdrop = Look::BuildBackdrop(backdropSize, density);
    fit.backdrops = {{ObjectRef<SceneObject>(backdrop), backdropSize}};
    fit.Apply();

    engine::ui::Canvas& canvas = engine::ui::CreateCanvas("Canvas", kCanvasOrder);
    ScreenFit::FitCanvas(canvas);
    SceneObject& hint = Look::BuildHint(canvas.Owner());
    Look::LinesLeft& linesLeft = Look::BuildLinesLeft(canvas.Owner());

    auto& drawer = SceneObject::Create("LineDrawer").AddComponent<LineDrawer>();
    drawer.LineMaterial = std::make_shared<engine::Material>();
    drawer.LineMaterial->color = Color::RGBA8(255, 246, 214);
    // Full width along the line, tapering over its last tenth at both ends.
    drawer.LineWidthCurve = engine::Curve({{0, kLineWidthScale * 0.7f},
                                           {0.1f, kLineWidthScale},
                                           {0.9f, kLineWidthScale},
                                           {1, kLineWidthScale * 0.7f}});
    drawer.Camera = ObjectRef<engine::Camera>(camera);
    drawer.Tutorial = ObjectRef<SceneObject>(hint);
    linesLeft.drawer = ObjectRef<LineDrawer>(drawer);

    auto& manager = SceneObject::Create("LevelManager").AddComponent<LevelManager>();
    manager.LineDrawer = ObjectRef<LineDrawer>(drawer);
    manager.court = court;
    manager.ballTemplate = [court](SceneObject* parent) -> SceneObject& {
        return Look::BuildBall(parent, court);
    };
    manager.basketTemplate = [court](SceneObject* parent) -> SceneObject& {
        return Look::BuildBasket(parent, court);
    };

    games::AddBot<LineHoopBot>("LineHoopBot");
}

} // namespace LineHoop

void RegisterGame_LineHoop() {
    engine::Scenes::Register(LineHoop::kSceneName, LineHoop::BuildScene);
}
