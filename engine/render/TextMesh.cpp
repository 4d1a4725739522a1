/*
 * Draws a world label from the cached text picture. Size, bounds and drawing each fetch the
 * picture for the current text and style, so edits take effect on the next call without any
 * notification.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RenderInternal.h"

namespace engine {

Vec2 TextMesh::WorldSize() const {
    if (text.empty()) return {};
    auto pic = TextRenderer::Get(text, style);
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return {pic->width / ppu, pic->height / ppu};
}

Bounds TextMesh::WorldBounds() const {
    const Transform& t = GetTransform();
    Vec2 size = WorldSize();
    // A size of 2 x 1 with the anchor at its centre puts the bottom-left corner at (-1, -0.5).
    Vec2 lo{-anchor.x * size.x, -anchor.y * size.y};
    Bounds b{t.TransformPoint({lo.x, lo.y, 0}), {}};
    // All four corners are needed because the transform may rotate the label.
    b.Encapsulate(t.TransformPoint({lo.x + size.x, lo.y + size.y, 0}));
    b.Encapsulate(t.TransformPoint({lo.x + size.x, lo.y, 0}));
    b.Encapsulate(t.TransformPoint({lo.x, lo.y + size.y, 0}));
    return b;
}

void TextMesh::Draw(const RenderContext& ctx) {
    if (text.empty() || color.a <= 0) return;
    auto pic = TextRenderer::Get(text, style);
    if (pic->width <= 0) return;
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    Vec2 size{pic->width / ppu, pic->height / ppu};
    Rect local{-anchor.x * size.x, -anchor.y * size.y, size.x, size.y};
    ScreenFrame frame = ctx.Frame(GetTransform());
    auto layer = [&](const std::shared_ptr<const Texture>& tex, Color tint) {
        if (tex)
            render_internal::DrawRegionInFrame(
                ctx.Backend(), *tex, {0, 0, tex->Width(), tex->Height()}, frame, local, tint);
    };
    // Back to front. The outline's alpha is multiplied by the text's, so both fade together: 0.8
    // at half alpha draws at 0.4.
    layer(pic->outline, {outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * color.a});
    layer(pic->glyphs, color);
    layer(pic->colored, {1, 1, 1, color.a});
}

} // namespace engine
