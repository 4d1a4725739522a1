#pragma once
// What every picture quiz must do, as one typed suite over the quiz's traits:
//   using V = ...;                            the quiz's variant
//   static constexpr const char* kScene;      the scene's name
//   static void Register();                   registers the scene
//   static std::vector<V::QuestionType> Questions();   the shipped questions
//   static quiz::PictureDict* Pictures();     the scene's picture dictionary
//   static constexpr const char* kCode;       the game's code as the shell's orders spell it
// A quiz's test folder adds it with one line:
//   INSTANTIATE_TYPED_TEST_SUITE_P(FlagQuiz, PictureQuizSuite, FlagTraits);
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scenes.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Glyphs.h"
#include "games/quiz/common/QuizScene.h"
#include "games/support/GameScene.h"

namespace quiztest {

template <class V> struct Quiz {
    static quiz::GameManagerT<V>& Manager() { return *quiz::GameManagerT<V>::Instance(); }
    static quiz::AnswersUIInterfaceT<V>& Answers() {
        return *quiz::AnswersUIInterfaceT<V>::Instance();
    }
    static quiz::OptionT<V>& Row(int i) { return *Answers().OptionAt(i); }
    static engine::Vec2 At(int optionIndex) {
        auto at = Answers().RowCentre(optionIndex);
        EXPECT_TRUE(at) << "no row shows option " << optionIndex;
        return at.value_or(engine::Vec2{});
    }
    static int Right() { return Manager().currentQuestion.correctIndex; }
    static int AWrongOne() { return (Right() + 1) % quiz::kRowCount; }
    static bool Active() { return Manager().state == quiz::GameState::GAME_ACTIVE; }
    // The row shows these pictures as its inner and outer background.
    static bool Shows(int row, const engine::Sprite& inner, const engine::Sprite& outer) {
        return Row(row).background->sprite == inner && Row(row).outerBackground->sprite == outer;
    }
    static bool Neutral(int row) {
        return Shows(row, Answers().normalBackground, Answers().normalOuterBackground);
    }
    // Runs frames until the quiz takes answers and its rows are at rest.
    static bool WaitReady(gametest::GameScene& play) {
        return play.StepUntil([] { return Active() && Answers().RowsInPlace(); }, 120);
    }
};

} // namespace quiztest

template <class Traits> class PictureQuizSuite : public ::testing::Test {};
TYPED_TEST_SUITE_P(PictureQuizSuite);

TYPED_TEST_P(PictureQuizSuite, ThePassCountPicksTheQuestionModuloTen) {
    using T = TypeParam;
    using Q = quiztest::Quiz<typename T::V>;
    const auto questions = T::Questions();
    ASSERT_GE(questions.size(), 10u);
    const struct {
        int level, question;
    } cases[] = {{0, 0}, {3, 3}, {9, 9}, {10, 0}, {13, 3}, {-1, 9}};
    gametest::GameScene play(T::kScene, &T::Register);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        play.Load(c.level);
        ASSERT_TRUE(Q::WaitReady(play));
        const auto& expected = questions[static_cast<size_t>(c.question)];
        EXPECT_EQ(T::V::Key(Q::Manager().currentQuestion), T::V::Key(expected));
        for (int i = 0; i < quiz::kRowCount; ++i)
            EXPECT_EQ(Q::Row(i).text->GetText(), expected.options[static_cast<size_t>(i)]);
    }
}

// The rows wait off screen to the left, slide in one after another, and answers are taken
// only once the question is set up.
TYPED_TEST_P(PictureQuizSuite, RowsSlideInFromTheLeftBeforeAnswersAreTaken) {
    using T = TypeParam;
    using Q = quiztest::Quiz<typename T::V>;
    gametest::GameScene play(T::kScene, &T::Register);
    play.Load(0);
    EXPECT_FALSE(Q::Active());
    EXPECT_EQ(Q::Answers().rects[3]->OffsetMin(), (engine::Vec2{T::V::kOffscreen, 0}));
    EXPECT_EQ(Q::Answers().rects[3]->OffsetMax(), (engine::Vec2{T::V::kOffscreen, 0}));
    play.Seconds(T::V::kActiveDelay + 0.02);
    EXPECT_TRUE(Q::Active());
    play.Seconds(quiz::kSlideSeconds + 0.1);
    EXPECT_TRUE(Q::Answers().RowsInPlace());
    for (int i = 0; i < quiz::kRowCount; ++i)
        EXPECT_TRUE(Q::Neutral(i));
}

