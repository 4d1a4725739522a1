#pragma once
// Draws a sprite at its object's transform, tinted by `color`, optionally flipped, and clipped
// by sprite masks when asked.
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

enum class SpriteMaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

// How the sprite fills its size: Simple stretches the whole picture; Sliced keeps the
// nine-slice corners (needs a border) and stretches the middle.
enum class SpriteDrawMode { Simple = 0, Sliced = 1 };

class SpriteRenderer final : public Renderer {
  public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite sprite, Color color = Color::White())
        : sprite(std::move(sprite)), color(color) {}

    Sprite sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // World size used by Sliced mode (Simple uses the sprite's own size).
    Vec2 size{1, 1};

    void Draw(const RenderContext& context) override;
    Bounds WorldBounds() const override;

  private:
    // Masked sprites are composed on the CPU at screen resolution and kept until the sprite,
    // its place or a mask changes.
    void DrawMasked(const RenderContext& context, const ScreenFrame& frame, Rect local);
    std::shared_ptr<Texture> _masked;
    std::vector<double> _maskedKey;
};

// Hides or reveals masked sprites: a pixel of a sprite with VisibleInsideMask shows only where
// some active mask's picture has alpha above `alphaCutoff`; VisibleOutsideMask the reverse.
// The mask itself is not drawn.
class SpriteMask : public Component {
  public:
    SpriteMask() = default;
    explicit SpriteMask(Sprite sprite) : sprite(std::move(sprite)) {}

    Sprite sprite;
    float alphaCutoff = 0.5f;

    // True when the world point lies on an opaque enough pixel of the mask.
    bool Covers(Vec3 world) const;

  private:
    ComponentRegistry<SpriteMask>::Membership _membership{this};
};

} // namespace engine
