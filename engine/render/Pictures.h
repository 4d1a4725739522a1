#pragma once
// Procedural pictures, anti-aliased and cached by their parameters: asking twice for the same
// picture returns the same texture while it is cached; the cache keeps a budget of pixel bytes,
// and a picture made again after it went has the same pixels. Shapes are white (tint them with the
// drawing colour) unless they carry colours themselves (gradients, shadows). Sizes are in pixels;
// the sprites use `pixelsPerUnit` (100 unless given) and a centred pivot.
#include <cstddef>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Pictures {
  public:
    // A filled disc of the given diameter.
    static Sprite Circle(int diameter, float pixelsPerUnit = 100);
    // A ring: outer diameter and line thickness.
    static Sprite Ring(int diameter, float thickness, float pixelsPerUnit = 100);
    // A rounded rectangle with a nine-slice border equal to the corner radius, so UI images
    // stretch it without distorting the corners.
    static Sprite RoundedRect(int width, int height, float radius, float pixelsPerUnit = 100);
    // The outline only of a rounded rectangle.
    static Sprite RoundedFrame(int width, int height, float radius, float thickness,
                               float pixelsPerUnit = 100);
    // A regular polygon with `sides` corners inside a circle of the given diameter, one corner
    // pointing up.
    static Sprite Polygon(int sides, int diameter, float pixelsPerUnit = 100);
    // A star with `points` tips; `innerRatio` is the inner radius over the outer one.
    static Sprite Star(int points, int diameter, float innerRatio = 0.5f,
                       float pixelsPerUnit = 100);
    // A rectangle shading from `from` to `to`, top to bottom when vertical, else left to right.
    static Sprite Gradient(int width, int height, Color from, Color to, bool vertical = true,
                           float pixelsPerUnit = 100);
    // A blurred dark rounded rectangle to place under panels and cards: the shadowed area is
    // width x height, blurred over `blur` pixels around it (the picture is larger by 2 * blur).
    static Sprite SoftShadow(int width, int height, float radius, float blur,
                             float pixelsPerUnit = 100);
    // A 1 x 1 white pixel (for flat fills).
    static Sprite White();

    // Pictures made so far (tests check that repeated requests hit the cache).
    static size_t CacheSize();
    // Pixel bytes the cache holds, and its budget (the least recently used pictures go first).
    static size_t CacheBytes();
    static size_t CacheBudget();
    static void SetCacheBudget(size_t bytes);
    static void ClearCache();
};

} // namespace engine
