// The snake bend's scene: a warm evening sky with the stepped terrain across the screen's
// lower half, the earth under it shown through the terrain's mask, the snake at its left end,
// the finish flags on the last stretch, the hint and the bot. Every value the game leaves to
// the scene is here. World units: the terrain is 10.24 long, the whole screen width; the view
// reaches about 10.5 up, so a snake grown to reach the finish mostly stays in sight.
#include "games/action/Bend/BendScene.h"

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw.h"
#include "engine/render/Glyphs.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Pictures.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "games/action/Bend/BendBot.h"
#include "games/action/Bend/BendLook.h"
#include "games/action/Bend/LevelGenerator.h"
#include "games/action/Bend/Snake.h"
#include "games/action/Bend/SnakeEyes.h"
#include "games/action/Bend/Terrain.h"
#include "games/common/Bot.h"
#include "games/common/ScreenFit.h"

namespace Bend {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
namespace L = Look;

namespace {

// The terrain across, its lowest corners (-4.34) and the grown snake above it.
constexpr engine::Rect kPlayArea{-5.2f, -5.0f, 10.4f, 15.8f};
constexpr Vec2 kSkySize{16, 30};
// The snake's body: its middle 0.4 over the terrain line's, whose top edge is 0.3 over it, so
// a body 0.24 thick rests just into the turf.
constexpr float kBodyWidth = 0.24f;
// The earth reaches up to the mask's top edge (-0.5 + 3.84) and no further: above the mask
// nothing would hide it.
constexpr float kEarthTop = 3.3f;

SceneObject& Child(const char* name, SceneObject& parent, Vec3 local = {}) {
    SceneObject& obj = SceneObject::Create(name, &parent);
    obj.GetTransform().SetLocalPosition(local);
    return obj;
}

engine::SpriteRenderer& AddSprite(SceneObject& obj, engine::Sprite sprite, Color color, int order) {
    auto& r = obj.AddComponent<engine::SpriteRenderer>(std::move(sprite), color);
    r.sortingOrder = order;
    return r;
}

SceneObject& MakeSky() {
    auto& sky = SceneObject::Create("Sky");
    sky.GetTransform().SetPosition({0, 2, 10});
    auto& gradient = AddSprite(sky, engine::Pictures::Gradient(160, 300, L::kSkyTop, L::kSkyBottom),
                               Color::White(), L::kSky);
    gradient.sprite.pixelsPerUnit = 10; // 16 x 30 units, scaled up by the camera fit
    // A low sun and two soft hills far off; the earth hides whatever lies under the terrain.
    AddSprite(Child("Sun", sky, {2.6f, 3.4f, 0}), engine::Pictures::Circle(190),
              Color::RGBA8(255, 250, 226, 230), L::kSun);
    AddSprite(Child("Glow", sky, {2.6f, 3.4f, 0}), engine::Pictures::Circle(320),
              Color::RGBA8(255, 250, 226, 70), L::kSun);
    AddSprite(Child("Hill", sky, {-3.2f, -3.2f, 0}), engine::Pictures::Circle(900),
              Color::RGBA8(236, 160, 130, 150), L::kHills);
    AddSprite(Child("Hill", sky, {3.6f, -3.6f, 0}), engine::Pictures::Circle(1000),
              Color::RGBA8(226, 146, 124, 150), L::kHills);
    return sky;
}

void MakeCamera(SceneObject& sky) {
    auto& obj = SceneObject::Create("Main Camera");
    obj.SetTag("MainCamera");
    obj.GetTransform().SetPosition({0, 2, -10});
    auto& camera = obj.AddComponent<engine::Camera>();
    camera.orthographicSize = 9;
    camera.backgroundColor = L::kSkyBottom;
    auto& fit = obj.AddComponent<ScreenFit::FitCamera>();
    fit.camera = camera;
    fit.content = kPlayArea;
    fit.backdrops.push_back({sky, kSkySize});
}

// What the mask reveals: the earth under the terrain line; and beyond the terrain's ends (on
// screens wider than the terrain) plain earth up to its end heights.
void DecorateLevel(SceneObject& level, const std::vector<Vec3>& terrain) {
    static const engine::Sprite earth = L::EarthPicture(256, 480);
    auto& under = Child("Earth", level);
    under.GetTransform().SetPosition({0, kEarthTop, 0});
    auto& picture = AddSprite(under, earth, Color::White(), L::kGround);
    picture.sprite.pixelsPerUnit = 256 / kTerrainLength; // exactly the terrain's length across
    picture.sprite.pivot = {0.5f, 1};
    picture.maskInteraction = engine::SpriteMaskInteraction::VisibleOutsideMask;
    // The turf runs on past both ends, level, for screens wider than the terrain.
    if (auto* line = level.GetComponent<engine::LineRenderer>()) {
        for (int side = 0; side < 2; ++side) {
            const Vec3 end = side == 0 ? terrain.front() : terrain.back();
            auto& extra = Child(side == 0 ? "TurfLeft" : "TurfRight", level);
            auto& turf = extra.AddComponent<engine::LineRenderer>();
            turf.useWorldSpace = false;
            turf.SetPositions({end + Vec3{side == 0 ? -6.f : 0.f, 0, 0},
                               end + Vec3{side == 0 ? 0.f : 6.f, 0, 0}});
            turf.SetWidth(line->startWidth, line->endWidth);
            turf.material = line->material;
            turf.textureMode = line->textureMode;
            turf.tileLength = line->tileLength;
            turf.sortingOrder = line->sortingOrder - 1;
        }
    }
    const Vec3 base = LevelGenerator::kLevelPosition;
    for (int side = 0; side < 2; ++side) {
        const float top = base.y + (side == 0 ? terrain.front().y : terrain.back().y);
        auto& fill = Child("EarthSide", level);
        fill.GetTransform().SetPosition(
            {side == 0 ? base.x - 4 : base.x + kTerrainLength + 4, top, 0});
        auto& f = AddSprite(fill, earth, Color::White(), L::kGround);
        f.sprite.pixelsPerUnit = picture.sprite.pixelsPerUnit; // the same grain as under it
        f.sprite.pivot = {0.5f, 1};
    }
    // The level is still from here on: it joins the backdrop's picture.
    if (auto* layer = engine::Engine::Current().GetWorld().FindComponent<engine::StillLayer>())
        for (engine::Renderer* r : level.GetComponentsInChildren<engine::Renderer>(true))
            layer->Take(*r);
    // The finish flags stand at the ends of what the last stretch leaves of the window.
    LevelGenerator* generator = LevelGenerator::Instance();
    SceneObject* finish = generator ? generator->finish.Get() : nullptr;
    if (!finish) return;
    const FinishSpan window = FinishWindow(ShiftForSnake(terrain));
    // The marker stands at the last point less 6, at world x 3.24; the snake's x 0 is world
    // -4.12, so the marker is at the snake's x 7.36. Its y is 0.2 under the turf's top.
    const float markerX = kTerrainLength - 1 - 6 + 4.12f;
    const float from = window.from - markerX, to = window.to - markerX;
    if (auto* band = finish->Find("Band")) {
        band->GetTransform().SetLocalPosition({0.5f * (from + to), 0.22f, 0});
        band->GetTransform().SetLocalScale({to - from, 1, 1});
    }
    if (auto* flag = finish->Find("FlagFrom"))
        flag->GetTransform().SetLocalPosition({from, 0.2f, 0});
    if (auto* flag = finish->Find("FlagTo")) flag->GetTransform().SetLocalPosition({to, 0.2f, 0});
}

SceneObject& MakeFinish() {
    auto& finish = SceneObject::Create("Finish");
    auto& band = Child("Band", finish);
    // A glowing strip 1 x 0.12 units along the grass, stretched to the window.
    auto& strip = AddSprite(band, engine::Pictures::RoundedRect(100, 12, 6),
                            Color::RGBA8(255, 240, 110, 220), L::kFinish);
    strip.drawMode = engine::SpriteDrawMode::Sliced;
    strip.size = {1, 0.12f};
    for (const char* name : {"FlagFrom", "FlagTo"})
        AddSprite(Child(name, finish), L::FlagPicture(), Color::White(), L::kFinish + 1);
    return finish;
}

Snake& MakeSnake(SceneObject& tutorial) {
    auto& root = SceneObject::Create("SnakeRoot");
    auto& line = root.AddComponent<engine::LineRenderer>();
    line.useWorldSpace = false;
    line.SetPositions({{0, 0, 0}, {0, 1, 0}});
    line.SetWidth(kBodyWidth, kBodyWidth * 0.9f);
    line.colorGradient = engine::Gradient::TwoColor(L::kSnakeTail, L::kSnakeHead);
    line.useGradient = true;
    line.numCornerVertices = 4;
    line.sortingOrder = L::kSnake;

    auto& obj = SceneObject::Create("Snake");
    auto& snake = obj.AddComponent<Snake>();
    snake.Root = root;
    snake.bodyLine = line;
    snake.Tutorial = tutorial;

    auto& eyes = SceneObject::Create("Eyes");
    AddSprite(eyes, L::EyesPicture(), Color::White(), L::kEyes);
    auto& look = obj.AddComponent<SnakeEyes>();
    look.snake = snake;
    look.EyesHandle = eyes;
    return snake;
}

// The first-visit hint: a bubble in the sky right of the snake, and a finger holding down.
SceneObject& MakeTutorial() {
    auto& hint = SceneObject::Create("Tutorial");
    // Right of the snake's column (x -4.12): the bubble spans -3.4 to 4.6.
    hint.GetTransform().SetPosition({0.6f, 5.2f, 0});
    auto& bubble = AddSprite(hint, engine::Pictures::RoundedRect(560, 168, 60),
                             Color::RGBA8(70, 40, 60, 200), L::kHint);
    bubble.sprite.pixelsPerUnit = 70; // the view is 10.4 units across 720 pixels
    const char* lines[] = {"Hold to grow the snake", "Let go to lay it on the flags"};
    for (int i = 0; i < 2; ++i) {
        auto& text = Child("Text", hint, {0, i == 0 ? 0.3f : -0.3f, 0})
                         .AddComponent<engine::TextMesh>(lines[i]);
        text.style.size = 36;
        text.style.bold = i == 0;
        text.pixelsPerUnit = 70; // the view is 10.4 units across 720 pixels
        text.color = Color::White();
        text.sortingOrder = L::kHint + 1;
    }
    auto& hand = Child("Hand", hint, {-2.1f, -2.2f, 0});
    AddSprite(hand, engine::Glyphs::Emoji("👆", 90), Color::White(), L::kHint + 2);
    return hint;
}

// Everything under the snake stays put for the whole level: the sky, the earth, the terrain and
// the finish are drawn once into one picture of the screen and copied every frame (the level
// joins when it is built).
void MakeStillLayer(SceneObject& sky, SceneObject& finish) {
    auto& layer = SceneObject::Create("Backdrop").AddComponent<engine::StillLayer>();
    layer.sortingOrder = L::kSky - 1;
    for (SceneObject* part : {&sky, &finish})
        for (engine::Renderer* r : part->GetComponentsInChildren<engine::Renderer>(true))
            layer.Take(*r);
}

} // namespace

void BuildScene() {
    SceneObject& sky = MakeSky();
    MakeCamera(sky);
    SceneObject& tutorial = MakeTutorial();
    Snake& snake = MakeSnake(tutorial);
    SceneObject& finish = MakeFinish();

    auto& builder = SceneObject::Create("LevelGenerator");
    auto& generator = builder.AddComponent<LevelGenerator>();
    generator.lineMaterial = std::make_shared<engine::Material>();
    generator.lineMaterial->texture = L::TurfTile();
    generator.snake = snake;
    generator.finish = finish;
    generator.decorate = DecorateLevel;

    MakeStillLayer(sky, finish);
    games::AddBot<BendBot>("Bot");
}

} // namespace Bend

void RegisterGame_Bend() {
    engine::Scenes::Register(Bend::kSceneName, Bend::BuildScene);
}
