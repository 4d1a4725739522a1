#pragma once
// Builds the level at its creation: a terrain drawn for the stored level, the "Level" object
// that draws it with the mask over the sky above it, and the snake and finish placed on it.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/render/Mesh.h"

namespace Bend {

class Snake;

class LevelGenerator : public engine::Behaviour, public engine::Singleton<LevelGenerator> {
  public:
    static constexpr float kLineWidth = 0.6f;
    // Where "Level" stands: the terrain's left end on the screen's left edge.
    static constexpr engine::Vec3 kLevelPosition{-5.12f, -0.5f, -0.1f};

    std::shared_ptr<engine::Material> lineMaterial;
    engine::ObjectRef<Snake> snake;
    engine::ObjectRef<engine::SceneObject> finish;
    // Called with "Level" once it is built (the scene adds what the mask reveals or hides).
    void (*decorate)(engine::SceneObject& level,
                     const std::vector<engine::Vec3>& terrain) = nullptr;

    // The terrain in the snake's coordinates (after the snake is placed), shared by the scene.
    static std::vector<engine::Vec3>& Points();

    void Awake() override;
    void GenerateLevel();

    engine::SceneObject* Level() const { return _level.Get(); }
    // The terrain as drawn, in its own coordinates.
    const std::vector<engine::Vec3>& Terrain() const { return _terrain; }

  private:
    void PlaceSnake();

    engine::ObjectRef<engine::SceneObject> _level;
    std::vector<engine::Vec3> _terrain;
};

} // namespace Bend
