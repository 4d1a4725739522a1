#pragma once
// The bot wins a sorting quiz at every level index it meets, whatever the draw. A quiz's test
// folder adds it with
//   INSTANTIATE_TYPED_TEST_SUITE_P(InstagramQuiz, SortBot, InstagramSortTraits);
#include <gtest/gtest.h>

#include "games/quiz/common/SortFixture.h"

template <class Traits> class SortBot : public ::testing::Test {};
TYPED_TEST_SUITE_P(SortBot);

TYPED_TEST_P(SortBot, WinsLevelsZeroToTwelveWithSeveralSeeds) {
    using Play = quiztest::SortScene<TypeParam>;
    for (uint64_t seed : {3u, 11u, 40u}) {
        Play play({.seed = seed, .bots = true});
        for (int level = 0; level <= 12; ++level) {
            SCOPED_TRACE(::testing::Message() << "level " << level << " seed " << seed);
            play.Load(level, /*firstVisit=*/level == 0);
            ASSERT_TRUE(play.StepUntil([] { return Play::ControllerType::GameOver(); }, 60 * 10));
            EXPECT_EQ(play.StoredLevel(), level + 1);
            auto* bot = play.engine->GetWorld().template FindComponent<typename Play::Bot>();
            ASSERT_TRUE(bot);
            EXPECT_EQ(bot->Drags(), 3) << "one drag per card";
            // The shell celebrates and moves on before the next level is loaded here.
            const int loads = play.LoadCount();
            ASSERT_TRUE(play.StepUntil([&] { return play.LoadCount() > loads; }, 60 * 4));
        }
    }
}

REGISTER_TYPED_TEST_SUITE_P(SortBot, WinsLevelsZeroToTwelveWithSeveralSeeds);
