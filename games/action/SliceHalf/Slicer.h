#pragma once
// Places the level's shape and cuts it: the chord's two ends sort the outline into two
// pieces by their angle around the chord's midpoint, the pieces become meshes of their own,
// their area shares are shown as whole percentages over them, and they drift apart.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Singleton.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Text.h"
#include "games/action/SliceHalf/Cut.h"

namespace SliceHalf {

class Slicer : public engine::Behaviour, public engine::Singleton<Slicer> {
  public:
    // The shape placed for this level.
    engine::ObjectRef<engine::MeshRenderer> original;
    // The two pieces; they stand at the world origin with no rotation or scale.
    engine::ObjectRef<engine::MeshRenderer> half1, half2;
    // The percentages, on a screen-space canvas.
    engine::ObjectRef<engine::ui::Text> text1, text2;

    // Picks the level's template (GameManager must exist already) and places it.
    void Awake() override;

    void build();
    // `first` and `second`: world points where the extended line enters the shape from
    // either side.
    void generateMeshes(engine::Vec2 first, engine::Vec2 second);
    void createMesh(std::vector<AngledPoint>& list, engine::MeshRenderer& filter);
    static std::vector<AngledPoint>& arrangeList(std::vector<AngledPoint>& list);
    static float calculateArea(const engine::Mesh& mesh);
    // The average of the vertices (not the area centroid).
    static engine::Vec3 calculateCenterOfMass(const engine::Mesh& mesh);
    // Drifts the pieces and their labels away from `origin` (world).
    void move(engine::Vec3 origin);

    // True once a cut was made in this scene.
    bool Cut() const { return _cut; }

  private:
    bool _cut = false;
};

} // namespace SliceHalf
