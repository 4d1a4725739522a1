/*
 * Builds the pieces' pictures from rounded rectangles and circles sized in pixels; colours and
 * sorting orders are left to the caller.
 */
#include "games/puzzle/FlowLines/FlowLook.h"

#include "engine/render/Pictures.h"

namespace FlowLines::Look {

using engine::Pictures;

engine::Sprite Tile() {
    return Pictures::RoundedRect(94, 94, 14);
}

engine::Sprite Mark() {
    // Twice the tile's 94 pixels and 14 radius, so at a node's half scale it covers the tile
    // exactly.
    return Pictures::RoundedRect(188, 188, 28);
}

engine::Sprite Dot() {
    return Pictures::Circle(146);
}

engine::Sprite DotShadow() {
    return Pictures::Circle(164);
}

engine::Sprite Segment() {
    // 1.36 x 0.36 units at 200 pixels per unit: the step plus two half-round ends.
    return Pictures::RoundedRect(272, 72, 36, 200);
}

engine::Sprite Panel(float width, float height) {
    return Pictures::RoundedRect(static_cast<int>(width * 100), static_cast<int>(height * 100), 28);
}

engine::Sprite Indicator() {
    return Pictures::Circle(120);
}

} // namespace FlowLines::Look
