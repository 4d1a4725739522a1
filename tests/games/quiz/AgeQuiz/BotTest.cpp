// The bot wins the age quiz at every level index it meets, whoever is drawn.
#include <gtest/gtest.h>

#include "AgeFixture.h"

namespace AgeQuiz::testing {
namespace {

TEST(AgeBot, WinsLevelsZeroToTwelveWithSeveralSeeds) {
    for (uint64_t seed : {2u, 13u, 77u}) {
        AgeScene play({.seed = seed, .bots = true});
        for (int level = 0; level <= 12; ++level) {
            SCOPED_TRACE(::testing::Message() << "level " << level << " seed " << seed);
            // Only level 0 loads as a first visit, so the bot also has to get past the hint there.
            play.Load(level, /*firstVisit=*/level == 0);
            ASSERT_TRUE(play.StepUntil([] { return AgeScene::Manager().Won(); }, 60 * 10));
            EXPECT_EQ(play.StoredLevel(), level + 1);
            EXPECT_FALSE(play.FailShown()) << "the bot never misses";
            auto* bot = play.engine->GetWorld().FindComponent<AgeQuizBot>();
            ASSERT_TRUE(bot);
            // One tap per digit, on level 0 as well.
            EXPECT_EQ(bot->Taps(), 2);
            // The count is taken after the win, so the wait ends at the load that follows it.
            // Without this wait, the next Load would cut in before the game had moved on by
            // itself.
            const int loads = play.LoadCount();
            ASSERT_TRUE(play.StepUntil([&] { return play.LoadCount() > loads; }, 60 * 4));
        }
    }
}

} // namespace
} // namespace AgeQuiz::testing
