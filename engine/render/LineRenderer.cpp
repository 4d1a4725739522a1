/*
 * Turns a list of points into a coloured, optionally textured triangle strip and hands it to the
 * render backend. Draw projects the points to the screen, scales widths and tile length to pixels
 * and calls BuildLineGeometry, which drops repeated points, measures distances along the line,
 * makes cross-sections at ends and corners, and links them into quads. Draw then applies what that
 * step does not know: the material tint on gradient colours and the sprite's region.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// A quarter turn counter-clockwise with y up: (1, 0) gives (0, 1). This decides which edge counts
// as left.
Vec2 Perp(Vec2 d) {
    return {-d.y, d.x};
}

Vec2 Rotate(Vec2 v, float rad) {
    float c = std::cos(rad), s = std::sin(rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// One cross-section of the strip: its two edge points and where it lies along the line.
struct Pair {
    Vec2 left, right;
    float dist;
    Color color;
};

// Offsets of the join at a point between incoming direction `din` and outgoing `dout`:
// the cross-sections from the end of the incoming segment to the start of the outgoing one.
void JoinPairs(Vec2 p, Vec2 din, Vec2 dout, float half, int corners, float dist, Color color,
               std::vector<Pair>& out) {
    // Both directions must be unit length. dotMiter is the cosine of half the turn: a 90 degree
    // turn gives about 0.71, so the miter reaches about 1.41 * half, which keeps the strip's width
    // through the corner.
    Vec2 nin = Perp(din), nout = Perp(dout);
    Vec2 sum = nin + nout;
    float cross = Vec2::Cross(din, dout);
    float dotMiter = sum.SqrLength() > 1e-12f ? Vec2::Dot(sum.Normalized(), nout) : 0;
    // Inner side: the miter point, kept from running away on very sharp turns.
    float miterLen = dotMiter > 0.25f ? half / dotMiter : half * 4;
    // On an exact reversal the two normals cancel and leave no direction to normalize, so the
    // outgoing normal is used.
    Vec2 miter = sum.SqrLength() > 1e-12f ? sum.Normalized() * miterLen : nout * half;
    // A plain miter needs one cross-section. At 0.25 or less, a turn of roughly 151 degrees or
    // more, even corners = 0 falls through to a bevel of two cross-sections.
    if (corners <= 0 && dotMiter > 0.25f) {
        out.push_back({p + miter, p - miter, dist, color});
        return;
    }
    // Outer side rounded (or bevelled) with `corners` extra vertices; the inner side stays
    // on the miter point.
    int steps = std::max(1, corners + 1);
    float angle = std::atan2(cross, Vec2::Dot(din, dout)); // signed turn
    // Both ends are included: corners = 2 gives 3 steps and 4 cross-sections, fanning the outer
    // edge from the incoming normal to the outgoing one. They share one dist, so the texture does
    // not advance across the corner.
    for (int s = 0; s <= steps; ++s) {
        float a = angle * s / steps;
        Vec2 n = Rotate(nin, a) * half;
        if (cross > 0) // left turn: the outer side is the right one
            out.push_back({p + miter, p - n, dist, color});
        else
            out.push_back({p + n, p - miter, dist, color});
    }
}

} // namespace

float LineWidthAt(const LineStyle& style, float t) {
    float w = LerpUnclamped(style.startWidth, style.endWidth, std::clamp(t, 0.f, 1.f));
    if (!style.widthCurve.Empty()) w *= style.widthCurve.Evaluate(t);
    return std::max(0.f, w);
}

void BuildLineGeometry(std::span<const Vec2> input, const LineStyle& style,
                       std::vector<Vertex>& vertices, std::vector<int>& indices) {
    vertices.clear();
    indices.clear();
    std::vector<Vec2> pts;
    pts.reserve(input.size() + 1);
    for (Vec2 p : input)
        if (pts.empty() || (p - pts.back()).SqrLength() > 1e-10f) pts.push_back(p);
    // Counted after repeated points are gone: with fewer than three left the line stays open. The
    // first point is appended unless the input already ends on it, so the closing segment is
    // measured and drawn like the others.
    bool loop = style.loop && pts.size() >= 3;
    if (loop && (pts.front() - pts.back()).SqrLength() > 1e-10f) pts.push_back(pts.front());
    if (pts.size() < 2) return;

    std::vector<float> cum(pts.size(), 0);
    for (size_t i = 1; i < pts.size(); ++i)
        cum[i] = cum[i - 1] + (pts[i] - pts[i - 1]).Length();
    const float total = cum.back();
    auto colorAt = [&](float t) {
        return style.gradient ? style.gradient->Evaluate(t)
                              : Color::Lerp(style.startColor, style.endColor, t);
    };

    std::vector<Pair> pairs;
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        float t = total > 0 ? cum[i] / total : 0;
        float half = LineWidthAt(style, t) / 2;
        Color c = colorAt(t);
        bool first = i == 0, last = i == n - 1;
        // Both ends use the same din and dout, so their edges meet at the seam when the widths
        // agree. The corner count passed is 0 and one cross-section is kept, so cornerVertices
        // does not round this point.
        if ((first || last) && loop) {
            // The closing point joins the last segment to the first one.
            Vec2 din = (pts[n - 1] - pts[n - 2]).Normalized(),
                 dout = (pts[1] - pts[0]).Normalized();
            std::vector<Pair> join;
            JoinPairs(pts[i], din, dout, half, 0, cum[i], c, join);
            pairs.push_back(join.front());
        } else if (first || last) {
            Vec2 d =
                first ? (pts[1] - pts[0]).Normalized() : (pts[n - 1] - pts[n - 2]).Normalized();
            Vec2 off = Perp(d) * half;
            pairs.push_back({pts[i] + off, pts[i] - off, cum[i], c});
        } else {
            Vec2 din = (pts[i] - pts[i - 1]).Normalized(),
                 dout = (pts[i + 1] - pts[i]).Normalized();
            JoinPairs(pts[i], din, dout, half, style.cornerVertices, cum[i], c, pairs);
        }
    }

    // Texture coordinates; in Tile mode every repeat starts a fresh run of vertices at u = 0.
    const bool tile = style.textureMode == LineTextureMode::Tile && style.tileLength > 0;
    auto emit = [&](const Pair& p, float u) {
        vertices.push_back({p.left, p.color, {u, 0}});
        vertices.push_back({p.right, p.color, {u, 1}});
    };
    // Joins the last two cross-sections with two triangles. It does nothing until two exist, and
    // an emit with no link after it starts a separate run.
    auto link = [&]() {
        int j = static_cast<int>(vertices.size()) - 4;
        if (j < 0) return;
        indices.insert(indices.end(), {j, j + 1, j + 2, j + 1, j + 3, j + 2});
    };
    if (!tile) {
        for (size_t k = 0; k < pairs.size(); ++k) {
            emit(pairs[k], total > 0 ? pairs[k].dist / total : 0);
            link();
        }
        return;
    }
    // Positive here, which the loop below needs in order to advance. With len 1 and a segment from
    // 0 to 2.5, cuts fall at 1 and 2 (f = 0.4 and 0.8) and the end gets u = 0.5. The small
    // tolerance lets a line that ends on a boundary finish at u = 1 instead of opening an empty
    // repeat.
    const float len = style.tileLength;
    float tileStart = 0; // distance where the current repeat began
    emit(pairs[0], 0);
    for (size_t k = 1; k < pairs.size(); ++k) {
        const Pair& a = pairs[k - 1];
        const Pair& b = pairs[k];
        // Cross every repeat boundary between a and b.
        while (b.dist > tileStart + len + 1e-6f) {
            float at = tileStart + len;
            float f = b.dist > a.dist ? (at - a.dist) / (b.dist - a.dist) : 0;
            Pair mid{Vec2::LerpUnclamped(a.left, b.left, f),
                     Vec2::LerpUnclamped(a.right, b.right, f), at,
                     Color::LerpUnclamped(a.color, b.color, f)};
            emit(mid, 1);
            link();
            tileStart = at;
            emit(mid, 0); // the zero-length quad between the two runs draws nothing
        }
        emit(b, (b.dist - tileStart) / len);
        link();
    }
}

void LineRenderer::SetPositionCount(int count) {
    _points.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vec3 point) {
    if (index >= 0 && index < PositionCount()) _points[static_cast<size_t>(index)] = point;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return {};
    return _points[static_cast<size_t>(index)];
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return _points;
    std::vector<Vec3> out;
    out.reserve(_points.size());
    const Transform& t = GetTransform();
    for (Vec3 p : _points)
        out.push_back(t.TransformPoint(p));
    return out;
}

Bounds LineRenderer::WorldBounds() const {
    auto pts = WorldPositions();
    if (pts.empty()) return {GetTransform().Position(), {}};
    Bounds b{pts.front(), {}};
    for (Vec3 p : pts)
        b.Encapsulate(p);
    // Half the wider end on each side: widths 0.2 and 0.4 with multiplier 1 add 0.4 to the size in
    // x and y.
    float pad = std::max(startWidth, endWidth) * widthMultiplier / 2;
    b.size += Vec3{pad * 2, pad * 2, 0};
    return b;
}

void LineRenderer::Draw(const RenderContext& ctx) {
    if (_points.size() < 2) return;
    const Transform& t = GetTransform();
    _screen.clear();
    for (Vec3 p : _points)
        _screen.push_back(ctx.ToScreen(useWorldSpace ? p : t.TransformPoint(p)));
    const float ppu = ctx.PixelsPerUnit();
    LineStyle style;
    style.startWidth = startWidth * widthMultiplier * ppu;
    style.endWidth = endWidth * widthMultiplier * ppu;
    style.widthCurve = widthCurve;
    style.startColor = startColor;
    style.endColor = endColor;
    style.gradient = useGradient ? &colorGradient : nullptr;
    style.cornerVertices = numCornerVertices;
    style.textureMode = textureMode;
    style.tileLength = tileLength * ppu;
    style.loop = loop;
    Color tint = Color::White();
    const Sprite* picture = texture.IsValid() ? &texture : nullptr;
    if (material) {
        tint = material->color;
        if (!picture && material->texture.IsValid()) picture = &material->texture;
        style.startColor = style.startColor * tint;
        style.endColor = style.endColor * tint;
    }
    BuildLineGeometry(_screen, style, _vertices, _indices);
    if (_indices.empty()) return;
    // A gradient replaces the start and end colours, so the tint multiplied into those never
    // reaches it; the finished vertices are tinted instead.
    if (material && style.gradient)
        for (Vertex& v : _vertices)
            v.color = v.color * tint;
    const Texture* tex = picture ? picture->texture.get() : nullptr;
    if (tex) {
        // Coordinates run over the sprite's region of its texture.
        const RectInt& rg = picture->region;
        float tw = static_cast<float>(tex->Width()), th = static_cast<float>(tex->Height());
        // With region x = 64, width 32 and a texture 128 wide, u = 0.5 becomes 80 / 128 = 0.625.
        for (Vertex& v : _vertices)
            v.uv = {(rg.x + v.uv.x * rg.width) / tw, (rg.y + v.uv.y * rg.height) / th};
    }
    ctx.Backend().DrawGeometry(tex, _vertices, _indices);
}

} // namespace engine
