/*
 * Draws indexed triangle meshes through the render backend, either directly or by way of a cached
 * picture. Draw settles tint and texture, then Project fills the vertex list that goes to the
 * backend with the mesh's own indices. An untextured backdrop tries DrawBackdrop first, which
 * bakes the mesh over the camera's background and copies that picture for as long as its key
 * matches; when it returns false, Draw carries on with the direct path.
 */
#include "engine/render/Mesh.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw.h"

namespace engine {

Bounds Mesh::LocalBounds() const {
    if (vertices.empty()) return {};
    // Starts on a vertex and not at the origin, so the box does not stretch to a point the mesh
    // may not touch.
    Bounds b{vertices.front(), {}};
    for (Vec3 v : vertices)
        b.Encapsulate(v);
    return b;
}

Mesh Mesh::Polygon(std::vector<Vec3> outline) {
    Mesh m;
    m.vertices = std::move(outline);
    // Five points give (0, 1, 2), (0, 2, 3) and (0, 3, 4); fewer than three give no triangles. A
    // fan fits convex outlines, or others that are fully visible from vertex 0.
    for (int i = 1; i + 1 < static_cast<int>(m.vertices.size()); ++i)
        m.triangles.insert(m.triangles.end(), {0, i, i + 1});
    return m;
}

bool Mesh::IsValid() const {
    if (triangles.size() % 3 != 0) return false;
    for (int i : triangles)
        if (i < 0 || i >= static_cast<int>(vertices.size())) return false;
    return true;
}

Bounds MeshRenderer::WorldBounds() const {
    const Transform& t = GetTransform();
    if (!mesh || mesh->vertices.empty()) return {t.Position(), {}};
    Bounds b{t.TransformPoint(mesh->vertices.front()), {}};
    for (Vec3 v : mesh->vertices)
        b.Encapsulate(t.TransformPoint(v));
    return b;
}

void MeshRenderer::Project(const ScreenFrame& frame, Color tint, const Texture* tex, RectInt rg) {
    // A list whose length differs from the vertices is ignored as a whole, so the loop can index
    // it without a range check. Without usable uv each vertex takes (0, 0), the bottom-left of the
    // region.
    const bool hasColors = mesh->colors.size() == mesh->vertices.size();
    const bool hasUv = mesh->uv.size() == mesh->vertices.size();
    _vertices.resize(mesh->vertices.size());
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        Vec3 v = mesh->vertices[i];
        Vertex& out = _vertices[i];
        out.position = frame.At(v);
        out.color = hasColors ? tint * mesh->colors[i] : tint;
        Vec2 uv = hasUv ? mesh->uv[i] : Vec2{};
        // With region y = 16, height 32 and a texture 64 high, v = 1 lands at 0.25 and v = 0 at
        // 0.75.
        if (tex) // mesh v runs up, texture rows down
            out.uv = {(rg.x + uv.x * rg.width) / tex->Width(),
                      (rg.y + (1 - uv.y) * rg.height) / tex->Height()};
    }
}

bool MeshRenderer::DrawBackdrop(const RenderContext& ctx, const ScreenFrame& frame, Color tint) {
    RenderBackend& backend = ctx.Backend();
    const int w = backend.Width(), h = backend.Height();
    const Color bg = ctx.GetCamera().backgroundColor;
    // Compared together with the mesh pointer to decide whether the picture is still current. The
    // two counts catch in-place edits that add or remove vertices or indices; edits that keep both
    // counts go unnoticed.
    const std::array<float, kBackdropKeySize> key = {static_cast<float>(w),
                                                     static_cast<float>(h),
                                                     frame.origin.x,
                                                     frame.origin.y,
                                                     frame.axisX.x,
                                                     frame.axisX.y,
                                                     frame.axisY.x,
                                                     frame.axisY.y,
                                                     frame.axisZ.x,
                                                     frame.axisZ.y,
                                                     tint.r,
                                                     tint.g,
                                                     tint.b,
                                                     tint.a,
                                                     bg.r,
                                                     bg.g,
                                                     bg.b,
                                                     bg.a,
                                                     static_cast<float>(mesh->vertices.size()),
                                                     static_cast<float>(mesh->triangles.size())};
    if (!_picture || _pictureMesh != mesh || key != _pictureKey) {
        // Dropped before the steps that can fail, and the key is stored only after success, so an
        // early return leaves no outdated picture and the next Draw tries again.
        _picture.reset();
        // A frame nobody reads is not drawn: the picture waits for one that is.
        if (!backend.FrameDrawn()) return false;
        auto canvas = RenderBackend::CreateOffscreen(w, h);
        if (!canvas) return false;
        // The same clear and the same triangles as a direct draw: the very pixels.
        canvas->BeginFrame(bg);
        Project(frame, tint, nullptr, {});
        canvas->DrawGeometry(nullptr, _vertices, mesh->triangles);
        _picture = PictureOfFrame(*canvas, "mesh backdrop");
        if (!_picture) return false;
        _pictureKey = key;
        _pictureMesh = mesh;
    }
    ScreenQuad quad;
    quad.center = {w * 0.5f, h * 0.5f};
    quad.size = {static_cast<float>(w), static_cast<float>(h)};
    backend.DrawTexture(*_picture, {0, 0, w, h}, quad, Color::White());
    return true;
}

void MeshRenderer::Draw(const RenderContext& ctx) {
    if (!mesh || mesh->triangles.empty()) return;
    if (!mesh->IsValid()) return; // a half-built mesh draws nothing rather than garbage
    Color tint = color;
    const Texture* tex = nullptr;
    RectInt rg;
    if (material) {
        tint = tint * material->color;
        if (material->texture.IsValid()) {
            tex = material->texture.texture.get();
            rg = material->texture.region;
        }
    }
    if (tint.a <= 0) return;
    ScreenFrame frame = ctx.Frame(GetTransform());
    if (backdrop && !tex && DrawBackdrop(ctx, frame, tint)) return;
    Project(frame, tint, tex, rg);
    ctx.Backend().DrawGeometry(tex, _vertices, mesh->triangles);
}

} // namespace engine
