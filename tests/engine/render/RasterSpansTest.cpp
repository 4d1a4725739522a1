// Rows filled the fast way (runs of one colour, four pixels a step, plain fills) give exactly the
// pixels of filling them one pixel at a time, over a frame of noise, clipped or not. Triangles:
// steep and slow colour ramps, one-colour ones, clear, opaque and translucent colours, and
// triangles too small or too flat to cover a pixel centre. Scaled pictures: flat areas, soft
// rims and clear surroundings, stretched, shrunk, flipped, turned and tinted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/render/SoftwareRaster.h"

using namespace engine;
using namespace engine::software;

namespace {

constexpr int kW = 320, kH = 48;

// A frame of premultiplied noise, clear and opaque pixels included (the same every call).
std::vector<uint32_t> Noise() {
    uint32_t s = 777;
    auto next = [&] {
        s ^= s << 13, s ^= s >> 17, s ^= s << 5;
        return s;
    };
    std::vector<uint32_t> f(static_cast<size_t>(kW) * kH);
    for (uint32_t& p : f) {
        const uint32_t pick = next() % 4;
        const uint32_t a = pick == 0 ? 0 : pick == 1 ? 255 : next() % 256;
        auto ch = [&] { return a == 0 ? 0 : next() % (a + 1); };
        const uint32_t r = ch(), g = ch(), b = ch();
        p = Pack(a, r, g, b);
    }
    return f;
}

struct Case {
    const char* what;
    Vertex a, b, c;
    bool drawsSomething;
    ClipBox clip = {0, 0, kW, kH};
};

Vertex V(float x, float y, Color c) {
    return {{x, y}, c, {}};
}

TEST(TriangleSpans, FastRowsGiveThePixelsOfThePlainRows) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Color red(0.9f, 0.1f, 0.2f, 1), blue(0.1f, 0.3f, 0.95f, 1);
    const Color glass(0.4f, 0.8f, 0.6f, 0.45f), clear(1, 1, 1, 0);
    const Case cases[] = {
        // A screen-wide quad half with colours only up and down: one colour per row.
        {"vertical ramp, opaque", V(-5, -3, red), V(330, -3, red), V(330, 52, blue), true},
        {"vertical ramp, translucent", V(-5, -3, glass), V(330, -3, glass),
         V(330, 52, Color(glass.r, glass.g, glass.b, 0)), true},
        // Level changes every few hundred pixels, in all four channels, up and down.
        {"slow ramp rising", V(-300, -10, Color(0.40f, 0.20f, 0.70f, 0.60f)),
         V(620, -10, Color(0.43f, 0.22f, 0.73f, 0.63f)),
         V(160, 400, Color(0.41f, 0.21f, 0.71f, 0.61f)), true},
        {"slow ramp falling", V(-300, -10, Color(0.60f, 0.52f, 0.30f, 1)),
         V(620, -10, Color(0.57f, 0.50f, 0.27f, 0.97f)), V(160, 400, Color(0.58f, 0.51f, 0.28f, 1)),
         true},
        {"slow ramp at the ends of the range", V(-300, -10, Color(1, 0, 0.002f, 0.998f)),
         V(620, -10, Color(0.985f, 0.012f, 0, 1)), V(160, 400, Color(1, 0, 0, 1)), true},
        {"steep ramp", V(2, 3, red), V(310, 10, blue), V(150, 46, glass), true},
        {"steep ramp, opaque", V(2, 3, red), V(310, 10, blue), V(150, 46, Color(0.2f, 1, 0.4f, 1)),
         true},
        {"steep ramp, opaque, colours past the range", V(2, 3, Color(2, -1, 0.5f, 1)),
         V(310, 10, Color(-1, 3, 0.5f, 1)), V(150, 46, Color(0.5f, 0.5f, 9, 1)), true},
        {"steep ramp, colours past the range", V(2, 3, Color(1.6f, -0.4f, 0.5f, 1.3f)),
         V(310, 10, Color(-1, 2, 0.5f, -0.2f)), V(150, 46, glass), true},
        {"fading to clear", V(0, 0, glass), V(320, 0, clear), V(0, 48, glass), true},
        {"one colour, opaque", V(10.2f, 4.7f, red), V(300.6f, 20.1f, red), V(90.3f, 44.9f, red),
         true},
        {"one colour, translucent", V(10.2f, 4.7f, glass), V(300.6f, 20.1f, glass),
         V(90.3f, 44.9f, glass), true},
        {"one colour, clear", V(10, 4, clear), V(300, 20, clear), V(90, 44, clear), false},
        {"clear everywhere, ramped", V(10, 4, Color(1, 0, 0, 0)), V(300, 20, Color(0, 1, 0, 0)),
         V(90, 44, Color(0, 0, 1, 0)), false},
        {"clipped to a box",
         V(-40, -20, red),
         V(360, 10, glass),
         V(100, 70, blue),
         true,
         {37, 9, 211, 33}},
        {"clipped slow ramp",
         V(-300, -10, Color(0.40f, 0.20f, 0.70f, 0.60f)),
         V(620, -10, Color(0.43f, 0.22f, 0.73f, 0.63f)),
         V(160, 400, Color(0.41f, 0.21f, 0.71f, 0.61f)),
         true,
         {101, 5, 290, 40}},
        {"wholly off the frame", V(400, 10, red), V(500, 10, blue), V(450, 40, glass), false},
        {"clip box empty",
         V(-40, -20, red),
         V(360, 10, glass),
         V(100, 70, blue),
         false,
         {50, 20, 50, 30}},
        {"edges on pixel centres", V(10.5f, 10.5f, red), V(200.5f, 10.5f, blue),
         V(10.5f, 40.5f, glass), true},
        {"a pixel wide", V(50.2f, 2, red), V(51.8f, 2, blue), V(51, 45, glass), true},
        {"tiny, no centre inside", V(20.1f, 20.1f, red), V(20.4f, 20.1f, blue),
         V(20.2f, 20.4f, glass), false},
        {"tiny, one centre inside", V(20.3f, 20.3f, red), V(20.9f, 20.3f, blue),
         V(20.5f, 20.9f, glass), true},
        {"collinear", V(0, 0, red), V(100, 20, blue), V(200, 40, glass), false},
        {"two corners the same", V(5, 5, red), V(5, 5, blue), V(90, 40, glass), false},
        {"not a number", V(nan, 5, red), V(60, 5, blue), V(30, 40, glass), false},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> fast = Noise(), plain = fast;
        const Target ft{fast.data(), kW, kH, c.clip}, pt{plain.data(), kW, kH, c.clip};
        FillTriangle(ft, c.a, c.b, c.c, nullptr, false, Spans::Fast);
        FillTriangle(pt, c.a, c.b, c.c, nullptr, false, Spans::Plain);
        EXPECT_EQ(fast, plain) << c.what;
        EXPECT_EQ(plain != Noise(), c.drawsSomething) << c.what;
        // Nothing outside the clip changes.
        const std::vector<uint32_t> before = Noise();
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const bool inside =
                    x >= c.clip.x0 && x < c.clip.x1 && y >= c.clip.y0 && y < c.clip.y1;
                const size_t i = static_cast<size_t>(y) * kW + x;
                if (!inside) {
                    ASSERT_EQ(fast[i], before[i]) << c.what << " at " << x << ", " << y;
                }
            }
    }
}

