#pragma once
// Meshes built from vertex and triangle lists, materials shared between renderers (changing a
// material's colour changes every renderer that uses it), and the renderer that draws them.
#include <array>
#include <memory>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

struct Mesh {
    std::vector<Vec3> vertices; // local coordinates
    std::vector<int> triangles; // three indices per triangle
    std::vector<Color> colors;  // per vertex; empty = white
    std::vector<Vec2> uv;       // per vertex; empty = none

    void Clear() { vertices.clear(), triangles.clear(), colors.clear(), uv.clear(); }
    // Local bounds of the vertices.
    Bounds LocalBounds() const;
    // A triangle fan around vertex 0 over a polygon listed in order.
    static Mesh Polygon(std::vector<Vec3> outline);
    // True when every index is in range and the count is a multiple of three.
    bool IsValid() const;
};

struct Material {
    Color color = Color::White();
    Sprite texture; // optional
};

class MeshRenderer final : public Renderer {
  public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : mesh(std::move(mesh)), material(std::move(material)) {}

    std::shared_ptr<Mesh> mesh;
    // Shared: every renderer holding the same material changes with it.
    std::shared_ptr<Material> material;
    // This renderer's own tint over the material colour.
    Color color = Color::White();
    // A still backdrop, drawn first by its camera: the mesh is drawn once over the camera's
    // background into a picture of the screen, which is then copied one to one (the same
    // pixels) until the screen, the view, the transform, the tint or the mesh object change.
    // Editing the mesh in place is not seen: give it a new one (SetMesh). Untextured only.
    bool backdrop = false;

    // Replaces the mesh with a copy of `m` (a fresh mesh object, others keep theirs).
    void SetMesh(Mesh m) { mesh = std::make_shared<Mesh>(std::move(m)); }

    void Draw(const RenderContext& context) override;
    Bounds WorldBounds() const override;

  private:
    // The frame's vertices for this camera.
    void Project(const ScreenFrame& frame, Color tint, const Texture* tex, RectInt region);
    // Draws the backdrop picture, baking it first when it is not the current one.
    bool DrawBackdrop(const RenderContext& context, const ScreenFrame& frame, Color tint);

    std::vector<Vertex> _vertices;
    std::shared_ptr<Texture> _picture;
    static constexpr size_t kBackdropKeySize = 20;
    std::array<float, kBackdropKeySize> _pictureKey{}; // what the picture was made from
    std::shared_ptr<const Mesh> _pictureMesh; // held, so a new mesh never shares its address
};

} // namespace engine
