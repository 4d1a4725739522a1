#pragma once
// The flow puzzle's look: the sizes of the board and the pictures of its pieces.
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace FlowLines::Look {

// The board is this many world units wide whatever its grid; a cell's pitch follows.
inline constexpr float kBoardWidth = 6.4f;
inline constexpr engine::Vec2 kBoardCentre{0, -0.45f};
// A node's own scale (the dots pulse from it).
inline constexpr float kNodeScale = 0.5f;

// Sorting orders, back to front.
enum Order {
    kBackdropOrder = -100,
    kPanelOrder = -20,
    kTileOrder = -10,
    kMarkOrder = -5,
    kSegmentOrder = 0,
    kDotShadowOrder = 4,
    kDotOrder = 5,
    kIndicatorOrder = 8,
    kHintOrder = 20,
};

inline constexpr engine::Color kBackdropTop = engine::Color::RGBA8(44, 40, 96);
inline constexpr engine::Color kBackdropBottom = engine::Color::RGBA8(16, 18, 42);
inline constexpr engine::Color kPanel = engine::Color::RGBA8(8, 10, 28, 150);
inline constexpr engine::Color kTile = engine::Color::RGBA8(255, 255, 255, 22);
inline constexpr engine::Color kTitle = engine::Color::RGBA8(255, 255, 255);
inline constexpr engine::Color kCounter = engine::Color::RGBA8(200, 206, 255);

// In grid units (one cell = 1): a cell's tile.
engine::Sprite Tile();
// In node units (one cell = 2, as nodes sit at half scale): the tint of a cell on a line, a
// dot, and the soft disc under a dot.
engine::Sprite Mark();
engine::Sprite Dot();
engine::Sprite DotShadow();
// In world units: a segment spanning one unit between two node centres, with round ends.
engine::Sprite Segment();
// The board's panel, `width` x `height` world units.
engine::Sprite Panel(float width, float height);
// The finger's indicator.
engine::Sprite Indicator();

} // namespace FlowLines::Look
