#include "shell/ShellOverlay.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/render/Draw.h"
#include "engine/render/Text.h"

using engine::Color;
using engine::RenderBackend;
using engine::Vec2;

CanvasMapping CanvasMapping::For(int screenWidth, int screenHeight) {
    CanvasMapping m;
    m.scale = std::min(screenWidth / 720.f, screenHeight / 1280.f);
    m.offset = {(screenWidth - 720 * m.scale) / 2, (screenHeight - 1280 * m.scale) / 2};
    return m;
}

std::string GameTitle(const std::string& sceneName) {
    static const std::map<std::string, std::string> titles = {
        {"5050", "Shape Slicer"},
        {"AA", "Ring Shooter"},
        {"BasketFall", "Rope Basket"},
        {"Bend", "Snake Bend"},
        {"ArrowDuel", "Archery Duel"},
        {"CupMonte", "Cup Shuffle"},
        {"DunkFlap", "Dunk Shot"},
        {"LineHoop", "Line Dunk"},
        {"FlagQuiz", "Flag Quiz"},
        {"FlowLines", "Flow Puzzle"},
        {"InstagramQuiz", "Followers Quiz"},
        {"LandmarkQuiz", "Landmark Quiz"},
        {"LogoQuiz", "Logo Quiz"},
        {"Mars", "Platform Hopper"},
        {"MovieQuiz", "Movie Quiz"},
        {"RollerPaint", "Roller Grid"},
        {"AgeQuiz", "Age Quiz"},
        {"MatchMemory", "Memory Match"},
    };
    auto it = titles.find(sceneName);
    return it != titles.end() ? it->second : sceneName;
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
