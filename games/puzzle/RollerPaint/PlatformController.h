#pragma once
// Builds the grid of one layout: the outer ring and inner walls from the wall template, the
// floor tiles from the tile template, and the ball on its start cell. Keeps every wall and the
// ball by cell in `partList` for the rolls to test against.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "games/puzzle/RollerPaint/Part.h"

namespace RollerPaint {

class Platform;

class PlatformController : public engine::Behaviour, public engine::Singleton<PlatformController> {
  public:
    // Grid size of the layout being played (published by the slab).
    static float& Row();
    static float& Column();

    engine::ObjectRef<Platform> platform;
    engine::Template part;  // a wall
    engine::Template block; // a floor tile
    engine::ObjectRef<engine::SceneObject> partHolder;
    engine::ObjectRef<engine::SceneObject> blockHolder;
    engine::ObjectRef<engine::SceneObject> player; // the ball
    // [column][row]: the wall or ball in each cell, empty for floor.
    std::vector<std::vector<engine::ObjectRef<Part>>> partList;

    void Awake() override;
    void GeneratePlatform();
    void GenerateParts();
    // On the outer ring of the grid.
    bool CheckEdges(int column, int row) const;

    // The entry at a cell, or null off the grid or for floor.
    Part* PartAt(int column, int row) const;
    int Columns() const { return static_cast<int>(Column()); }
    int Rows() const { return static_cast<int>(Row()); }

  private:
    Part* CreateWall(int column, int row);
    void CreateTile(int column, int row);

    std::vector<std::string> _level; // the layout's cell strings
};

} // namespace RollerPaint
