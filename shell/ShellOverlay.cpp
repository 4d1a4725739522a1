/*
 * Fits the 720 x 1280 reference canvas into a screen of any shape, and turns scene names and
 * strings into something to show. DrawLabel works in screen pixels, so canvas positions have to go
 * through ToScreen first.
 */
#include "shell/ShellOverlay.h"

#include <algorithm>
#include <string>

#include "engine/render/Draw.h"
#include "engine/render/Text.h"
#include "shell/GameCatalogue.h"

using engine::Color;
using engine::RenderBackend;
using engine::Vec2;

CanvasMapping CanvasMapping::For(int screenWidth, int screenHeight) {
    CanvasMapping m;
    // The smaller ratio keeps the whole canvas visible, and the space left over is split evenly:
    // 1080 x 2400 gives scale 1.5 and offset {0, 240}.
    m.scale = std::min(screenWidth / 720.f, screenHeight / 1280.f);
    m.offset = {(screenWidth - 720 * m.scale) / 2, (screenHeight - 1280 * m.scale) / 2};
    return m;
}

std::string GameTitle(const std::string& sceneName) {
    const GameRecord* game = FindGameByScene(sceneName);
    return game ? game->title : sceneName;
}

void DrawLabel(RenderBackend& backend, const std::string& text, Vec2 center, int size, Color color,
               bool bold, int wrapWidth) {
    engine::TextStyle style;
    style.wrapWidth = wrapWidth;
    style.size = size;
    style.bold = bold;
    style.align = engine::TextAlign::Center;
    auto picture = engine::TextRenderer::Get(text, style);
    if (!picture || picture->width == 0) return;
    engine::ScreenQuad quad;
    quad.center = center;
    quad.size = {float(picture->width), float(picture->height)};
    engine::DrawText(backend, *picture, quad, color);
}
