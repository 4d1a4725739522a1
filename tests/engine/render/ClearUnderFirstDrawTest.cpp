// The offscreen face skips the frame's clear where the first drawing covers it with opaque
// pixels. Every first drawing must give exactly the pixels of clearing first and drawing after.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// The literal positions and sizes in the cases are chosen against this frame: 24 x 18 covers part
// of it and 91 x 70 overhangs it. Another frame size would change what the cases exercise.
constexpr int kW = 64, kH = 48;

// Soft colours that show any resampling; `hole` leaves a translucent band and clear texels.
std::shared_ptr<Texture> Picture(int w, int h, bool hole = false, uint8_t alpha = 255) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t a = alpha;
            // In a 64-wide picture this clears columns 22 to 31. The translucent row is set
            // afterwards, so it runs unbroken across the clear band.
            if (hole && x > w / 3 && x < w / 2) a = 0;
            if (hole && y == h / 2) a = 120;
            // Green reaches 228 in the last row of a 48-row picture. In the 80-row picture behind
            // `framed` it passes 255 at row 54, and the cast wraps it round.
            img.Set(x, y,
                    {static_cast<uint8_t>(x * 255 / w), static_cast<uint8_t>(40 + y * 4),
                     static_cast<uint8_t>(200 - x * 2), a});
        }
    return Texture::Create(std::move(img));
}

// Source pictures for the cases, mostly in pairs: one the size of the frame for one-to-one drawing
// and one of 24 x 18 that has to be resampled. One set is kept for all the frames of a test, so
// the same texture objects come back each frame.
struct Textures {
    std::shared_ptr<Texture> full = Picture(kW, kH);
    std::shared_ptr<Texture> small = Picture(24, 18);
    std::shared_ptr<Texture> holed = Picture(kW, kH, true);
    std::shared_ptr<Texture> holedSmall = Picture(24, 18, true);
    // Alpha 254 leaves nothing of what is under it in eight bits; 253 does.
    std::shared_ptr<Texture> nearly = Picture(kW, kH, false, 254);
    std::shared_ptr<Texture> nearlySmall = Picture(24, 18, false, 254);
    std::shared_ptr<Texture> almost = Picture(kW, kH, false, 253);
    std::shared_ptr<Texture> almostSmall = Picture(24, 18, false, 253);
    // Opaque but for a clear border 12 texels wide and a translucent patch inside it on the left;
    // drawn one to one in the middle of the frame, neither shows.
    std::shared_ptr<Texture> framed = [] {
        // The picture is 96 x 80, so drawn centred the frame shows its columns 16 to 79 and rows
        // 16 to 63. The copy is edited here and then becomes a texture of its own.
        Image img = Picture(kW + 32, kH + 32)->Pixels();
        for (int y = 0; y < img.Height(); ++y)
            for (int x = 0; x < img.Width(); ++x) {
                const bool border =
                    x < 12 || y < 12 || x >= img.Width() - 12 || y >= img.Height() - 12;
                if (border) img.Set(x, y, {0, 0, 0, 0});
                // Columns 12 and 13 lie just inside the border, so a small shift can bring the
                // patch into the frame while the border stays outside.
                if (x >= 12 && x < 14 && y >= 20 && y < 24) img.Set(x, y, {50, 60, 70, 100});
            }
        return Texture::Create(std::move(img));
    }();
    std::shared_ptr<Texture> flat = Texture::Create(Image(8, 8, {90, 160, 30, 255}));
    std::shared_ptr<Texture> blocky = [] {
        auto t = Picture(16, 12);
        t->SetFilter(FilterMode::Nearest);
        return t;
    }();
};

// A named first drawing. It must leave the backend's state as it found it, because the helper
// draws another picture straight after it in the same frame.
struct Case {
    const char* name;
    std::function<void(RenderBackend&, const Textures&)> first; // the frame's first drawing
};

RectInt All(const Texture& t) {
    return {0, 0, t.Width(), t.Height()};
}

