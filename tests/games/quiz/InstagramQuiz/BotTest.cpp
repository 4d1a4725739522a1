// The bot wins the follower quiz at every level index it meets, whatever the draw.
#include <gtest/gtest.h>

#include "SortFixture.h"

namespace InstagramQuiz::testing {
namespace {

TEST(SortBot, WinsLevelsZeroToTwelveWithSeveralSeeds) {
    for (uint64_t seed : {3u, 11u, 40u}) {
        SortScene play({.seed = seed, .bots = true});
        for (int level = 0; level <= 12; ++level) {
            SCOPED_TRACE(::testing::Message() << "level " << level << " seed " << seed);
            play.Load(level, /*firstVisit=*/level == 0);
            ASSERT_TRUE(play.StepUntil([] { return SortingController::GameOver(); }, 60 * 10));
            EXPECT_EQ(play.StoredLevel(), level + 1);
            auto* bot = play.engine->GetWorld().FindComponent<InstagramQuizBot>();
            ASSERT_TRUE(bot);
            EXPECT_EQ(bot->Drags(), 3) << "one drag per card";
            // The shell celebrates and moves on before the next level is loaded here.
            const int loads = play.LoadCount();
            ASSERT_TRUE(play.StepUntil([&] { return play.LoadCount() > loads; }, 60 * 4));
        }
    }
}

} // namespace
} // namespace InstagramQuiz::testing