// Triangles sharing an edge cover every pixel once, the fast way as the plain one: a
// translucent quad split in two blends each pixel a single time.
TEST(TriangleSpans, AQuadOfTwoHalvesBlendsEachPixelOnce) {
    const Color top(0.2f, 0.6f, 0.9f, 0.5f), bottom(0.9f, 0.5f, 0.1f, 0.5f);
    for (Spans spans : {Spans::Fast, Spans::Plain}) {
        std::vector<uint32_t> frame(static_cast<size_t>(kW) * kH, Pack(255, 0, 0, 0));
        const Target t{frame.data(), kW, kH, {0, 0, kW, kH}};
        const Vertex a = V(0, 0, bottom), b = V(kW, 0, bottom), c = V(kW, kH, top),
                     d = V(0, kH, top);
        FillTriangle(t, a, b, c, nullptr, false, spans);
        FillTriangle(t, a, c, d, nullptr, false, spans);
        // Each pixel holds its row's colour blended once over black (twice would be half
        // as bright again).
        for (int y = 0; y < kH; ++y) {
            const float f = (y + 0.5f) / kH; // rows run down from the top colour
            const float want = 255 * 0.5f * (top.r * (1 - f) + bottom.r * f);
            for (int x = 0; x < kW; ++x) {
                const uint32_t p = frame[static_cast<size_t>(y) * kW + x];
                ASSERT_NEAR(static_cast<float>((p >> 16) & 0xFF), want, 2.f)
                    << "row " << y << " pixel " << x;
            }
        }
    }
}

