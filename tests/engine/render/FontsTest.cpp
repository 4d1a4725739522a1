/*
 * Exercises the limit on open fonts: asking for many sizes must keep the open count bounded, and
 * text drawn with a font opened again must match its earlier pixels.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include "engine/render/Fonts.h"
#include "engine/render/Text.h"

using namespace engine;

namespace {

// Gives an empty image when there is no picture or no glyphs, which the caller's assertion
// catches.
Image TextPixels(const char* text, int size) {
    TextStyle style;
    style.size = size;
    auto picture = TextRenderer::Get(text, style);
    return picture && picture->glyphs ? picture->glyphs->Pixels() : Image();
}

TEST(Fonts, ManySizesKeepFewFontsOpenAndAReopenedFontDrawsAlike) {
    Fonts::Reset();
    TextRenderer::ClearCache();
    const Image before = TextPixels("Level 12", 37);
    ASSERT_FALSE(before.Empty());
    for (int size = 10; size < 70; ++size) {
        TTF_Font* font = Fonts::Get(FontFace::Bold, size);
        ASSERT_NE(font, nullptr);
        EXPECT_GT(TTF_FontHeight(font), 0) << "a font just returned is open";
    }
    EXPECT_LE(Fonts::OpenCount(), 24u);
    // Without this, the cached picture could be returned and the comparison would not draw the
    // text again.
    TextRenderer::ClearCache();
    EXPECT_EQ(TextPixels("Level 12", 37).Pixels(), before.Pixels());
    // A font asked for again and again stays open while others come and go.
    TTF_Font* kept = Fonts::Get(FontFace::Regular, 20);
    for (int size = 100; size < 160; ++size) {
        Fonts::Get(FontFace::Regular, size);
        EXPECT_EQ(Fonts::Get(FontFace::Regular, 20), kept);
    }
    // Leaves no fonts or cached text behind for later tests.
    Fonts::Reset();
    TextRenderer::ClearCache();
}

} // namespace
