// The shipped film data: sound, big enough, ranked as the slots rank it (oldest first), fair
// between neighbours, and every title fits its card.
#include <gtest/gtest.h>

#include <optional>

#include "MovieSortTraits.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Text.h"
#include "games/quiz/common/SortFixture.h"

namespace MovieQuiz::testing {
namespace {

using SortScene = quiztest::SortScene<MovieSortTraits>;

SortingData Shipped() {
    const std::optional<std::string> text = engine::Resources::LoadText(kDataName);
    if (!text) return {{}, "missing"};
    return ParseSortingData(*text, kDataName);
}

TEST(MovieData, IsSoundWithThirtyOrMoreRankedAndFairlySpacedEntries) {
    const SortingData d = Shipped();
    ASSERT_TRUE(d.Ok()) << d.error;
    EXPECT_GE(d.entries.size(), 30u);
    for (size_t i = 1; i < d.entries.size(); ++i) {
        const SortingEntry& older = d.entries[i - 1];
        const SortingEntry& newer = d.entries[i];
        SCOPED_TRACE(older.name + " before " + newer.name);
        // Release years of the sound-film era, at least two years between neighbours.
        EXPECT_GE(older.number, 1927);
        EXPECT_LE(newer.number, 2026);
        EXPECT_GE(newer.number - older.number, 2);
    }
}

TEST(MovieData, EveryTitleFitsItsCard) {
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
} // namespace MovieQuiz::testing
