/*
 * Draws the terrain for the stored level on Awake, builds the Level object from it, then sets the
 * snake and the finish in place. Points starts as a copy of the terrain and PlaceSnake moves it
 * into the snake's coordinates, while _terrain stays as drawn, so whatever reads Points before
 * that step, decorate included, finds it unshifted.
 */
#include "games/action/Bend/LevelGenerator.h"

#include "engine/core/EngineState.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "games/action/Bend/Snake.h"
#include "games/action/Bend/Terrain.h"
#include "shell/GameManager.h"
#include "shell/PrefsManager.h"

namespace Bend {

namespace {

struct SharedPoints {
    std::vector<engine::Vec3> points;
};

} // namespace

std::vector<engine::Vec3>& LevelGenerator::Points() {
    return engine::EngineState<SharedPoints>().points;
}

void LevelGenerator::Awake() {
    ::GameManager::RestartCallback();
    // Claimed before the level is built, because the scene's decorate callback finds the generator
    // through Instance to place the flags.
    ClaimInstance(*this, false);
    GenerateLevel();
    PlaceSnake();
}

void LevelGenerator::GenerateLevel() {
    _terrain = GenerateTerrain(PrefsManager::GetLevel());
    Points() = _terrain;

    auto& level = engine::SceneObject::Create("Level");
    _level = level;
    auto& line = level.AddComponent<engine::LineRenderer>();
    line.useWorldSpace = false;
    line.SetPositions(_terrain);
    line.SetWidth(kLineWidth, kLineWidth);
    line.material = lineMaterial;
    line.textureMode = engine::LineTextureMode::Tile;
    line.tileLength = kLineWidth * 2;
    line.numCornerVertices = 8;
    line.sortingOrder = -10; // over the earth, under the finish and the snake

    auto texture = engine::Texture::Create(BuildMask(_terrain), "Bend terrain mask");
    level.AddComponent<engine::SpriteMask>(
        engine::Sprite::FromTexture(std::move(texture), 100, {0, 0.5f}));
    level.GetTransform().SetPosition(kLevelPosition);
    if (decorate) decorate(level, _terrain);
}

void LevelGenerator::PlaceSnake() {
    const engine::Vec3 base = kLevelPosition;
    if (Snake* s = snake.Get(); s && s->Root)
        s->Root->GetTransform().SetPosition(base + engine::Vec3{1, 0.2f, -2});
    std::vector<engine::Vec3>& points = Points();
    // The shift belongs once after each GenerateLevel, since a second one would start from points
    // already moved. The marker below is placed from the shifted points.
    points = ShiftForSnake(points);
    if (auto* marker = finish.Get(); marker && !points.empty())
        marker->GetTransform().SetPosition(points.back() + engine::Vec3{-6, -0.403f, -1});
}

} // namespace Bend
