// The board, its title and its counter show whole below the shell's menu bar on a 9:16, a 4:3
// and a 9:19.5 screen, for the smallest and the largest grid.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/standard/StandardEngine.h"
#include "games/common/ScreenFit.h"
#include "games/puzzle/FlowLines/FlowLinesScene.h"
#include "games/puzzle/FlowLines/Tracer.h"

namespace FlowLines {
namespace {

struct Shape {
    int width, height;
};

// Looks among the top-level objects of the current engine, so an engine must have been built
// first. Gives null when no root has the name.
engine::SceneObject* Root(const std::string& name) {
    for (engine::SceneObject* root : engine::Engine::Current().GetWorld().Roots())
        if (root->Name() == name) return root;
    return nullptr;
}

class FlowScreens : public ::testing::TestWithParam<Shape> {};

TEST_P(FlowScreens, TheBoardTitleAndCounterShowWholeUnderTheMenuBar) {
    const Shape shape = GetParam();
    engine::StandardEngineOptions eo;
    eo.screenWidth = shape.width;
    eo.screenHeight = shape.height;
    eo.render.screenWidth = shape.width;
    eo.render.screenHeight = shape.height;
    engine::StandardEngine built = engine::MakeStandardEngine(eo);
    engine::EngineLog::SetQuiet(true); // no shell: its objects are missing on purpose
    RegisterGame_FlowLines();
    // Screen y grows upward and the bar takes its share from the top. If the share were 0.1, a
    // screen 1280 high would leave 1152 for the game.
    const float barBottom = shape.height * (1 - ScreenFit::MenuBarShare());
    // Layouts do not shrink as their index rises, so the first and the last of the ten give the
    // two extremes of grid size.
    for (int level : {0, 9}) {
        SCOPED_TRACE(level);
        // The level is stored before the scene loads, because the scene picks its layout from this
        // key while starting.
        engine::PlayerPrefs::SetInt(std::string(kSceneName) + "_level", level);
        built.engine->GetScenes().LoadNow(kSceneName);
        built.engine->RunFrames(3);
        engine::Camera* camera = engine::Camera::Main();
        ASSERT_TRUE(camera);
        const engine::SceneObject* panel = Tracer::Instance()->lastArea->Find("Panel");
        ASSERT_TRUE(panel);
        // The boxes are measured in world units after the frames have run, then turned into pixels
        // through the camera, so both the placing of the parts and the camera's fit are tested.
        const engine::Bounds parts[] = {
            panel->GetComponent<engine::SpriteRenderer>()->WorldBounds(),
            Root("Title")->GetComponent<engine::TextMesh>()->WorldBounds(),
            Root("LineCounter")->GetComponent<engine::TextMesh>()->WorldBounds(),
        };
        for (const engine::Bounds& b : parts) {
            // The lower and upper corners are enough for an upright box. One pixel of slack on
            // each side absorbs rounding.
            const engine::Vec3 lo = camera->WorldToScreenPoint(b.Min());
            const engine::Vec3 hi = camera->WorldToScreenPoint(b.Max());
            EXPECT_GE(lo.x, -1);
            EXPECT_GE(lo.y, -1);
            EXPECT_LE(hi.x, shape.width + 1);
            EXPECT_LE(hi.y, barBottom + 1);
            // A box without width would meet all the limits above, so a part that draws nothing
            // has to be caught here.
            EXPECT_GT(hi.x - lo.x, 0);
        }
    }
    engine::EngineLog::SetQuiet(false);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FlowScreens,
                         ::testing::Values(Shape{720, 1280}, Shape{1536, 2048}, Shape{1080, 2340}));

} // namespace
} // namespace FlowLines