TYPED_TEST_P(PictureQuizSuite, ARightAnswerPassesOnceAndEndsTheQuestion) {
    using T = TypeParam;
    using Q = quiztest::Quiz<typename T::V>;
    gametest::GameScene play(T::kScene, &T::Register);
    play.Load(4);
    ASSERT_TRUE(Q::WaitReady(play));
    const int right = Q::Right();
    play.Tap(Q::At(right));
    EXPECT_EQ(play.Passes(), 1);
    EXPECT_EQ(play.StoredLevel(), 5);
    EXPECT_TRUE(Q::Shows(right, Q::Manager().trueSprite, Q::Manager().trueOuterSprite));
    // Nothing counts after the right answer: neither another row nor the right one again.
    play.Tap(Q::At(Q::AWrongOne()));
    play.Tap(Q::At(right));
    play.Frames(10);
    EXPECT_EQ(play.Passes(), 1);
    EXPECT_FALSE(play.FailShown());
    EXPECT_TRUE(Q::Neutral(Q::AWrongOne()));
}

// A wrong row is marked and the shell's fail overlay shows for the quiz's wait; presses until
// the countdown ends are ignored; then the rows are neutral again and the same question is
// judged normally.
TYPED_TEST_P(PictureQuizSuite, AWrongAnswerMarksTheRowAndTheQuestionIsAskedAgain) {
    using T = TypeParam;
    using Q = quiztest::Quiz<typename T::V>;
    gametest::GameScene play(T::kScene, &T::Register);
    play.Load(1);
    ASSERT_TRUE(Q::WaitReady(play));
    const std::string key = T::V::Key(Q::Manager().currentQuestion);
    const int wrong = Q::AWrongOne();
    const engine::Vec2 rightAt = Q::At(Q::Right());
    play.Tap(Q::At(wrong));
    EXPECT_TRUE(Q::Shows(wrong, Q::Manager().wrongSprite, Q::Manager().wrongOuterSprite));
    EXPECT_FALSE(Q::Active());
    EXPECT_TRUE(play.FailShown());
    EXPECT_EQ(play.Passes(), 0);

    play.Seconds(T::V::kRetrySeconds - 0.2);
    play.Tap(rightAt);
    EXPECT_EQ(play.Passes(), 0) << "a press before the countdown ends is ignored";
    EXPECT_TRUE(Q::Shows(wrong, Q::Manager().wrongSprite, Q::Manager().wrongOuterSprite));

    play.Seconds(0.3);
    EXPECT_TRUE(Q::Active());
    for (int i = 0; i < quiz::kRowCount; ++i)
        EXPECT_TRUE(Q::Neutral(i)) << "row " << i;
    EXPECT_TRUE(Q::Answers().RowsInPlace());
    EXPECT_EQ(T::V::Key(Q::Manager().currentQuestion), key);
    EXPECT_EQ(play.StoredLevel(), 1);

    // Wrong again, then right: retries have no limit.
    play.Tap(Q::At(wrong));
    play.Seconds(T::V::kRetrySeconds + 0.1);
    play.Tap(rightAt);
    EXPECT_EQ(play.Passes(), 1);
    EXPECT_EQ(play.StoredLevel(), 2);
}

