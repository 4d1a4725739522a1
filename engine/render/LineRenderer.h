#pragma once
// A line strip through a list of points: widths from start to end shaped by a width curve,
// colours from start to end or a gradient, rounded corners with extra vertices, and an optional
// texture stretched over the line or tiled along it.
#include <memory>
#include <span>
#include <vector>

#include "engine/render/Curve.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

enum class LineTextureMode { Stretch = 0, Tile = 1 };

// The geometry of a strip in 2D (any plane): one left and one right vertex per sample.
struct LineStyle {
    float startWidth = 0.1f, endWidth = 0.1f;
    Curve widthCurve; // multiplies the width over 0..1 of the length; empty = 1
    Color startColor = Color::White(), endColor = Color::White();
    const Gradient* gradient = nullptr; // overrides start/end colours when set
    int cornerVertices = 0;             // extra vertices rounding each corner
    LineTextureMode textureMode = LineTextureMode::Stretch;
    float tileLength = 1; // world units per texture repeat in Tile mode
    bool loop = false;    // joins the last point back to the first
};

// Builds triangles for a polyline (already in the target space; widths in the same units).
// Each texture repeat in Tile mode gets vertices of its own (u 0..1), since the backends clamp
// texture coordinates. Points closer than 1e-5 to the previous one are skipped.
void BuildLineGeometry(std::span<const Vec2> points, const LineStyle& style,
                       std::vector<Vertex>& vertices, std::vector<int>& indices);

// The width at a fraction 0..1 of the length.
float LineWidthAt(const LineStyle& style, float t);

class LineRenderer final : public Renderer {
  public:
    // Points in world space, or local to the object when false.
    bool useWorldSpace = true;
    float startWidth = 0.1f, endWidth = 0.1f;
    Curve widthCurve;
    float widthMultiplier = 1;
    Color startColor = Color::White(), endColor = Color::White();
    Gradient colorGradient;
    bool useGradient = false; // colours from colorGradient instead of start/end
    int numCornerVertices = 0;
    bool loop = false;
    // Optional picture; Tile repeats it every `tileLength` world units along the line.
    Sprite texture;
    // Optional shared look: its colour tints the line and its picture is used when `texture`
    // is unset, so lines sharing it change together.
    std::shared_ptr<Material> material;
    LineTextureMode textureMode = LineTextureMode::Stretch;
    float tileLength = 1;

    void SetPositions(std::vector<Vec3> points) { _points = std::move(points); }
    const std::vector<Vec3>& Positions() const { return _points; }
    int PositionCount() const { return static_cast<int>(_points.size()); }
    // Resizes the list (new points at the origin).
    void SetPositionCount(int count);
    void SetPosition(int index, Vec3 point); // ignored out of range
    Vec3 GetPosition(int index) const;       // origin out of range
    void SetWidth(float start, float end) { startWidth = start, endWidth = end; }
    void SetColors(Color start, Color end) { startColor = start, endColor = end; }
    // The points in world space.
    std::vector<Vec3> WorldPositions() const;

    void Draw(const RenderContext& context) override;
    Bounds WorldBounds() const override;

  private:
    std::vector<Vec3> _points;
    std::vector<Vec2> _screen;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
};

} // namespace engine
