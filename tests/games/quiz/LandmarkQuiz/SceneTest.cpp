// The landmark quiz's scene against what every picture quiz must do, and what it does its own
// way: its container announces itself and its picture is drawn in opaque white.
#include "LandmarkTraits.h"
#include "games/quiz/common/PictureQuizSuite.h"

INSTANTIATE_TYPED_TEST_SUITE_P(LandmarkQuiz, PictureQuizSuite, LandmarkTraits);

namespace {

TEST(LandmarkQuizScene, TheContainerLogsItsArrivalAndThePictureIsOpaqueWhite) {
    gametest::GameScene play(LandmarkTraits::kScene, &LandmarkTraits::Register);
    play.Load(0, false, 0);
    EXPECT_EQ(play.LogCount("Awake"), 1);
    auto& answers = quiztest::Quiz<LandmarkTraits::V>::Answers();
    answers.flag->color = engine::Color{0.2f, 0.4f, 0.6f, 0.5f};
    play.Frames(1);
    EXPECT_EQ(answers.flag->color, engine::Color::White());
    EXPECT_EQ(answers.flag->sprite, LandmarkTraits::Pictures()->at("eiffel_tower"));
}

} // namespace