const Case kCases[] = {
    {"OpaqueOneToOneCoversAll",
     [](RenderBackend& b, const Textures& t) {
         b.DrawTexture(*t.full, All(*t.full), {{kW / 2.f, kH / 2.f}, {kW, kH}});
     }},
    {"OpaqueScaledCoversAll",
     [](RenderBackend& b, const Textures& t) {
         b.DrawTexture(*t.small, All(*t.small), {{kW / 2.f, kH / 2.f}, {kW, kH}});
     }},
    {"OpaqueScaledOverhangs",
     [](RenderBackend& b, const Textures& t) {
         // Spans x from -15.2 to 75.8 and y from -9.9 to 60.1, so the frame is covered although no
         // edge falls on a whole pixel.
         b.DrawTexture(*t.small, All(*t.small), {{30.3f, 25.1f}, {91, 70}});
     }},
    {"OpaqueOneToOnePart",
     [](RenderBackend& b, const Textures& t) {
         b.DrawTexture(*t.small, All(*t.small), {{20, 30}, {24, 18}});
     }},
    {"OpaqueOneToOneOffTheEdge",
     [](RenderBackend& b, const Textures& t) {
         // The shift leaves 9 columns and 7 rows of the frame uncovered, where the clear colour
         // has to appear.
         b.DrawTexture(*t.full, All(*t.full), {{kW / 2.f + 9, kH / 2.f - 7}, {kW, kH}});
     }},
    {"ClearOnlyOffTheFrame",
     [](RenderBackend& b, const Textures& t) {
         b.DrawTexture(*t.framed, All(*t.framed), {{kW / 2.f, kH / 2.f}, {kW + 32, kH + 32}});
     }},
    {"ClearBorderShows",
     [](RenderBackend& b, const Textures& t) {
         // Five pixels to the right brings texture column 11, the last of the clear border, to the
         // frame's left edge.
         b.DrawTexture(*t.framed, All(*t.framed), {{kW / 2.f + 5, kH / 2.f}, {kW + 32, kH + 32}});
     }},
    {"TranslucentPatchShows",
     [](RenderBackend& b, const Textures& t) {
         // Three pixels to the right brings in column 13, part of the translucent patch, while the
         // clear border ends at column 11 and stays outside.
         b.DrawTexture(*t.framed, All(*t.framed), {{kW / 2.f + 3, kH / 2.f}, {kW + 32, kH + 32}});
     }},
    {"OpaqueScaledPart",
     [](RenderBackend& b, const Textures& t) {
         b.DrawTexture(*t.small, All(*t.small), {{40.5f, 20.2f}, {37, 29}});
     }},
    {"RegionOfAPicture",
     [](RenderBackend& b, const Textures& t) {
         // The region's 20 columns stop short of the clear band at column 22, but they still cross
         // the translucent row.
         b.DrawTexture(*t.holed, {0, 0, 20, 48}, {{kW / 2.f, kH / 2.f}, {kW, kH}});
     }},
    {"TranslucentOneToOneCoversAll",
     [](RenderBackend& b, const Textures& t) {
         b.DrawTexture(*t.holed, All(*t.holed), {{kW / 2.f, kH / 2.f}, {kW, kH}});
     }},
    {"TranslucentScaledCoversAll",
     [](RenderBackend& b, const Textures& t) {
         b.DrawTexture(*t.holedSmall, All(*t.holedSmall), {{kW / 2.f, kH / 2.f}, {kW, kH}});
     }},
    {"NearlyOpaqueOneToOne",
     [](RenderBackend& b, const Textures& t) {
         b.DrawTexture(*t.nearly, All(*t.nearly), {{kW / 2.f, kH / 2.f}, {kW, kH}});
     }},
    {"NearlyOpaqueScaled",
     [](RenderBackend& b, const Textures& t) {
         b.DrawTexture(*t.nearlySmall, All(*t.nearlySmall), {{kW / 2.f, kH / 2.f}, {kW, kH}});
     }},
    {"AlmostOpaqueOneToOne",
     [](RenderBackend& b, const Textures& t) {
         b.DrawTexture(*t.almost, All(*t.almost), {{kW / 2.f, kH / 2.f}, {kW, kH}});
     }},
    {"AlmostOpaqueScaled",
     [](RenderBackend& b, const Textures& t) {
         b.DrawTexture(*t.almostSmall, All(*t.almostSmall), {{kW / 2.f, kH / 2.f}, {kW, kH}});
     }},
    {"ClippedOneToOne",
     [](RenderBackend& b, const Textures& t) {
         b.SetClip(Rect{5, 7, 40, 30});
         // The quad covers the whole frame but the clip lets through only x 5 to 45 and y 7 to 37.
         // Coverage judged from the quad alone would leave old pixels outside the clip.
         b.DrawTexture(*t.full, All(*t.full), {{kW / 2.f, kH / 2.f}, {kW, kH}});
         // Lifts the clip so that the picture drawn next is not cut by it.
         b.SetClip(std::nullopt);
     }},
    {"ClippedScaled",
     [](RenderBackend& b, const Textures& t) {
         b.SetClip(Rect{5, 7, 40, 30});
         b.DrawTexture(*t.small, All(*t.small), {{kW / 2.f, kH / 2.f}, {kW, kH}});
         b.SetClip(std::nullopt);
     }},
    {"FlatStretched",
     [](RenderBackend& b, const Textures& t) {
         b.DrawTexture(*t.flat, All(*t.flat), {{30.5f, 20}, {41, 29}});
     }},
    {"TurnedScaled",
     [](RenderBackend& b, const Textures& t) {
         // Turned by 20 degrees, the quad still covers the frame: the corner (32, 24) from the
         // centre lies at most 38.3 and 33.5 along the quad's axes, within its half sizes of 45
         // and 40.
         b.DrawTexture(*t.small, All(*t.small), {{kW / 2.f, kH / 2.f}, {90, 80}, 20});
     }},
    {"FlippedScaled",
     [](RenderBackend& b, const Textures& t) {
         ScreenQuad q{{kW / 2.f, kH / 2.f}, {kW, kH}};
         q.flipX = true;
         b.DrawTexture(*t.small, All(*t.small), q);
     }},
    {"NearestScaled",
     [](RenderBackend& b, const Textures& t) {
         // Each texel of the 16 x 12 picture becomes a block of 4 x 4 pixels.
         b.DrawTexture(*t.blocky, All(*t.blocky), {{kW / 2.f, kH / 2.f}, {kW, kH}});
     }},
    {"SteadyTintScaled",
     [](RenderBackend& b, const Textures& t) {
         b.DrawTexture(*t.small, All(*t.small), {{kW / 2.f, kH / 2.f}, {kW, kH}},
                       Color(0.9f, 0.6f, 1, 1));
     }},
    {"SteadyTintOneToOne",
     [](RenderBackend& b, const Textures& t) {
         b.DrawTexture(*t.full, All(*t.full), {{kW / 2.f, kH / 2.f}, {kW, kH}},
                       Color(0.9f, 0.6f, 1, 1));
     }},
    {"FadedScaled",
     [](RenderBackend& b, const Textures& t) {
         // The texture is opaque but the tint's alpha is not, so the clear colour shows through
         // and must be there.
         b.DrawTexture(*t.small, All(*t.small), {{kW / 2.f, kH / 2.f}, {kW, kH}},
                       Color(1, 1, 1, 0.7f));
     }},
    {"FillFirst",
     [](RenderBackend& b, const Textures&) {
         b.FillRect({3, 4, 50, 30}, Color(1, 0.5f, 0, 1));
     }},
    {"GeometryFirst",
     [](RenderBackend& b, const Textures&) {
         // The triangle reaches past the frame's far corner: for (64, 48), 69 / 145 + 53 / 125 is
         // about 0.9, below 1, so the whole frame is inside it.
         const Vertex tri[3] = {{{-5, -5}, Color(1, 0, 0, 1), {}},
                                {{140, -5}, Color(0, 1, 0, 1), {}},
                                {{-5, 120}, Color(0, 0, 1, 1), {}}};
         b.DrawGeometry(nullptr, tri);
     }},
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the object's
// raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class ClearUnderFirstDraw : public ::testing::TestWithParam<Case> {};

// Draws frames 0-5 on a face that skips clears where it can and on one made to clear first
// (reading a frame settles its clear), and expects the same pixels in every frame. Frame 0
// leaves other pixels behind; `draw` draws frame i's first drawing.
void ExpectClearedPixels(const std::function<void(RenderBackend&, int)>& draw) {
    auto skipped = RenderBackend::CreateOffscreen(kW, kH);
    auto cleared = RenderBackend::CreateOffscreen(kW, kH);
    Textures t;
    auto noise = Picture(kW, kH, true);
    for (int frame = 0; frame < 6; ++frame) {
        for (RenderBackend* b : {skipped.get(), cleared.get()}) {
            // Frame 2 switches the clear colour and frame 3 switches it back, so a clear colour
            // carried over from the frame before would show up as well.
            const Color clear = frame == 2 ? Color::Clear() : Color::RGBA8(20, 30, 40, 255);
            b->BeginFrame(clear);
            if (b == cleared.get()) {
                // Only the second face is read here, between BeginFrame and the first drawing.
                // Reading both would settle both clears and leave nothing to compare.
                ASSERT_TRUE(b->ReadPixels().has_value());
            }
            if (frame == 0) {
                b->DrawTexture(*noise, All(*noise), {{kW / 2.f, kH / 2.f}, {kW, kH}, 90});
                // Fills the whole frame with a colour unlike either clear colour, so any pixel
                // that frame 1 fails to clear or cover stands out.
                b->FillRect({0, 0, kW, kH}, Color(0.2f, 0.9f, 0.4f, 1));
            } else {
                draw(*b, frame);
                // Then a small translucent picture over it.
                b->DrawTexture(*t.holedSmall, All(*t.holedSmall), {{40, 20}, {24, 18}},
                               Color(1, 1, 1, 0.6f));
            }
            b->Present();
        }
        std::optional<Image> a = skipped->ReadPixels(), c = cleared->ReadPixels();
        ASSERT_TRUE(a && c);
        int differing = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Color32 p = a->At(x, y), q = c->At(x, y);
                // Counts a pixel once however many channels differ, so a bad frame gives one
                // failure with a total out of 3072 pixels.
                differing += p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a;
            }
        EXPECT_EQ(differing, 0) << "frame " << frame;
    }
}