TYPED_TEST_P(PictureQuizSuite, AMissingPictureShowsTheNeutralOneAndThePlayGoesOn) {
    using T = TypeParam;
    using Q = quiztest::Quiz<typename T::V>;
    gametest::GameScene play(T::kScene, &T::Register);
    play.Load(0, false, /*frames=*/0);
    ASSERT_TRUE(T::Pictures());
    T::Pictures()->erase(T::V::Key(T::Questions()[0]));
    play.Frames(1);
    EXPECT_TRUE(engine::Glyphs::IsPlaceholder(Q::Answers().flag->sprite));
    EXPECT_TRUE(play.log.Contains("no picture for"));
    ASSERT_TRUE(Q::WaitReady(play));
    play.Tap(Q::At(Q::Right()));
    EXPECT_EQ(play.Passes(), 1);
}

// A scene built without its picture container sets no question up: no row comes in, no press
// is taken, nothing is passed, and nothing breaks.
TYPED_TEST_P(PictureQuizSuite, WithoutAPictureContainerNoQuestionIsSetUp) {
    using T = TypeParam;
    using Q = quiztest::Quiz<typename T::V>;
    const std::string scene = std::string(T::kScene) + "WithoutPictures";
    gametest::GameScene play(scene, [] {
        engine::Scenes::Register(std::string(T::kScene) + "WithoutPictures",
                                 [] { quiz::BuildQuizScene<typename T::V>({}, T::Questions()); });
    });
    play.Load(0);
    play.Seconds(1);
    EXPECT_FALSE(Q::Active());
    EXPECT_EQ(Q::Answers().rects[0]->OffsetMin(), (engine::Vec2{T::V::kOffscreen, 0}));
    play.Tap({360, 500});
    EXPECT_EQ(play.Passes(), 0);
    EXPECT_FALSE(play.FailShown());
}

// A damaged record (three options, a right index outside them) shows three rows, judges each
// as wrong and never passes; the bot finds no row to tap. The menu's skip still moves on.
TYPED_TEST_P(PictureQuizSuite, ARecordWithTooFewOptionsShowsThemAndNeverPasses) {
    using T = TypeParam;
    using Q = quiztest::Quiz<typename T::V>;
    gametest::GameScene play(T::kScene, &T::Register, {.bots = true});
    play.Load(0, false, 0);
    auto* box = play.engine->GetWorld().FindComponent<quiz::QuestionContainerT<typename T::V>>();
    ASSERT_TRUE(box);
    box->questions[0].options.pop_back();
    box->questions[0].correctIndex = 3;
    ASSERT_TRUE(Q::WaitReady(play));
    EXPECT_FALSE(Q::Row(3).Owner().ActiveSelf());
    EXPECT_FALSE(Q::Answers().RowCentre(3));
    play.Seconds(2);
    EXPECT_TRUE(play.log.Contains("no row to answer"));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Q::WaitReady(play));
        play.Tap(Q::At(i));
        EXPECT_TRUE(play.FailShown());
    }
    EXPECT_EQ(play.Passes(), 0);
    EXPECT_EQ(play.StoredLevel(), 0);
}

// A container short of ten questions is never read past its end: a pass count that picks a
// missing question is logged and sets nothing up.
TYPED_TEST_P(PictureQuizSuite, APassCountBeyondAShortContainerSetsNothingUp) {
    using T = TypeParam;
    using Q = quiztest::Quiz<typename T::V>;
    gametest::GameScene play(T::kScene, &T::Register);
    play.Load(5, false, 0);
    auto* box = play.engine->GetWorld().FindComponent<quiz::QuestionContainerT<typename T::V>>();
    ASSERT_TRUE(box);
    box->questions.resize(3);
    play.Seconds(1);
    EXPECT_TRUE(play.log.Contains("no question 5"));
    EXPECT_FALSE(Q::Active());
    EXPECT_EQ(play.Passes(), 0);
}

