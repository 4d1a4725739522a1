// The logo quiz's shipped questions: real brands, fair options, logos the icon font draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/render/Glyphs.h"
#include "games/quiz/LogoQuiz/LogoQuizData.h"

namespace {

using namespace LogoQuiz;

// Glyphs of the icon font that show one brand in two ways: a quiz uses at most one of each.
const std::map<std::string, std::string> kSameBrand = {
    {"facebook-official", "facebook"},
    {"snapchat-ghost", "snapchat"},
    {"youtube", "youtube-play"},
    {"cc-paypal", "paypal"},
};

// Returns null for an unlisted glyph. The pointer aims into the list itself, so it relies on
// Brands() handing out a lasting list rather than a copy.
const Brand* BrandOf(const std::string& glyph) {
    for (const Brand& b : Brands())
        if (glyph == b.glyph) return &b;
    return nullptr;
}

TEST(LogoQuizData, TenLogosOfTenDifferentBrands) {
    const auto questions = Questions();
    ASSERT_EQ(questions.size(), 10u);
    std::set<std::string> brands, names;
    for (const LandmarkQuestion& q : questions) {
        // Asserted first, because the name check below dereferences the result.
        ASSERT_TRUE(BrandOf(q.landmark)) << q.landmark;
        auto same = kSameBrand.find(q.landmark);
        // Two glyphs of one brand are reduced to one key: "youtube" counts as "youtube-play", so
        // showing both would fail the insert. A glyph missing from the map stands for itself.
        const std::string brand = same == kSameBrand.end() ? q.landmark : same->second;
        EXPECT_TRUE(brands.insert(brand).second) << q.landmark << ": a brand shown twice";
        // The displayed names must differ too, which also catches a pair of glyphs that kSameBrand
        // does not list.
        EXPECT_TRUE(names.insert(BrandOf(q.landmark)->name).second);
    }
}

TEST(LogoQuizData, FourDistinctBrandNamesWithTheLogosBrandAtTheRightIndex) {
    std::set<int32_t> rows;
    for (const LandmarkQuestion& q : Questions()) {
        SCOPED_TRACE(q.landmark);
        ASSERT_EQ(q.options.size(), 4u);
        // An index outside the four options must stop the test here, before it is used to read the
        // vector.
        ASSERT_GE(q.correctIndex, 0);
        ASSERT_LT(q.correctIndex, 4);
        rows.insert(q.correctIndex);
        EXPECT_EQ(q.options[static_cast<size_t>(q.correctIndex)], BrandOf(q.landmark)->name);
        std::set<std::string> seen;
        for (const std::string& option : q.options) {
            EXPECT_TRUE(std::count(BrandNames().begin(), BrandNames().end(), option))
                << option << " is no listed brand";
            EXPECT_TRUE(seen.insert(option).second) << option << " twice";
        }
    }
    // Set equality demands that each of the four rows holds the right answer at least once over
    // the ten questions.
    EXPECT_EQ(rows, (std::set<int32_t>{0, 1, 2, 3})) << "the right answer moves across the rows";
}

// Each logo is the font's glyph, white on its brand's colour.
TEST(LogoQuizData, EveryLogoIsTheFontsGlyphOnItsBrandsPlate) {
    for (const Brand& b : Brands()) {
        SCOPED_TRACE(b.glyph);
        // Zero is the value that counts as no such icon here.
        EXPECT_NE(engine::Glyphs::IconCodepoint(b.glyph), 0u);
        const engine::Sprite picture = LogoPicture(b.glyph);
        ASSERT_FALSE(engine::Glyphs::IsPlaceholder(picture));
        const engine::Image pixels = picture.texture->Pixels();
        // This point must lie on the plate and clear of the glyph for every brand, so a wider logo
        // or another layout may need a different sample.
        EXPECT_EQ(pixels.At(40, 150), engine::Color32::From(b.plate)) << "the plate's colour";
        int white = 0;
        // Steps of three both ways sample one pixel in nine, so more than 300 hits stand for
        // roughly 2,700 pure white pixels. Blended edge pixels are not counted.
        for (int y = 0; y < pixels.Height(); y += 3)
            for (int x = 0; x < pixels.Width(); x += 3)
                white += pixels.At(x, y) == engine::Color32{255, 255, 255, 255} ? 1 : 0;
        EXPECT_GT(white, 300) << "the white logo";
    }
    // An unknown glyph must yield the placeholder, which shows that the check inside the loop can
    // tell the two apart.
    EXPECT_TRUE(engine::Glyphs::IsPlaceholder(LogoPicture("no-such-logo")));
}

} // namespace
