// The logo quiz's scene against what every picture quiz must do, and what it does its own way:
// it names the logo it shows, and says so when the scene has no pictures.
#include "LogoTraits.h"
#include "games/quiz/common/PictureQuizSuite.h"

INSTANTIATE_TYPED_TEST_SUITE_P(LogoQuiz, PictureQuizSuite, LogoTraits);

namespace {

TEST(LogoQuizScene, TheLogoShownIsLoggedAndDrawnInOpaqueWhite) {
    gametest::GameScene play(LogoTraits::kScene, &LogoTraits::Register);
    play.Load(13, false, 0);
    auto& answers = quiztest::Quiz<LogoTraits::V>::Answers();
    answers.flag->color = engine::Color{0.2f, 0.4f, 0.6f, 0.5f};
    play.Frames(1);
    EXPECT_EQ(play.LogCount("Landmark -github"), 1);
    EXPECT_EQ(answers.flag->color, engine::Color::White());
    EXPECT_EQ(answers.flag->sprite, LogoTraits::Pictures()->at("github"));
}

TEST(LogoQuizScene, WithoutPicturesItLogsNull) {
    gametest::GameScene play("LogoQuizBare", [] {
        engine::Scenes::Register("LogoQuizBare", [] {
            quiz::BuildQuizScene<LogoTraits::V>({}, LogoTraits::Questions());
        });
    });
    play.Load(0);
    EXPECT_EQ(play.LogCount("Null"), 1);
}

} // namespace
