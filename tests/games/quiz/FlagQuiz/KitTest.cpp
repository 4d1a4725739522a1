// The picture quizzes' shared rules and drawing, and how the flag quiz's UI scales on screens
// of each shape class.
#include <gtest/gtest.h>

#include "FlagTraits.h"
#include "engine/core/Scenes.h"
#include "engine/standard/StandardEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "games/common/ScreenFit.h"
#include "games/quiz/common/FlatArt.h"
#include "games/quiz/common/QuizRules.h"
#include "shell/ShellTestEnv.h"

namespace {

TEST(QuizRules, ScreenRatioClasses) {
    const struct {
        float width, height;
        int32_t ratioClass;
    } cases[] = {
        {1536, 2048, 0}, // 4:3
        {799, 1278, 0},  // just below 1.6
        {800, 1280, 2},  // exactly 1.6 counts with the tall screens
        {720, 1200, 1},  // 1.667
        {720, 1280, 1},  // 16:9
        {1000, 1800, 2}, // exactly 1.8
        {1080, 2340, 2}, // 19.5:9
        {0, 1280, 2},    // no width
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(quiz::ScreenRatioClass(c.width, c.height), c.ratioClass);
    }
    EXPECT_EQ(quiz::MatchWeightFor(0), 1.f);
    EXPECT_EQ(quiz::MatchWeightFor(1), 0.f);
    EXPECT_EQ(quiz::MatchWeightFor(2), 0.f);
}

TEST(FlatArt, APolygonCoversItsInsideAndBlendsItsEdges) {
    engine::Image image(10, 10);
    quiz::FlatArt::FillPolygon(image, quiz::FlatArt::Box(2, 2, 6.5f, 8),
                               engine::Color::RGBA8(200, 40, 40));
    EXPECT_EQ(image.At(3, 3), (engine::Color32{200, 40, 40, 255}));
    EXPECT_EQ(image.At(1, 3).a, 0);
    EXPECT_EQ(image.At(7, 3).a, 0);
    EXPECT_EQ(image.At(6, 3).a, 128) << "half the edge pixel is covered";
    // A second colour over the first mixes by coverage.
    quiz::FlatArt::FillPolygon(image, quiz::FlatArt::Box(0, 0, 10, 10),
                               engine::Color{0, 0, 1, 0.5f});
    EXPECT_EQ(image.At(3, 3), (engine::Color32{100, 20, 148, 255}));
}

// The UI scales with the height on screens wider than 10:16 and with the width otherwise (a
// screen of exactly 800 x 1280 scales with the width), and the quiz fits every shape.
TEST(FlagQuizScreenFitter, TheScreenShapePicksTheScalersWeight) {
    const struct {
        int width, height;
        float weight;
    } cases[] = {{1536, 2048, 1}, {800, 1280, 0}, {720, 1280, 0}, {1080, 2340, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        engine::StandardEngineOptions eo;
        eo.screenWidth = c.width;
        eo.screenHeight = c.height;
        eo.render.screenWidth = c.width;
        eo.render.screenHeight = c.height;
        ShellTestEnv env(shell::ShellOptions{}, eo);
        ASSERT_TRUE(env.error.empty()) << env.error;
        FlagTraits::Register();
        env.engine->GetScenes().LoadNow(FlagQuiz::kSceneName);
        env.engine->RunFrames(1);
        auto* fitter = env.engine->GetWorld().FindComponent<FlagQuiz::ScreenFitter>();
        ASSERT_TRUE(fitter && fitter->scaler);
        EXPECT_EQ(fitter->GetDeviceScreenRatio(),
                  quiz::ScreenRatioClass(float(c.width), float(c.height)));
        engine::ui::CanvasScaler* scaler = fitter->scaler.Get();
        EXPECT_EQ(scaler->matchWidthOrHeight, c.weight);

        // The question, the picture and every row lie whole on the screen, under the bar.
        env.engine->RunFrames(40);
        const float barBottom = float(c.height) * (1 - ScreenFit::MenuBarShare());
        for (const char* name :
             {"Title", "PictureCard", "Option 0", "Option 1", "Option 2", "Option 3"}) {
            SCOPED_TRACE(name);
            engine::SceneObject* part = env.engine->GetWorld().FindByName(name);
            ASSERT_TRUE(part);
            const auto corners = engine::ui::RectTransform::Of(*part).GetWorldCorners();
            const engine::ui::Canvas* canvas = engine::ui::Canvas::Find(*part);
            const engine::Vec2 low = canvas->WorldToScreen(corners[0]);
            const engine::Vec2 high = canvas->WorldToScreen(corners[2]);
            EXPECT_GE(low.x, -0.5f);
            EXPECT_GE(low.y, -0.5f);
            EXPECT_LE(high.x, float(c.width) + 0.5f);
            EXPECT_LE(high.y, barBottom + 0.5f);
        }
    }
}

} // namespace