// Copies are made from the second sighting of a draw on: frames 1-5 draw the case alike.
TEST_P(ClearUnderFirstDraw, GivesThePixelsOfClearingFirst) {
    // Made outside the callback so that the frames share the same textures; the callback holds it
    // by reference only while the call below runs.
    Textures t;
    ExpectClearedPixels([&](RenderBackend& b, int) { GetParam().first(b, t); });
}

// A scaled backdrop that changes from frame to frame (another picture, another place, a fade)
// is resampled again each time.
TEST(ClearUnderFirstDrawChanges, ScaledBackdropsTakingTurns) {
    Textures t;
    ExpectClearedPixels([&](RenderBackend& b, int frame) {
        // Odd frames draw the opaque picture and even ones the holed picture, so no two
        // neighbouring frames use the same source.
        const Texture& picture = frame % 2 ? *t.small : *t.holedSmall;
        // The quad is 68 wide, so shifted by 1.5 it spans -0.5 to 67.5 and still covers the 64
        // columns.
        const float shift = frame >= 4 ? 1.5f : 0;
        b.DrawTexture(picture, All(picture), {{kW / 2.f + shift, kH / 2.f}, {kW + 4, kH + 2}},
                      Color(1, 1, 1, frame == 5 ? 0.5f : 1));
    });
}

INSTANTIATE_TEST_SUITE_P(Draws, ClearUnderFirstDraw, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