// A 24 x 20 picture: a clear surround, an opaque disc with a soft rim, a translucent band of one
// colour and a few single texels that break the flat areas.
Surface Picture() {
    Surface s;
    s.width = 24, s.height = 20;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const float d = std::hypot(x - 9.5f, y - 9.5f);
            uint32_t p = 0;
            if (d < 6)
                p = Pack(255, 200, 40, 90);
            else if (d < 8) {
                const uint32_t a = static_cast<uint32_t>(255 * (8 - d) / 2);
                p = Pack(a, a * 200 / 255, a * 40 / 255, a * 90 / 255);
            }
            if (x >= 18 && x < 22) p = Pack(128, 20, 60, 100);
            if ((x == 9 && y == 9) || (x == 19 && y == 3)) p = Pack(255, 255, 255, 255);
            s.pixels.push_back(p);
        }
    return s;
}

TEST(QuadSpans, FastRowsGiveThePixelsOfThePlainRows) {
    const Surface picture = Picture();
    struct QuadCase {
        const char* what;
        ScreenQuad quad;
        RectInt region;
        Color tint = Color::White();
        ClipBox clip = {0, 0, kW, kH};
    };
    const RectInt all{0, 0, 24, 20};
    const QuadCase cases[] = {
        {"stretched", {{120.3f, 23.6f}, {91.7f, 40.2f}}, all},
        {"stretched a lot across", {{160, 24}, {300.5f, 44}}, all},
        {"a little larger", {{60.25f, 20.5f}, {24.3f, 20.2f}}, all},
        {"shrunk", {{40.6f, 30.1f}, {13.4f, 11}}, all},
        {"part of the picture", {{200.4f, 24.2f}, {70, 40}}, {4, 3, 17, 14}},
        {"the band alone", {{90, 20}, {150, 33}}, {18, 0, 4, 20}},
        {"tinted", {{120.3f, 23.6f}, {91.7f, 40.2f}}, all, Color(1, 0.6f, 0.3f, 0.8f)},
        {"flipped across", {{120.3f, 23.6f}, {-91.7f, 40.2f}}, all},
        {"flipped up and down", {{120.3f, 23.6f}, {91.7f, 40.2f}, 0, false, true}, all},
        {"turned", {{150, 24}, {80, 38}, 17}, all},
        {"clipped", {{120.3f, 23.6f}, {191.7f, 60.2f}}, all, Color::White(), {53, 7, 171, 41}},
        {"off the left edge", {{-10.6f, 24}, {90, 44}}, all},
    };
    for (const QuadCase& c : cases) {
        std::vector<uint32_t> fast = Noise(), plain = fast;
        const Target ft{fast.data(), kW, kH, c.clip}, pt{plain.data(), kW, kH, c.clip};
        QuadPlan plan;
        ASSERT_TRUE(PlanQuad(ft, c.region, c.quad, false, plan)) << c.what;
        ASSERT_FALSE(plan.nearest) << c.what;
        RunQuad(ft, picture, c.region, plan, Tint(c.tint), nullptr, nullptr, Spans::Fast);
        RunQuad(pt, picture, c.region, plan, Tint(c.tint), nullptr, nullptr, Spans::Plain);
        EXPECT_EQ(fast, plain) << c.what;
        EXPECT_NE(plain, Noise()) << c.what << " drew nothing";
    }
}