TYPED_TEST_P(PictureQuizSuite, TheIntroHintShowsBrieflyOnTheFirstVisitOnly) {
    using T = TypeParam;
    using V = typename T::V;
    gametest::GameScene play(T::kScene, &T::Register);
    if constexpr (!V::kHasHint) {
        play.Load(0, true);
        EXPECT_FALSE(play.engine->GetWorld().FindByName("Hint"));
    } else {
        using Animator = quiz::InitialAnimatorT<V>;
        play.Load(0, true);
        EXPECT_TRUE(Animator::Instance()->HintShown());
        play.Seconds(quiz::kHintSeconds - 0.1);
        EXPECT_TRUE(Animator::Instance()->HintShown());
        EXPECT_FALSE(Animator::Instance()->initialState);
        play.Seconds(0.2);
        EXPECT_FALSE(Animator::Instance()->HintShown());
        EXPECT_TRUE(Animator::Instance()->initialState);

        play.Reload();
        EXPECT_FALSE(Animator::Instance()->HintShown()) << "hidden at once on a later visit";
        play.Load(0, true);
        Animator::Instance()->Deactive();
        EXPECT_FALSE(Animator::Instance()->HintShown());
        EXPECT_TRUE(Animator::Instance()->initialState);
    }
}

// Every question of the quiz is won by the bot, through taps alone, one level after another in
// one run: each pass is counted once, and the next level starts after the shell's celebration.
TYPED_TEST_P(PictureQuizSuite, TheBotWinsEveryLevelFromZeroToTwelve) {
    using T = TypeParam;
    gametest::GameScene play(T::kScene, &T::Register, {.bots = true});
    for (int level = 0; level <= 12; ++level) {
        SCOPED_TRACE(level);
        // Kept off the checkpoint, whose unlock offer would wait for a choice.
        engine::PlayerPrefs::SetInt("checkpoint_progress", 0);
        const int passes = play.Passes();
        play.Load(level, level == 0);
        ASSERT_TRUE(play.StepUntil([&] { return play.Passes() > passes; }, 60 * 5));
        EXPECT_EQ(play.Passes(), passes + 1);
        EXPECT_EQ(play.StoredLevel(), level + 1);
        EXPECT_FALSE(play.FailShown());
        const int loads = play.LoadCount();
        ASSERT_TRUE(play.StepUntil([&] { return play.LoadCount() > loads; }, 60 * 4));
    }
}

// A player who owns the quiz comes to it in the shell's cycle: the bot wins the stored level,
// the pass is counted once, and the cycle moves on to the next game.
TYPED_TEST_P(PictureQuizSuite, TheShellsCycleComesToTheQuizAndItsBotWinsIt) {
    using T = TypeParam;
    gametest::GameScene play(T::kScene, &T::Register, {.bots = true});
    engine::PlayerPrefs::SetString("unlocked_games", std::string("Me,Rs,Mm,50,Bm,") + T::kCode);
    engine::PlayerPrefs::SetString("active_game_code", T::kCode);
    engine::PlayerPrefs::SetInt(std::string(T::kScene) + "_level", 7);
    ASSERT_TRUE(play.StartThroughShell(20, /*asStartScene=*/false));
    ASSERT_TRUE(play.StepUntil([&] { return play.StoredLevel() == 8; }, 60 * 6));
    EXPECT_EQ(play.Passes(), 1);
    const int loads = play.LoadCount();
    ASSERT_TRUE(play.StepUntil([&] { return play.LoadCount() > loads; }, 60 * 4));
    EXPECT_NE(play.ActiveScene(), T::kScene);
    EXPECT_EQ(play.StoredLevel(), 8);
}

REGISTER_TYPED_TEST_SUITE_P(
    PictureQuizSuite, ThePassCountPicksTheQuestionModuloTen,
    RowsSlideInFromTheLeftBeforeAnswersAreTaken, ARightAnswerPassesOnceAndEndsTheQuestion,
    AWrongAnswerMarksTheRowAndTheQuestionIsAskedAgain,
    AMissingPictureShowsTheNeutralOneAndThePlayGoesOn, WithoutAPictureContainerNoQuestionIsSetUp,
    ARecordWithTooFewOptionsShowsThemAndNeverPasses, APassCountBeyondAShortContainerSetsNothingUp,
    TheIntroHintShowsBrieflyOnTheFirstVisitOnly, TheBotWinsEveryLevelFromZeroToTwelve,
    TheShellsCycleComesToTheQuizAndItsBotWinsIt);
