// The landmark quiz's shipped questions: named landmarks, each among others of its kind, each
// with a real picture.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/Glyphs.h"
#include "games/quiz/LandmarkQuiz/LandmarkArt.h"
#include "games/quiz/LandmarkQuiz/LandmarkQuizData.h"

namespace {

using namespace LandmarkQuiz;

const Landmark* LandmarkOf(const std::string& key) {
    for (const Landmark& l : Landmarks())
        if (key == l.key) return &l;
    return nullptr;
}

std::string KindOf(const std::string& name) {
    for (const NamedPlace& p : Places())
        if (name == p.name) return p.kind;
    return {};
}

TEST(LandmarkQuizData, TenDifferentLandmarksEachAskedOnce) {
    const auto questions = Questions();
    ASSERT_EQ(questions.size(), 10u);
    std::set<std::string> keys;
    for (const LandmarkQuestion& q : questions) {
        EXPECT_TRUE(LandmarkOf(q.landmark)) << q.landmark << " is no listed landmark";
        EXPECT_TRUE(keys.insert(q.landmark).second) << q.landmark << " asked twice";
    }
}

// The three other names are of the landmark's own kind, so the kind alone never answers.
TEST(LandmarkQuizData, FourDistinctNamesOfOneKindWithTheLandmarkAtTheRightIndex) {
    std::set<int32_t> rows;
    for (const LandmarkQuestion& q : Questions()) {
        SCOPED_TRACE(q.landmark);
        const Landmark* landmark = LandmarkOf(q.landmark);
        ASSERT_TRUE(landmark);
        ASSERT_EQ(q.options.size(), 4u);
        ASSERT_GE(q.correctIndex, 0);
        ASSERT_LT(q.correctIndex, 4);
        rows.insert(q.correctIndex);
        EXPECT_EQ(q.options[static_cast<size_t>(q.correctIndex)], landmark->name);
        std::set<std::string> seen;
        for (const std::string& option : q.options) {
            EXPECT_EQ(KindOf(option), landmark->kind) << option;
            EXPECT_TRUE(seen.insert(option).second) << option << " twice";
        }
    }
    EXPECT_EQ(rows, (std::set<int32_t>{0, 1, 2, 3})) << "the right answer moves across the rows";
}

// The emoji font's landmarks come from it; the others are drawn: each a tile of its own.
TEST(LandmarkQuizData, EveryLandmarkHasAPictureOfItsOwn) {
    std::set<const engine::Texture*> textures;
    for (const Landmark& l : Landmarks()) {
        SCOPED_TRACE(l.key);
        EXPECT_NE(l.emoji != nullptr, LandmarkArt::IsDrawn(l.key)) << "an emoji or a drawing";
        if (l.emoji) {
            EXPECT_FALSE(engine::Glyphs::IsPlaceholder(engine::Glyphs::Emoji(l.emoji)));
        }
        const engine::Sprite picture = LandmarkArt::Picture(l.key);
        ASSERT_FALSE(engine::Glyphs::IsPlaceholder(picture));
        EXPECT_EQ(picture.region.width, LandmarkArt::kTileSize);
        EXPECT_TRUE(textures.insert(picture.texture.get()).second);
        // Drawn on the sky: the middle of the tile differs from the sky at the tile's edge.
        const engine::Image pixels = picture.texture->Pixels();
        int differing = 0;
        for (int y = 60; y < 240; y += 4)
            for (int x = 60; x < 240; x += 4)
                differing += pixels.At(x, y) == pixels.At(8, y) ? 0 : 1;
        EXPECT_GT(differing, 200);
    }
    EXPECT_TRUE(engine::Glyphs::IsPlaceholder(LandmarkArt::Picture("atlantis")));
}

} // namespace
