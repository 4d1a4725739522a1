#include "shell/ShellOverlay.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Draw.h"
#include "engine/render/Pictures.h"
#include "engine/render/Text.h"
#include "shell/GameConfig.h"
#include "shell/GameManager.h"
#include "shell/SunAnimation.h"
#include "shell/UIManager.h"
#include "shell/UnlockPanel.h"

using engine::Color;
using engine::Rect;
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

namespace {

bool Shown(const engine::ObjectRef<engine::SceneObject>& ref) {
    engine::SceneObject* o = ref.Get();
    return o && o->ActiveSelf();
}

void DrawSun(RenderBackend& backend, const CanvasMapping& map) {
    SunAnimation* sun = SunAnimation::Instance();
    if (!sun || !sun->canvasEnabled) return;
    const float scale = sun->GetTransform().LocalScale().x;
    if (scale <= 0) return;
    const float size = 360 * scale * map.scale;
    const Vec2 c = map.ToScreen(sun->anchoredPosition);
    const float angle = sun->GetTransform().LocalEulerAngles().z;
    engine::DrawSprite(backend, engine::Pictures::Star(14, 256, 0.72f),
                       engine::QuadForRect({c.x - size / 2, c.y - size / 2, size, size}, angle),
                       Color::RGBA8(255, 205, 60, 230));
    const float core = size * 0.55f;
    engine::DrawSprite(backend, engine::Pictures::Circle(256),
                       engine::QuadForRect({c.x - core / 2, c.y - core / 2, core, core}),
                       Color::RGBA8(255, 236, 120));
}

void DrawMenu(RenderBackend& backend, const CanvasMapping& map, const MenuPanel& menu) {
    backend.FillRect(map.ToScreen(Rect{0, 1150, 720, 130}), Color::RGBA8(20, 28, 48, 210));
    const GameManager* gm = GameManager::Instance();
    DrawLabel(backend, "Level " + (gm ? gm->levelText : std::string("?")),
              map.ToScreen(Vec2{110, 1215}), int(40 * map.scale), Color::White(), true);
    const int nodes = std::clamp(GameConfig::UnlockGameInterval - 1, 0, MenuPanel::kNodeCount);
    const float spacing = 52, startX = 360 - spacing * (nodes - 1) / 2.f;
    for (int i = 0; i < MenuPanel::kNodeCount; ++i) {
        if (!Shown(menu.checkpointNodes[i])) continue;
        const Vec2 c = map.ToScreen(Vec2{startX + spacing * i, 1215});
        const float d = 36 * map.scale, inner = 22 * map.scale;
        engine::DrawSprite(backend, engine::Pictures::Ring(128, 14),
                           engine::QuadForRect({c.x - d / 2, c.y - d / 2, d, d}),
                           Color::RGBA8(255, 255, 255, 200));
        if (Shown(menu.checkpointNodeInners[i]))
            engine::DrawSprite(
                backend, engine::Pictures::Circle(128),
                engine::QuadForRect({c.x - inner / 2, c.y - inner / 2, inner, inner}),
                Color::RGBA8(255, 205, 60));
    }
    DrawLabel(backend, "Skip", map.ToScreen(Vec2{640, 1215}), int(34 * map.scale),
              Color::RGBA8(255, 205, 60), true);
}

void DrawUnlock(RenderBackend& backend, const CanvasMapping& map, const UnlockPanel& panel) {
    backend.FillRect(map.ToScreen(Rect{0, 0, 720, 1280}), Color::RGBA8(12, 16, 30, 235));
    if (const engine::SceneObject* sun = panel.sunRect.Get()) {
        const engine::Transform& t = sun->GetTransform();
        const float size = 620 * t.LocalScale().x * map.scale;
        const Vec2 c = map.ToScreen(Vec2{360, 560});
        engine::DrawSprite(backend, engine::Pictures::Star(14, 256, 0.72f),
                           engine::QuadForRect({c.x - size / 2, c.y - size / 2, size, size},
                                               t.LocalEulerAngles().z),
                           Color::RGBA8(255, 205, 60, 150));
    }
    DrawLabel(backend, panel.gamesUnlockedText, map.ToScreen(Vec2{360, 1000}), int(52 * map.scale),
              Color::White(), true);
    auto option = [&](const UnlockPanel::OptionButton& b, Vec2 centre) {
        if (!b.shown) return;
        const Rect r = map.ToScreen(Rect{centre.x - 150, centre.y - 110, 300, 220});
        engine::DrawSliced(backend, engine::Pictures::RoundedRect(96, 96, 28),
                           engine::QuadForRect(r), Color::RGBA8(250, 250, 255), map.scale);
        DrawLabel(backend, GameTitle(b.picture), r.Center(), int(38 * map.scale),
                  Color::RGBA8(30, 40, 70), true, int(260 * map.scale));
    };
    const Vec2 centre{360, 560};
    option(panel.optionButton0, centre + panel.optionRect0Position);
    option(panel.optionButton1, centre + Vec2{0, -140});
    if (panel.chooseTextShown)
        DrawLabel(backend, "Choose one", map.ToScreen(Vec2{360, 220}), int(40 * map.scale),
                  Color::RGBA8(255, 205, 60), true);
}

} // namespace

void ShellOverlay::DrawLayer(RenderBackend& backend) {
    const CanvasMapping map = CanvasMapping::For(backend.Width(), backend.Height());
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    DrawSun(backend, map);
    if (MenuPanel* menu = ui->menuPanel.Get(); menu && menu->IsOpen())
        DrawMenu(backend, map, *menu);
    if (Shown(ui->fail)) {
        backend.FillRect(map.ToScreen(Rect{0, 0, 720, 1280}), Color::RGBA8(200, 30, 40, 110));
        DrawLabel(backend, "Try again", map.ToScreen(Vec2{360, 640}), int(64 * map.scale),
                  Color::White(), true);
    }
    if (UnlockPanel* panel = ui->unlockPanel.Get(); panel && panel->IsOpen())
        DrawUnlock(backend, map, *panel);
}
