/*
 * Makes a landmark's picture by its key, either from a drawing coded here or from an emoji, both
 * set on the same rounded sky tile. Picture tries the drawing first, then the emoji, and falls
 * back to a placeholder with a warning. The drawings use coordinates from 0 to 300 with y growing
 * downwards, and later shapes cover earlier ones, so the order of the fills is part of the
 * picture. Tile paints the sky, runs the drawing and cuts the corners.
 */
#include "games/quiz/LandmarkQuiz/LandmarkArt.h"

#include <cmath>
#include <functional>
#include <map>

#include "engine/core/Log.h"
#include "engine/render/Glyphs.h"
#include "engine/render/Pictures.h"
#include "games/quiz/LandmarkQuiz/LandmarkQuizData.h"
#include "games/quiz/common/FlatArt.h"

namespace LandmarkQuiz::LandmarkArt {
namespace {

using engine::Color;
using engine::Image;
using engine::Vec2;
using quiz::FlatArt::Box;
using quiz::FlatArt::Ellipse;
using quiz::FlatArt::FillPolygon;
using quiz::FlatArt::Path;

constexpr Color kSkyTop = Color::RGBA8(120, 196, 250);
constexpr Color kSkyBottom = Color::RGBA8(214, 240, 255);
constexpr Color kGrass = Color::RGBA8(128, 196, 104);
constexpr float kCorner = 44;

// A path: straight points, then a curve through a control point to its end.
Path Curved(Path start, Vec2 control, Vec2 end) {
    // The curve begins at the path's last point, so the path must hold at least one point.
    quiz::FlatArt::AppendCurve(start, start.back(), control, end);
    return start;
}

void Eiffel(Image& im) {
    const Color iron = Color::RGBA8(110, 76, 58), light = Color::RGBA8(140, 98, 74);
    FillPolygon(im, Box(0, 262, 300, 300), kGrass);
    const Path leg{{58, 264}, {100, 264}, {138, 170}, {122, 170}};
    FillPolygon(im, leg, iron);
    // Mirroring at x 150 turns x into 300 - x, so the foot at 58 lands at 242 and both legs stay
    // alike when one is edited.
    FillPolygon(im, quiz::FlatArt::MirroredX(leg, 150), iron);
    // The arch between the legs, under the first platform.
    FillPolygon(im, Curved({{196, 176}, {104, 176}, {110, 202}}, {150, 168}, {190, 202}), iron);
    // Drawn after the legs to cover their tops at y 170.
    FillPolygon(im, Box(98, 160, 202, 177), light);
    FillPolygon(im, Path{{122, 160}, {178, 160}, {162, 100}, {138, 100}}, iron);
    FillPolygon(im, Box(128, 92, 172, 102), light);
    FillPolygon(im, Path{{139, 92}, {161, 92}, {153, 40}, {147, 40}}, iron);
    FillPolygon(im, Box(143, 32, 157, 42), light);
    FillPolygon(im, Box(148.5f, 12, 151.5f, 34), iron);
}

void BigBen(Image& im) {
    const Color stone = Color::RGBA8(214, 180, 122), pale = Color::RGBA8(228, 198, 146);
    const Color dark = Color::RGBA8(150, 116, 70), slate = Color::RGBA8(86, 100, 112);
    FillPolygon(im, Box(30, 252, 270, 300), Color::RGBA8(198, 164, 108));
    // The windows run across the whole base, and the tower filled next hides the three that start
    // at 128, 150 and 172.
    for (float x = 40; x < 270; x += 22)
        FillPolygon(im, Box(x, 262, x + 8, 290), dark);
    FillPolygon(im, Box(118, 118, 182, 300), stone);
    for (float x = 126; x < 180; x += 12)
        FillPolygon(im, Box(x, 206, x + 3, 300), dark);
    FillPolygon(im, Box(112, 118, 188, 196), pale);
    // The dark disc is 4 units larger in radius than the pale one over it, which leaves a rim
    // around the clock face.
    FillPolygon(im, Ellipse({150, 157}, {33, 33}), dark);
    FillPolygon(im, Ellipse({150, 157}, {29, 29}), Color::RGBA8(255, 248, 226));
    FillPolygon(im, Box(148.5f, 133, 151.5f, 158), Color::RGBA8(40, 40, 48));
    // The second hand is drawn upright and turned by 60 about the face's centre, two hour marks
    // away from the first.
    FillPolygon(im, quiz::FlatArt::Rotated(Box(148.5f, 140, 151.5f, 158), {150, 157}, 60),
                Color::RGBA8(40, 40, 48));
    FillPolygon(im, Box(120, 88, 180, 118), stone);
    for (float x = 127; x < 175; x += 12)
        FillPolygon(im, Box(x, 94, x + 7, 114), dark);
    FillPolygon(im, Path{{114, 89}, {186, 89}, {150, 24}}, slate);
    FillPolygon(im, Path{{110, 90}, {124, 90}, {117, 66}}, slate);
    FillPolygon(im, Path{{176, 90}, {190, 90}, {183, 66}}, slate);
    FillPolygon(im, Box(148.5f, 8, 151.5f, 26), slate);
}

void Pyramids(Image& im) {
    const Color lit = Color::RGBA8(238, 192, 108), shade = Color::RGBA8(196, 140, 62);
    FillPolygon(im, Ellipse({236, 66}, {24, 24}), Color::RGBA8(255, 222, 120));
    FillPolygon(im, Box(0, 240, 300, 300), Color::RGBA8(233, 200, 132));
    // Both faces share the edge from the apex to split, so moving split changes how much of the
    // pyramid is lit without opening a gap.
    auto pyramid = [&](Vec2 apex, float left, float split, float right, float base) {
        FillPolygon(im, Path{{left, base}, apex, {split, base}}, lit);
        FillPolygon(im, Path{{split, base}, apex, {right, base}}, shade);
    };
    // Drawn from back to front: the bases step down from 246 to 252 to 258, and each pyramid may
    // cover part of the one before.
    pyramid({80, 150}, 20, 96, 150, 246);
    pyramid({176, 74}, 68, 202, 290, 252);
    pyramid({46, 206}, 4, 56, 92, 258);
}

void Pisa(Image& im) {
    const Color marble = Color::RGBA8(246, 241, 230), shade = Color::RGBA8(216, 206, 188);
    const Color arch = Color::RGBA8(186, 174, 154);
    FillPolygon(im, Box(0, 258, 300, 300), kGrass);
    const Vec2 pivot{150, 262};
    // Parts are given upright and all turned about the middle of the tower's foot, so they stay
    // aligned. The turn lifts one lower corner by about 3.8 units, from 262 to 258.2, still below
    // the grass edge at 258, so no sky shows under it.
    auto lean = [&](const Path& p, Color c) {
        FillPolygon(im, quiz::FlatArt::Rotated(p, pivot, 5.5f), c);
    };
    lean(Box(110, 92, 190, 262), marble);
    lean(Box(172, 92, 190, 262), shade);
    for (float y = 236; y > 100; y -= 27) {
        lean(Box(104, y - 4, 196, y), shade);
        for (float x = 116; x < 186; x += 15)
            lean(Box(x, y - 22, x + 7, y - 8), arch);
    }
    lean(Box(122, 62, 178, 92), marble);
    lean(Box(166, 62, 178, 92), shade);
    lean(Box(116, 58, 184, 64), shade);
    for (float x = 130; x < 172; x += 14)
        lean(Box(x, 68, x + 7, 86), arch);
}

void TajMahal(Image& im) {
    const Color white = Color::RGBA8(252, 250, 245), shade = Color::RGBA8(226, 220, 208);
    const Color dark = Color::RGBA8(196, 186, 168);
    FillPolygon(im, Box(0, 262, 300, 300), kGrass);
    FillPolygon(im, Box(138, 262, 162, 300), Color::RGBA8(104, 178, 232));
    FillPolygon(im, Box(26, 248, 274, 264), shade);
    for (float x : {44.f, 256.f}) {
        FillPolygon(im, Box(x - 6, 132, x + 6, 250), white);
        FillPolygon(im, Box(x - 9, 168, x + 9, 172), shade);
        FillPolygon(im, Box(x - 9, 206, x + 9, 210), shade);
        FillPolygon(im, Ellipse({x, 128}, {10, 9}), white);
        FillPolygon(im, Box(x - 1, 110, x + 1, 120), dark);
    }
    FillPolygon(im, Box(80, 160, 220, 250), white);
    FillPolygon(im, Box(80, 160, 94, 250), shade);
    FillPolygon(im, Box(206, 160, 220, 250), shade);
    // The outline goes up the left side, over two curves that meet at the tip {150, 172}, and down
    // the right. Each curve has to start where the last one ended, or the edge would jump.
    Path iwan{{128, 250}, {128, 200}};
    quiz::FlatArt::AppendCurve(iwan, {128, 200}, {128, 180}, {150, 172});
    quiz::FlatArt::AppendCurve(iwan, {150, 172}, {172, 180}, {172, 200});
    iwan.push_back({172, 250});
    FillPolygon(im, iwan, dark);
    for (float x : {100.f, 184.f})
        for (float y : {176.f, 214.f})
            FillPolygon(im, Box(x, y, x + 16, y + 28), dark);
    FillPolygon(im, Box(118, 140, 182, 162), white);
    Path dome{{116, 142}};
    // The control points at x 98 and 202 lie outside the base, which runs from 116 to 184, and
    // this makes the dome bulge.
    quiz::FlatArt::AppendCurve(dome, {116, 142}, {98, 92}, {150, 76}, 16);
    quiz::FlatArt::AppendCurve(dome, {150, 76}, {202, 92}, {184, 142}, 16);
    FillPolygon(im, dome, white);
    FillPolygon(im, Path{{170, 96}, {184, 142}, {172, 142}}, shade);
    FillPolygon(im, Box(148.5f, 54, 151.5f, 80), dark);
    for (float x : {104.f, 196.f}) {
        FillPolygon(im, Box(x - 12, 150, x + 12, 162), white);
        FillPolygon(im, Ellipse({x, 148}, {13, 12}), white);
    }
}

void OperaHouse(Image& im) {
    const Color sail = Color::RGBA8(255, 255, 255), shade = Color::RGBA8(212, 218, 226);
    FillPolygon(im, Box(0, 238, 300, 300), Color::RGBA8(64, 146, 222));
    for (float y : {256.f, 274.f, 290.f})
        FillPolygon(im, Box(20, y, 280, y + 2), Color::RGBA8(118, 184, 240));
    FillPolygon(im, Box(26, 218, 282, 242), Color::RGBA8(204, 142, 96));
    FillPolygon(im, Box(26, 236, 282, 242), Color::RGBA8(170, 112, 74));
    // The right foot comes first so that the curve starts from the left one and rises to the apex.
    // The shaded strip takes 22 percent of the width: for feet at 128 and 216 that is about 19
    // units, from 197 to 216.
    auto shell = [&](float left, float right, Vec2 apex) {
        FillPolygon(im, Curved({{right, 220}, {left, 220}}, {left + 14, apex.y + 30}, apex), sail);
        FillPolygon(im, Path{apex, {right, 220}, {right - (right - left) * 0.22f, 220}}, shade);
    };
    shell(128, 216, {206, 108});
    shell(192, 264, {254, 138});
    shell(66, 152, {142, 92});
    shell(38, 96, {90, 158});
}

// A key here must equal the landmark's key in the data, because Picture looks up both with the
// same string.
const std::map<std::string, std::function<void(Image&)>>& Drawings() {
    static const std::map<std::string, std::function<void(Image&)>> drawings = {
        {"eiffel_tower", Eiffel},       {"big_ben", BigBen},
        {"pyramids_of_giza", Pyramids}, {"leaning_tower_of_pisa", Pisa},
        {"taj_mahal", TajMahal},        {"sydney_opera_house", OperaHouse},
    };
    return drawings;
}

// The sky square, the picture on it, and the rounded corners cut last so nothing spills.
Image Tile(const std::function<void(Image&)>& draw) {
    Image im = quiz::FlatArt::PixelsOf(
        engine::Pictures::Gradient(kTileSize, kTileSize, kSkyTop, kSkyBottom));
    draw(im);
    // Both colours are white because only the mask's alpha is used.
    const Image mask =
        quiz::FlatArt::GradientTile(kTileSize, kTileSize, kCorner, Color::White(), Color::White());
    // Scales each pixel's alpha by the mask's and leaves its colour alone: 255 under a mask of 128
    // becomes 128, and under 0 it vanishes.
    for (int y = 0; y < im.Height(); ++y)
        for (int x = 0; x < im.Width(); ++x)
            im.Row(y)[x].a = static_cast<uint8_t>(im.Row(y)[x].a * mask.At(x, y).a / 255);
    return im;
}

const Landmark* Find(const std::string& key) {
    for (const Landmark& l : Landmarks())
        if (key == l.key) return &l;
    return nullptr;
}

} // namespace

// False also for a landmark that has only an emoji, although Picture can still show it.
bool IsDrawn(const std::string& key) {
    return Drawings().count(key) > 0;
}

engine::Sprite Picture(const std::string& key) {
    const Landmark* landmark = Find(key);
    auto drawing = Drawings().find(key);
    if (drawing != Drawings().end())
        return quiz::FlatArt::Baked("landmark " + key, [&] { return Tile(drawing->second); });
    if (landmark && landmark->emoji) {
        const engine::Sprite glyph = engine::Glyphs::Emoji(landmark->emoji);
        // A missing glyph is returned as it is, not set on a sky tile, so IsPlaceholder can still
        // recognise it.
        if (engine::Glyphs::IsPlaceholder(glyph)) return glyph;
        return quiz::FlatArt::Baked("landmark " + key, [&] {
            return Tile([&](Image& im) {
                const Image pixels = quiz::FlatArt::PixelsOf(glyph);
                // The height is fixed and the width follows the glyph's proportions: 120 by 100
                // pixels become 276 by 230.
                const int h = 230;
                const int w =
                    static_cast<int>(std::lround(float(h) * pixels.Width() / pixels.Height()));
                quiz::FlatArt::BlendCentred(im, pixels.Resized(w, h));
            });
        });
    }
    engine::EngineLog::Warning("LandmarkQuiz: no picture of '" + key + "'");
    return engine::Glyphs::Placeholder();
}

} // namespace LandmarkQuiz::LandmarkArt
