/*
 * Checks how strings become pictures: rendered once and then served from a cache, wrapped,
 * aligned, outlined, split into white glyphs and coloured emoji, and dropped when unused. The
 * first test runs a label through the engine; the others ask TextRenderer directly. The cache, its
 * lifetime, the render count and the font paths are shared between tests, so counts are compared
 * with an earlier reading, and a test that changes a font path resets it.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Fonts.h"
#include "engine/render/Text.h"
#include "engine/render/TextMesh.h"

using namespace engine;
using render_test::RenderTest;

namespace {

// Leftmost and rightmost columns with ink in a band of rows.
std::pair<int, int> InkColumns(const Image& img, int y0, int y1) {
    // The bounds start crossed over, so a band without ink gives {width, -1}. Row y1 is not
    // included, and alpha of 100 or less is passed over as a faint edge.
    int lo = img.Width(), hi = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < img.Width(); ++x)
            if (img.At(x, y).a > 100) lo = std::min(lo, x), hi = std::max(hi, x);
    return {lo, hi};
}

TEST_F(RenderTest, UnchangedLabelRendersNoTextInLaterFrames) {
    AddCamera();
    auto& label = SceneObject::Create("label").AddComponent<TextMesh>("Score 120 (cache)");
    engine.Step();
    int64_t afterFirst = TextRenderer::RenderCount();
    engine.RunFrames(10);
    EXPECT_EQ(TextRenderer::RenderCount(), afterFirst);
    // Colour and alpha changes are tints: still nothing to render.
    label.color = Color(1, 0, 0, 0.5f);
    label.outlineColor = Color::White();
    engine.RunFrames(3);
    EXPECT_EQ(TextRenderer::RenderCount(), afterFirst);
    // A new text renders once, then it is cached too.
    label.text = "Score 130 (cache)";
    engine.RunFrames(3);
    // One render for three frames. This needs a text that no earlier test has asked for in the
    // same style, or it would come from the cache and add nothing.
    EXPECT_EQ(TextRenderer::RenderCount(), afterFirst + 1);
}

TEST(Text, SamePictureForTheSameTextAndStyle) {
    TextStyle style;
    auto a = TextRenderer::Get("Same words", style);
    auto b = TextRenderer::Get("Same words", style);
    // Compares pointers: the second request must return the very same picture, not an equal one.
    EXPECT_EQ(a, b);
    style.bold = true;
    auto c = TextRenderer::Get("Same words", style);
    EXPECT_NE(a, c);
    EXPECT_GT(c->width, 0);
}

TEST(Text, WrapsAtTheWidthAndBreaksAtNewLines) {
    TextStyle style;
    style.size = 24;
    auto one = TextRenderer::Get("alpha beta gamma delta", style);
    EXPECT_EQ(one->lineCount, 1);
    // Half the unwrapped width, so the text cannot fit on one line.
    style.wrapWidth = one->width / 2;
    auto wrapped = TextRenderer::Get("alpha beta gamma delta", style);
    EXPECT_GE(wrapped->lineCount, 2);
    EXPECT_LE(wrapped->width, style.wrapWidth);
    // Each line after the first adds one line height to the height of a single-line picture: three
    // lines give two line heights plus that.
    EXPECT_EQ(wrapped->height, wrapped->lineHeight * (wrapped->lineCount - 1) + (one->height));
    // Zero turns wrapping off, leaving only the new lines to break the text.
    style.wrapWidth = 0;
    auto lines = TextRenderer::Get("first\nsecond\nthird", style);
    EXPECT_EQ(lines->lineCount, 3);
    // A word longer than the limit keeps a line of its own rather than vanishing.
    style.wrapWidth = 10;
    auto longWord = TextRenderer::Get("extraordinarily", style);
    EXPECT_EQ(longWord->lineCount, 1);
    EXPECT_GT(longWord->width, 10);
}

TEST(Text, AlignsShortLinesWithinThePicture) {
    TextStyle style;
    style.size = 30;
    // The long first line sets the picture's width, which leaves the short one room to move.
    const char* text = "a much longer first line\nshort";
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        style.align = align;
        auto pic = TextRenderer::Get(text, style);
        const Image& img = pic->glyphs->Pixels();
        // The band starts one line height down, so only the second line is measured. With a width
        // of 100 and last ink in column 97, the right margin is 2.
        auto [lo, hi] = InkColumns(img, pic->lineHeight, pic->height);
        int margin = pic->width - 1 - hi;
        if (align == TextAlign::Left) {
            EXPECT_LT(lo, 5);
        } else if (align == TextAlign::Right) {
            EXPECT_LT(margin, 5);
        } else {
            EXPECT_NEAR(lo, margin, 4);
            // Equal margins alone would also fit a line that fills the picture; this makes sure
            // there is real space on both sides.
            EXPECT_GT(lo, 20);
        }
    }
}

TEST(Text, OutlineAddsALayerAndRoomAroundTheGlyphs) {
    TextStyle style;
    auto plain = TextRenderer::Get("Edge", style);
    style.outline = 3;
    auto outlined = TextRenderer::Get("Edge", style);
    EXPECT_EQ(plain->outline, nullptr);
    ASSERT_NE(outlined->outline, nullptr);
    // An outline of 3 needs 3 pixels on each side, so 6 in each direction.
    EXPECT_EQ(outlined->width, plain->width + 6);
    EXPECT_EQ(outlined->height, plain->height + 6);
    EXPECT_EQ(TextRenderer::Measure("Edge", style),
              (Vec2{float(outlined->width), float(outlined->height)}));
}

TEST(Text, EmojiGoToTheColourLayerUntinted) {
    TextStyle style;
    auto plain = TextRenderer::Get("no pictures", style);
    EXPECT_EQ(plain->colored, nullptr);
    auto mixed = TextRenderer::Get("fox \U0001F98A and flag \U0001F1EB\U0001F1F7", style);
    ASSERT_NE(mixed->colored, nullptr);
    // The colour layer holds real colours, the glyph layer only white.
    bool colourful = false;
    // Nearly opaque pixels with red and blue far apart cannot be white or grey, so faint edges do
    // not count as colour.
    for (Color32 c : mixed->colored->Pixels().Pixels())
        if (c.a > 200 && (std::abs(c.r - c.b) > 60)) colourful = true;
    EXPECT_TRUE(colourful);
    for (Color32 c : mixed->glyphs->Pixels().Pixels()) {
        // Clear pixels are skipped because their colour never shows. The rest must be white for a
        // tint to give the exact colour asked for.
        if (c.a > 0) {
            ASSERT_EQ(c.r, 255);
        }
    }
}

TEST(Text, EmptyTextIsAnEmptyPictureWithALineHeight) {
    TextStyle style;
    int64_t before = TextRenderer::RenderCount();
    auto pic = TextRenderer::Get("", style);
    EXPECT_EQ(pic->width, 0);
    // The picture itself exists but its glyph layer is null, so whoever draws it has to check.
    EXPECT_EQ(pic->glyphs, nullptr);
    EXPECT_GT(pic->height, 0);
    EXPECT_EQ(TextRenderer::RenderCount(), before);
}

TEST(Text, MissingFontLogsAndDrawsAPlaceholder) {
    Fonts::SetPath(FontFace::Regular, "/nonexistent/NoSuchFont.ttf");
    // Pictures already made with the real font would otherwise be served and hide the missing
    // file.
    TextRenderer::ClearCache();
    LogCapture log;
    auto pic = TextRenderer::Get("still shown", TextStyle{});
    EXPECT_TRUE(log.Contains("NoSuchFont.ttf", LogLevel::Error));
    ASSERT_NE(pic->glyphs, nullptr);
    EXPECT_GT(pic->width, 0);
    // Asking again does not search for the file again.
    log.Clear();
    // A different text, so the request gets past the picture cache and needs the font again.
    TextRenderer::Get("another", TextStyle{});
    EXPECT_FALSE(log.Contains("NoSuchFont.ttf"));
    Fonts::Reset();
    // Clears the placeholder pictures too, or later tests asking for the same texts would get
    // them.
    TextRenderer::ClearCache();
    EXPECT_NE(Fonts::Get(FontFace::Regular, 20), nullptr);
}

TEST(Text, CacheDropsPicturesUnusedForItsLifetime) {
    TextRenderer::ClearCache();
    TextRenderer::SetCacheLifetime(100);
    TextRenderer::Trim(1000);
    TextRenderer::Get("kept", TextStyle{});
    TextRenderer::Get("dropped", TextStyle{});
    // "kept" is asked for every 10 frames, well inside the lifetime of 100, while "dropped" has
    // gone 200 frames unused by the end.
    for (int64_t f = 1000; f <= 1200; f += 10) {
        TextRenderer::Trim(f);
        TextRenderer::Get("kept", TextStyle{});
    }
    EXPECT_EQ(TextRenderer::CacheSize(), 1u);
    // The lifetime is shared, so later tests must not be left with the short one.
    TextRenderer::SetCacheLifetime(600);
}

} // namespace
