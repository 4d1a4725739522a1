/*
 * Checks the camera fit by rebuilding the visible rectangle from the returned view and measuring
 * the content against it, and checks separately how the strip's pixels become a share of the
 * screen.
 */
#include <gtest/gtest.h>

#include "games/common/ScreenFit.h"

namespace {

using engine::Rect;

// On every shape, with or without the banner's strip, the content shows whole between the strip
// and the menu bar, touching one of the free part's edges (the view is the smallest that fits).
TEST(ScreenFit, ContentShowsWholeBetweenTheBandAndTheMenuBar) {
    const Rect content{-3, -4, 6, 8};
    struct Shape {
        float w, h;
    } shapes[] = {{720, 1280}, {1536, 2048}, {1080, 2340}, {180, 320}};
    for (const Shape& s : shapes)
        for (float bandPixels : {0.f, 108.f, 300.f}) {
            SCOPED_TRACE(::testing::Message() << s.w << "x" << s.h << " band " << bandPixels);
            const float aspect = s.w / s.h;
            const float bar = ScreenFit::MenuBarShare({s.w, s.h}, {0, 0, s.w, s.h});
            // A share of the height, not pixels. On the 180x320 screen a 300 pixel strip would
            // take 0.94 of it, so the limit of one half applies there.
            const float band = ScreenFit::BandShare({s.w, s.h}, bandPixels);
            const ScreenFit::View v = ScreenFit::FitBelowBar(content, aspect, bar, band);
            const Rect seen = ScreenFit::ViewRect(v.centre, v.orthographicSize, aspect);
            // The strip takes its share from the bottom of the view and the menu bar from the top;
            // low and high bound what is left.
            const float low = seen.y + seen.height * band;
            const float high = seen.y + seen.height * (1 - bar);
            EXPECT_GE(content.y, low - 1e-4f);
            EXPECT_LE(content.y + content.height, high + 1e-4f);
            EXPECT_GE(content.x, seen.x - 1e-4f);
            EXPECT_LE(content.x + content.width, seen.x + seen.width + 1e-4f);
            const bool tallFit = std::abs(content.y - low) < 1e-3f &&
                                 std::abs(content.y + content.height - high) < 1e-3f;
            const bool wideFit = std::abs(content.width - seen.width) < 1e-3f;
            // A view larger than needed would leave room both above or below and at the sides, so
            // neither test would hold.
            EXPECT_TRUE(tallFit || wideFit) << "the smallest view that fits";
        }
}

TEST(ScreenFit, BandShareIsTheStripOverTheScreenHeight) {
    EXPECT_EQ(ScreenFit::BandShare({720, 1280}, 0), 0);
    EXPECT_FLOAT_EQ(ScreenFit::BandShare({720, 1280}, 128), 0.1f);
    EXPECT_EQ(ScreenFit::BandShare({720, 1280}, -10), 0);
    EXPECT_EQ(ScreenFit::BandShare({720, 1280}, 5000), 0.5f) << "never more than half";
    // A screen without height gives 0 instead of a division by zero.
    EXPECT_EQ(ScreenFit::BandShare({720, 0}, 128), 0);
}

} // namespace
