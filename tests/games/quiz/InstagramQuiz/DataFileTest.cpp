// The shipped follower data: sound, big enough, ranked as the slots rank it, fair between
// neighbours, and every name fits its card.
#include <gtest/gtest.h>

#include <optional>

#include "InstagramSortTraits.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Text.h"
#include "games/quiz/common/SortFixture.h"

namespace InstagramQuiz::testing {
namespace {

using SortScene = quiztest::SortScene<InstagramSortTraits>;

SortingData Shipped() {
    const std::optional<std::string> text = engine::Resources::LoadText(kDataName);
    if (!text) return {{}, "missing"};
    return ParseSortingData(*text, kDataName);
}

TEST(FollowerData, IsSoundWithThirtyOrMoreRankedAndFairlySpacedEntries) {
    const SortingData d = Shipped();
    ASSERT_TRUE(d.Ok()) << d.error;
    EXPECT_GE(d.entries.size(), 30u);
    for (size_t i = 1; i < d.entries.size(); ++i) {
        const SortingEntry& above = d.entries[i - 1];
        const SortingEntry& below = d.entries[i];
        SCOPED_TRACE(above.name + " over " + below.name);
        EXPECT_GT(below.number, 0);
        // Most followed first; a neighbour at least 5 % apart, so approximate counts still rank.
        EXPECT_LT(below.number, above.number);
        EXPECT_GE(above.number - below.number, above.number * 0.05);
    }
}

TEST(FollowerData, EveryNameFitsItsCardBesideTheNumber) {
    SortScene play;
    play.Load(0);
    engine::ui::Text* text = SortScene::Card(0).NameText();
    ASSERT_TRUE(text);
    for (const auto& [name, number] : SortScene::Controller().followerData) {
        text->SetText(name);
        EXPECT_LE(text->PreferredSize().x, kNameWidth) << name;
    }
}

} // namespace
} // namespace InstagramQuiz::testing
