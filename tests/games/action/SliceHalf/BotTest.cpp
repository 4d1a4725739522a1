#include <gtest/gtest.h>

#include "SliceFixture.h"
#include "engine/core/SceneObject.h"
#include "games/action/SliceHalf/SliceHalfBot.h"
#include "games/action/SliceHalf/SliceHalfScene.h"

using namespace SliceHalf;
using SliceHalf::testing::SliceScene;

// With bots on, the scene brings its own bot; it must pass every level in one stroke, for
// several seeds (each seed slants the cut differently).
TEST(SliceHalfBot, PassesEveryLevelWithOneStroke) {
    for (uint64_t seed : {1u, 7u, 23u}) {
        SliceScene scene({.seed = seed, .bots = true});
        for (int level = 0; level <= 12; ++level) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << " level " << level);
            scene.Load(level);
            ASSERT_TRUE(scene.StepUntil(
                [&] { return scene.StoredLevel() == level + 1 || scene.FailShown(); }, 120));
            EXPECT_FALSE(scene.FailShown());
            EXPECT_EQ(scene.StoredLevel(), level + 1);
            SliceHalfBot* bot = scene.engine->GetWorld().FindComponent<SliceHalfBot>();
            ASSERT_TRUE(bot);
            EXPECT_EQ(bot->Strokes(), 1);
            // Let the shell move on before the next level is loaded over it.
            scene.StepUntil([&] { return scene.Scene() != kSceneName; }, 60 * 4);
        }
    }
}
