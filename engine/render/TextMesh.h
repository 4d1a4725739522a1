#pragma once
// A text label that lives in the world (on a ball, over a piece): drawn at its object's
// transform like a sprite, in sorting order with the other renderers.
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Text.h"

namespace engine {

class TextMesh final : public Renderer {
  public:
    TextMesh() = default;
    explicit TextMesh(std::string text) : text(std::move(text)) {}

    std::string text;
    TextStyle style;           // pixel size, bold, alignment, wrapping, outline
    float pixelsPerUnit = 100; // text pixels per world unit
    Color color = Color::White();
    Color outlineColor = Color::Black();
    // Which point of the text sits on the object's position (0..1, bottom-left origin).
    Vec2 anchor{0.5f, 0.5f};

    // World size of the current text.
    Vec2 WorldSize() const;

    void Draw(const RenderContext& context) override;
    Bounds WorldBounds() const override;
};

} // namespace engine
