/*
 * Samples pixels of generated shape and glyph sprites to check what was drawn, and compares
 * texture identity and cache size to check that equal requests share one texture. The caches and
 * font paths are static state that carries over from test to test, so cache growth is measured as
 * a difference. The test that points the emoji font at a missing file has to put the path back and
 * clear the glyph cache before it ends.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Fonts.h"
#include "engine/render/Glyphs.h"
#include "engine/render/Pictures.h"

using namespace engine;

namespace {

// Coordinates count from the corner of the sprite's region, so the region's origin is added before
// reading the texture.
uint8_t AlphaAt(const Sprite& s, int x, int y) {
    return s.texture->Pixels().At(s.region.x + x, s.region.y + y).a;
}

TEST(Pictures, RepeatedRequestsShareOneTexture) {
    Sprite a = Pictures::Circle(64);
    // Measured after the first request, so it makes no difference whether an earlier test already
    // cached this circle.
    size_t size = Pictures::CacheSize();
    Sprite b = Pictures::Circle(64);
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_EQ(Pictures::CacheSize(), size);
    // Size 65 must be new to the process here, or the count below would not grow by one.
    Sprite c = Pictures::Circle(65);
    EXPECT_NE(a.texture, c.texture);
    EXPECT_EQ(Pictures::CacheSize(), size + 1);
    EXPECT_EQ(Pictures::Circle(64, 50).pixelsPerUnit, 50);
}

TEST(Pictures, ShapesCoverWhatTheirNamesSay) {
    struct Case {
        const char* name;
        Sprite sprite;
        int x, y;
        bool opaque;
    };
    // Points are picked by geometry. The circle's corner point (2, 2) lies about 68 from the
    // centre (50, 50), beyond the radius of 50. The shadow's picture is wider than its box by the
    // 16 pixel blur on each side, which puts the centre at 100 / 2 + 16 = 66 and 60 / 2 + 16 = 46.
    const Case cases[] = {
        {"circle centre", Pictures::Circle(100), 50, 50, true},
        {"circle corner", Pictures::Circle(100), 2, 2, false},
        {"ring band", Pictures::Ring(100, 10), 50, 4, true},
        {"ring hole", Pictures::Ring(100, 10), 50, 50, false},
        {"rounded rect middle edge", Pictures::RoundedRect(200, 100, 30), 100, 1, true},
        {"rounded rect corner", Pictures::RoundedRect(200, 100, 30), 1, 1, false},
        {"frame edge", Pictures::RoundedFrame(100, 100, 20, 8), 50, 3, true},
        {"frame middle", Pictures::RoundedFrame(100, 100, 20, 8), 50, 50, false},
        {"hexagon centre", Pictures::Polygon(6, 100), 50, 50, true},
        {"hexagon top corner", Pictures::Polygon(6, 100), 50, 2, true},
        {"triangle lower corner", Pictures::Polygon(3, 100), 3, 97, false},
        {"star tip", Pictures::Star(5, 100), 50, 3, true},
        {"star notch", Pictures::Star(5, 100, 0.4f), 50, 75, false},
        {"shadow centre", Pictures::SoftShadow(100, 60, 10, 16), 66, 46, true},
        {"shadow rim", Pictures::SoftShadow(100, 60, 10, 16), 1, 1, false},
    };
    for (const Case& c : cases) {
        uint8_t a = AlphaAt(c.sprite, c.x, c.y);
        // Alpha from 30 to 200 fails either way, so a point must sit clear of the smoothed edge.
        if (c.opaque)
            EXPECT_GT(a, 200) << c.name;
        else
            EXPECT_LT(a, 30) << c.name;
    }
}

TEST(Pictures, EdgesAreAntiAliased) {
    Sprite s = Pictures::Circle(100);
    int partial = 0;
    for (Color32 c : s.texture->Pixels().Pixels())
        if (c.a > 20 && c.a < 235) ++partial;
    // A hard-edged circle would give none. The rim is about 314 pixels long, so 100 is a loose
    // lower bound.
    EXPECT_GT(partial, 100);
}

TEST(Pictures, RoundedRectanglesSliceAtTheirRadius) {
    Sprite s = Pictures::RoundedRect(120, 80, 24);
    EXPECT_EQ(s.border, (SpriteBorder{24, 24, 24, 24}));
    EXPECT_EQ(s.region, (RectInt{0, 0, 120, 80}));
    EXPECT_EQ(s.pivot, (Vec2{0.5f, 0.5f}));
    // 120 pixels make 1.2 units at the default scale of 100 pixels per unit.
    EXPECT_FLOAT_EQ(s.WorldSize().x, 1.2f);
}

TEST(Pictures, GradientRunsBetweenItsColours) {
    Sprite g = Pictures::Gradient(4, 100, Color(1, 0, 0), Color(0, 0, 1));
    EXPECT_EQ(g.texture->Pixels().At(0, 0), (Color32{255, 0, 0, 255}));
    // The last row must reach the end colour exactly: dividing by 100 rows instead of 99 steps
    // would leave blue near 252.
    EXPECT_EQ(g.texture->Pixels().At(0, 99), (Color32{0, 0, 255, 255}));
    Sprite h = Pictures::Gradient(100, 4, Color(1, 0, 0), Color(0, 0, 1), false);
    EXPECT_EQ(h.texture->Pixels().At(99, 0), (Color32{0, 0, 255, 255}));
}

TEST(Pictures, AbsurdSizesAreClamped) {
    EXPECT_EQ(Pictures::Circle(0).region.width, 1);
    EXPECT_EQ(Pictures::Circle(100000).region.width, 4096);
    EXPECT_TRUE(Pictures::Polygon(1, 20).IsValid());
}

TEST(Glyphs, FlagIsOnePictureFromTwoRegionalIndicators) {
    // Letters count up from U+1F1E6 for A, ignoring case: f is 5 further on, U+1F1EB, and r is 17
    // further on, U+1F1F7.
    EXPECT_EQ(Glyphs::FlagSequence("fr"), "\U0001F1EB\U0001F1F7");
    EXPECT_EQ(Glyphs::FlagSequence("F1"), "");
    EXPECT_EQ(Glyphs::FlagSequence("FRA"), "");
    Sprite fox = Glyphs::Emoji("\U0001F98A");
    Sprite flag = Glyphs::Flag("FR");
    ASSERT_FALSE(Glyphs::IsPlaceholder(flag));
    // One glyph wide, not two letters.
    EXPECT_LE(flag.region.width, fox.region.width * 5 / 4);
    // Blue on the left, red on the right, in the middle row.
    const Image& img = flag.texture->Pixels();
    int y = img.Height() / 2;
    Color32 left = img.At(img.Width() / 4, y), right = img.At(img.Width() * 3 / 4, y);
    // The margin of 80 rules out white or grey, whose channels are nearly equal.
    EXPECT_GT(left.b, left.r + 80);
    EXPECT_GT(right.r, right.b + 80);
    EXPECT_EQ(Glyphs::Flag("fr").texture, flag.texture);
}

TEST(Glyphs, EmojiAndIconsComeFromTheirFonts) {
    // The last emoji takes three UTF-8 bytes and the others four, so both lengths get decoded.
    for (const char* e : {"\U0001F98A", "\U0001F34E", "\U0001F5FD", "\U0001F600", "\u26BD"}) {
        Sprite s = Glyphs::Emoji(e);
        EXPECT_FALSE(Glyphs::IsPlaceholder(s)) << e;
        EXPECT_GT(s.region.width, 100) << e; // the emoji font's fixed size
    }
    Sprite apple = Glyphs::Icon("apple", 96);
    ASSERT_FALSE(Glyphs::IsPlaceholder(apple));
    EXPECT_LE(apple.region.height, 96 + 8);
    EXPECT_EQ(Glyphs::IconCodepoint("twitter"), 0xf099u);
    EXPECT_EQ(Glyphs::Icon("apple", 96).texture, apple.texture);
}

TEST(Glyphs, UnknownRequestsLogAndGiveThePlaceholder) {
    LogCapture log;
    EXPECT_TRUE(Glyphs::IsPlaceholder(Glyphs::Icon("no-such-logo")));
    EXPECT_TRUE(Glyphs::IsPlaceholder(Glyphs::Flag("Q")));
    EXPECT_TRUE(Glyphs::IsPlaceholder(Glyphs::Emoji("plain letters")));
    EXPECT_TRUE(log.Contains("no-such-logo", LogLevel::Error));
    EXPECT_TRUE(log.Contains("\"Q\"", LogLevel::Error));
}

TEST(Glyphs, MissingEmojiFontGivesThePlaceholder) {
    Fonts::SetPath(FontFace::Emoji, "/nonexistent/Emoji.ttf");
    // Without this, a fox drawn by an earlier test could come from the cache and the missing font
    // would go unnoticed.
    Glyphs::ClearCache();
    LogCapture log;
    Sprite s = Glyphs::Emoji("\U0001F98A");
    // These checks are EXPECT, not ASSERT, so a failure still reaches the lines that restore the
    // font.
    EXPECT_TRUE(Glyphs::IsPlaceholder(s));
    EXPECT_TRUE(s.IsValid());
    EXPECT_TRUE(log.Contains("Emoji.ttf", LogLevel::Error));
    Fonts::Reset();
    Glyphs::ClearCache();
    EXPECT_FALSE(Glyphs::IsPlaceholder(Glyphs::Emoji("\U0001F98A")));
}

} // namespace