// A copy blended with a tint that changes from frame to frame (a fade), four pixels a step,
// against blending each texel through the tint one at a time.
TEST(TintedBlit, GivesThePixelsOfBlendingEachTexel) {
    Surface copy;
    copy.width = 23, copy.height = 9; // rows that end between steps of four
    const std::vector<uint32_t> noise = Noise();
    copy.pixels.assign(noise.begin(), noise.begin() + copy.width * copy.height);
    copy.pixels[5] = 0x00FF8040u; // a clear texel with stray colour bytes
    // Stretches of one opaque texel: long ones (at a row's start, inside, at its end), a short
    // one, and one broken by a translucent texel.
    auto stretch = [&](int row, int from, int to, uint32_t c) {
        std::fill(copy.pixels.begin() + row * copy.width + from,
                  copy.pixels.begin() + row * copy.width + to, c);
    };
    stretch(1, 0, 8, 0xFF336699u);
    stretch(2, 3, 16, 0xFFFFFFFFu);
    stretch(3, 4, 11, 0xFF102030u);
    stretch(4, 15, 23, 0xFFFFFFFFu);
    stretch(5, 2, 20, 0xFF808080u);
    copy.pixels[5 * copy.width + 9] = 0x80404040u;
    const Color tints[] = {
        Color(1, 1, 1, 0.5f),          Color(1, 0.6f, 0.3f, 0.8f), Color(1, 1, 1, 0),
        Color(0.2f, 1, 1, 1),          Color(1, 1, 1, 0.996f),     Color(0, 0, 0, 1),
        Color(0.9f, 0.9f, 0.9f, 0.25f)};
    for (const Color& c : tints) {
        const Tint tint(c);
        std::vector<uint32_t> fast = Noise(), plain = fast;
        const Target ft{fast.data(), kW, kH, {0, 0, kW, kH}};
        BlitSurfaceTinted(ft, copy, 37, 11, tint);
        for (int y = 0; y < copy.height; ++y)
            for (int x = 0; x < copy.width; ++x) {
                const uint32_t in = copy.pixels[static_cast<size_t>(y) * copy.width + x];
                if (in >> 24)
                    Over(plain[static_cast<size_t>(y + 11) * kW + x + 37], tint.Apply(in));
            }
        EXPECT_EQ(fast, plain) << c.r << " " << c.g << " " << c.b << " " << c.a;
    }
}

// A one-to-one copy of a picture of a frame (texels of alpha 254 and 255, stretches of each, and
// clear and translucent ones) over noise, against blending each texel on its own.
TEST(OneToOneCopy, GivesThePixelsOfBlendingEachTexel) {
    Surface copy;
    copy.width = 41, copy.height = 7;
    const std::vector<uint32_t> noise = Noise();
    copy.pixels.assign(noise.begin(), noise.begin() + copy.width * copy.height);
    for (int y = 0; y < copy.height; ++y)
        for (int x = 0; x < copy.width; ++x) {
            uint32_t& p = copy.pixels[static_cast<size_t>(y) * copy.width + x];
            // Most rows nearly opaque, with colour as high as the alpha allows.
            if (y % 3 != 2 && (x + y) % 5 != 0)
                p = (x / 4 + y) % 2 ? Pack(254, 254, 200 % (x + 1), 254) : (p | 0xFF000000u);
        }
    std::vector<uint32_t> fast = Noise(), plain = fast;
    const Target ft{fast.data(), kW, kH, {0, 0, kW, kH}};
    const int x0 = 17, y0 = 9; // bottom-left, screen pixels
    const ScreenQuad quad{{x0 + copy.width * 0.5f, y0 + copy.height * 0.5f},
                          {static_cast<float>(copy.width), static_cast<float>(copy.height)}};
    const RectInt all{0, 0, copy.width, copy.height};
    QuadPlan plan;
    ASSERT_TRUE(PlanQuad(ft, all, quad, true, plan));
    ASSERT_TRUE(plan.oneToOne);
    RunQuad(ft, copy, all, plan, Tint(Color::White()));
    for (int y = 0; y < copy.height; ++y)
        for (int x = 0; x < copy.width; ++x) {
            const int row = kH - (y0 + copy.height) + y;
            Over(plain[static_cast<size_t>(row) * kW + x0 + x],
                 copy.pixels[static_cast<size_t>(y) * copy.width + x]);
        }
    EXPECT_EQ(fast, plain);
}

} // namespace
