#pragma once
// Flat pictures drawn in code: anti-aliased polygon fills on an image, and the plates the
// quizzes put their pictures and answer rows on. Coordinates are pixels with y down. Baked
// pictures are cached by key; they hold no game state.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace quiz::FlatArt {

using Path = std::vector<engine::Vec2>;

// Blends a filled polygon (even-odd rule) over the image, each pixel covered by the share of
// its 4 x 4 samples inside the polygon.
void FillPolygon(engine::Image& image, const Path& points, engine::Color color);

Path Box(float x0, float y0, float x1, float y1);
Path Ellipse(engine::Vec2 centre, engine::Vec2 radii, int segments = 48);
// A quadratic curve from `from` to `to` bent towards `control`, `steps` points after `from`.
void AppendCurve(Path& path, engine::Vec2 from, engine::Vec2 control, engine::Vec2 to,
                 int steps = 12);
// The path turned by `degrees` (clockwise on screen) around `pivot`.
Path Rotated(const Path& path, engine::Vec2 pivot, float degrees);
// The path moved by `by`, or mirrored around the vertical line at `axisX`.
Path Moved(const Path& path, engine::Vec2 by);
Path MirroredX(const Path& path, float axisX);

// The pixels of a sprite's region.
engine::Image PixelsOf(const engine::Sprite& sprite);
// `layer` blended centred on `canvas`.
void BlendCentred(engine::Image& canvas, const engine::Image& layer,
                  engine::Color tint = engine::Color::White());

// The sprite baked under `key`, made by `make` the first time.
engine::Sprite Baked(const std::string& key, const std::function<engine::Image()>& make);

// A rounded rectangle in one colour.
engine::Sprite Plate(int width, int height, float radius, engine::Color color);
// A rounded rectangle shading from `top` to `bottom`, as an image.
engine::Image GradientTile(int width, int height, float radius, engine::Color top,
                           engine::Color bottom);

} // namespace quiz::FlatArt
