/*
 * Builds the scene's pictures as flat coloured triangle meshes, with no image files. Two small
 * helpers fill a mesh's vertex, colour and index lists; the primitive builders use them directly
 * or through one another, and the larger pieces are put together by appending primitives into one
 * mesh. Every vertex lies at z 0, so within a mesh the append order is the layering: backgrounds
 * go in first and details after them. A finished mesh is then handed to a renderer together with
 * its sorting order. Only the hint's pulse does work per frame.
 */
#include "games/action/DunkFlap/DunkLook.h"

#include <cmath>

#include "engine/core/Time.h"

namespace DunkFlap::Look {

using engine::Vec3;

namespace {

// Vertices and colours are pushed in pairs so both lists stay aligned by index. The returned index
// is what callers pass on to AddTriangle.
int AddVertex(Mesh& m, Vec2 p, Color c) {
    m.vertices.push_back(Vec3{p.x, p.y, 0});
    m.colors.push_back(c);
    return static_cast<int>(m.vertices.size()) - 1;
}

void AddTriangle(Mesh& m, int a, int b, int c) {
    m.triangles.insert(m.triangles.end(), {a, b, c});
}

Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

// A cheap repeatable jitter in [0, 1) for decor.
float Jitter(uint32_t i) {
    // Unsigned arithmetic wraps by definition, so the same `i` gives the same value on every run
    // and the decor does not shift between builds.
    uint32_t h = i * 2654435761u + 0x9e3779b9u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    // The low 16 bits give 0 to 65535, so the quotient stays below 1.
    return static_cast<float>(h & 0xffffu) / 65536.f;
}

} // namespace

// The mesh is taken by value and moved on, so a caller can pass a temporary without a copy. The
// reference lets it adjust the renderer afterwards.
engine::MeshRenderer& AddMesh(engine::SceneObject& object, Mesh mesh, int order) {
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.sortingOrder = order;
    return renderer;
}

// Merges by shifting the part's indices past the vertices already present: with 4 vertices in
// `into`, the part's triangle 0, 1, 2 becomes 4, 5, 6. The two must be different meshes, since a
// vector cannot insert its own range into itself.
void Append(Mesh& into, const Mesh& part) {
    // Must be read before the insert below, which changes the size.
    const int base = static_cast<int>(into.vertices.size());
    into.vertices.insert(into.vertices.end(), part.vertices.begin(), part.vertices.end());
    into.colors.insert(into.colors.end(), part.colors.begin(), part.colors.end());
    // A part with fewer colours than vertices is padded with white; otherwise the next part's
    // colours would land on this one's vertices.
    into.colors.resize(into.vertices.size(), Color::White());
    for (int i : part.triangles)
        into.triangles.push_back(base + i);
}

Mesh Quad(float x0, float y0, float x1, float y1, Color bottom, Color top) {
    Mesh m;
    const int a = AddVertex(m, {x0, y0}, bottom), b = AddVertex(m, {x1, y0}, bottom),
              c = AddVertex(m, {x1, y1}, top), d = AddVertex(m, {x0, y1}, top);
    // The corners run anticlockwise from the lower left (for x0 < x1 and y0 < y1), and both
    // triangles share the diagonal from a to c.
    AddTriangle(m, a, b, c);
    AddTriangle(m, a, c, d);
    return m;
}

Mesh Shape(std::initializer_list<Vec2> outline, Color color) {
    Mesh m;
    for (Vec2 p : outline)
        AddVertex(m, p, color);
    // A fan from the first point: four points give triangles 0, 1, 2 and 0, 2, 3. This fills the
    // outline properly only when it is convex; fewer than three points give no triangle.
    for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i)
        AddTriangle(m, 0, i, i + 1);
    return m;
}

Mesh Bar(Vec2 a, Vec2 b, float width, Color color) {
    const Vec2 d = (b - a).Normalized();
    // The perpendicular, half the width long. From (0, 0) to (1, 0) with width 0.1 it is (0,
    // 0.05), so the bar spans y -0.05 to 0.05 and ends flush at both points.
    const Vec2 n{-d.y * width * 0.5f, d.x * width * 0.5f};
    return Shape({a - n, b - n, b + n, a + n}, color);
}

Mesh Ellipse(Vec2 centre, float rx, float ry, Color inner, Color rim, int segments) {
    Mesh m;
    const int c = AddVertex(m, centre, inner);
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(segments);
        AddVertex(m, centre + Vec2{std::cos(a) * rx, std::sin(a) * ry}, rim);
    }
    // The modulo closes the fan: with 32 segments the last triangle joins rim vertex 32 back to
    // rim vertex 1.
    for (int i = 0; i < segments; ++i)
        AddTriangle(m, c, c + 1 + i, c + 1 + (i + 1) % segments);
    return m;
}

Mesh Arc(Vec2 centre, float rx, float ry, float a0, float a1, float width, Color color,
         int segments) {
    Mesh m;
    const float h = width * 0.5f;
    // Runs to `segments` inclusive, since n segments need n + 1 pairs of points. A full ring
    // therefore repeats its first pair at the end instead of wrapping the indices. Both radii
    // should exceed half the width, or the inner edge crosses the centre.
    for (int i = 0; i <= segments; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments);
        const Vec2 dir{std::cos(a), std::sin(a)};
        AddVertex(m, centre + Vec2{dir.x * (rx - h), dir.y * (ry - h)}, color);
        AddVertex(m, centre + Vec2{dir.x * (rx + h), dir.y * (ry + h)}, color);
    }
    for (int i = 0; i < segments; ++i) {
        // Pair i holds its inner point at 2i and its outer one at 2i + 1, so each segment is a
        // quad between pair i and the next.
        const int k = 2 * i;
        AddTriangle(m, k, k + 1, k + 3);
        AddTriangle(m, k, k + 3, k + 2);
    }
    return m;
}

Mesh Arena(float floorY, float halfWidth, float bottom, float top) {
    const float x0 = -halfWidth, x1 = halfWidth;
    const Color deep = Color::RGBA8(28, 24, 74), dusk = Color::RGBA8(92, 52, 128);
    // The wall starts where the wainscot ends; the trim added later spans 1.06 to 1.14 above the
    // floor and covers the seam.
    Mesh m = Quad(x0, floorY + 1.1f, x1, top, dusk, deep);
    // Two arena lights high up, and a soft glow over the court.
    for (float side : {-1.f, 1.f}) {
        // The rim keeps the centre's colour and drops only its alpha, so the glow fades out
        // without a visible edge.
        Append(m, Ellipse({side * 1.7f, 3.9f}, 2.2f, 1.6f, Color(1, 0.86f, 0.62f, 0.16f),
                          Color(1, 0.86f, 0.62f, 0)));
        Append(m, Ellipse({side * 1.7f, 3.9f}, 0.16f, 0.1f, Color(1, 0.97f, 0.88f, 0.9f),
                          Color(1, 0.9f, 0.7f, 0.2f), 16));
    }
    Append(m, Ellipse({0, floorY + 2}, 3.8f, 2.6f, Color(1, 0.6f, 0.42f, 0.14f),
                      Color(1, 0.6f, 0.42f, 0)));
    // A faint ball emblem on the wall.
    const Vec2 emblem{0, 0.6f};
    const Color line = Color(1, 1, 1, 0.07f);
    Append(m, Arc(emblem, 1.5f, 1.5f, 0, 2 * engine::kPi, 0.09f, line, 48));
    Append(m, Bar(emblem + Vec2{-1.5f, 0}, emblem + Vec2{1.5f, 0}, 0.08f, line));
    Append(m, Bar(emblem + Vec2{0, -1.5f}, emblem + Vec2{0, 1.5f}, 0.08f, line));
    // The side curves bulge toward the middle, reaching x -0.55 and 0.55 from the emblem's centre.
    // The sweep of 0.95 radians each way ends them about 1.45 from that centre, just inside the
    // ring of radius 1.5.
    Append(m, Arc(emblem + Vec2{-1.6f, 0}, 1.05f, 1.3f, -0.95f, 0.95f, 0.08f, line));
    Append(m, Arc(emblem + Vec2{1.6f, 0}, 1.05f, 1.3f, engine::kPi - 0.95f, engine::kPi + 0.95f,
                  0.08f, line));
    // Crowd lights: a scatter of small dots in the dark upper wall.
    for (uint32_t i = 0; i < 46; ++i) {
        // Inputs 0 to 91 place the dots and 100 to 145 set their brightness, so no dot's place and
        // brightness come from the same input.
        const Vec2 p{x0 + (x1 - x0) * Jitter(i * 2), 2.4f + (top - 2.4f) * Jitter(i * 2 + 1)};
        const float a = 0.18f + 0.3f * Jitter(i + 100);
        Append(m,
               Ellipse(p, 0.035f, 0.035f, Color(1, 0.95f, 0.85f, a), Color(1, 0.95f, 0.85f, 0), 8));
    }
    // The wainscot above the floor, with a warm trim.
    Append(m, Quad(x0, floorY, x1, floorY + 1.1f, Color::RGBA8(52, 30, 82),
                   Color::RGBA8(74, 40, 104)));
    Append(m, Quad(x0, floorY + 1.06f, x1, floorY + 1.14f, Color::RGBA8(255, 158, 84),
                   Color::RGBA8(255, 190, 120)));
    for (float x = x0 + 0.3f; x < x1; x += 0.9f)
        Append(m, Bar({x, floorY + 0.1f}, {x, floorY + 0.98f}, 0.03f, Color(0, 0, 0, 0.18f)));
    // The wooden floor's face: planks, a court line and a bright top edge.
    Append(m, Quad(x0, bottom, x1, floorY, Color::RGBA8(170, 96, 52), Color::RGBA8(228, 152, 86)));
    // Plank rows go down from the floor's top in steps of 0.34, until `bottom` is passed or eight
    // rows are drawn.
    for (int row = 0; row < 8; ++row) {
        const float y = floorY - 0.34f * static_cast<float>(row + 1);
        if (y < bottom) break;
        Append(m, Bar({x0, y}, {x1, y}, 0.025f, Color(0.35f, 0.17f, 0.06f, 0.35f)));
        // Odd rows start half a plank later (0.6 of 1.2), so the joints of neighbouring rows don't
        // line up.
        const float shift = (row % 2) * 0.6f;
        for (float x = x0 + shift; x < x1; x += 1.2f)
            Append(m, Bar({x, y}, {x, y + 0.34f}, 0.025f, Color(0.35f, 0.17f, 0.06f, 0.3f)));
    }
    Append(m, Quad(x0, floorY - 0.2f, x1, floorY - 0.13f, Color(1, 1, 1, 0.55f),
                   Color(1, 1, 1, 0.55f)));
    Append(m, Quad(x0, floorY - 0.05f, x1, floorY, Color::RGBA8(255, 214, 150),
                   Color::RGBA8(255, 228, 176)));
    return m;
}

Mesh SideColumns(float innerX, float outerX, float bottom, float top) {
    Mesh m;
    for (float side : {-1.f, 1.f}) {
        const float a = side * innerX, b = side * outerX;
        // Multiplying by the side flips the order on the left: with innerX 3 and outerX 5 the
        // edges are -3 and -5. Sorting them keeps x0 the smaller, while `a` remains the edge
        // toward the court.
        const float x0 = std::min(a, b), x1 = std::max(a, b);
        Append(m, Quad(x0, bottom, x1, top, Color::RGBA8(20, 16, 48), Color::RGBA8(34, 28, 74)));
        // A lit edge toward the court, just outside it (unseen on a 9:16 screen).
        const float edge = a + side * 0.03f;
        Append(m, Bar({edge, bottom}, {edge, top}, 0.06f, Color::RGBA8(255, 158, 84)));
        for (float y = bottom + 0.6f; y < top; y += 1.2f)
            Append(m, Bar({x0 + 0.1f, y}, {x1 - 0.1f, y}, 0.03f, Color(1, 1, 1, 0.06f)));
    }
    return m;
}

Mesh BallBody(float radius) {
    // All sizes below are fractions of the radius, so the pattern keeps its proportions at any
    // ball size.
    const Color skin = Color::RGBA8(255, 140, 46), edge = Color::RGBA8(214, 88, 24);
    Mesh m = Ellipse({0, 0}, radius, radius, skin, edge, 40);
    Append(m, Ellipse({-radius * 0.3f, radius * 0.35f}, radius * 0.42f, radius * 0.3f,
                      Color(1, 0.88f, 0.7f, 0.55f), Color(1, 0.8f, 0.6f, 0), 20));
    const Color seam = Color::RGBA8(70, 30, 16);
    const float w = radius * 0.08f;
    Append(m, Bar({-radius * 0.97f, 0}, {radius * 0.97f, 0}, w, seam));
    Append(m, Bar({0, -radius * 0.97f}, {0, radius * 0.97f}, w, seam));
    // Each curved seam comes within 0.33 of a radius from the centre, and its ends stop at about
    // 0.98 of a radius, so they meet the outline without sticking out.
    Append(m, Arc({-radius * 1.05f, 0}, radius * 0.72f, radius * 0.92f, -0.95f, 0.95f, w, seam));
    Append(m, Arc({radius * 1.05f, 0}, radius * 0.72f, radius * 0.92f, engine::kPi - 0.95f,
                  engine::kPi + 0.95f, w, seam));
    Append(m, Arc({0, 0}, radius, radius, 0, 2 * engine::kPi, w * 0.9f, Color(0.3f, 0.1f, 0, 0.5f),
                  40));
    return m;
}

Mesh Board(float boardX, float bottom, float top, float thickness, float wallX) {
    const Color steel = Color::RGBA8(120, 126, 150), steelDark = Color::RGBA8(78, 82, 104);
    // `boardX` is the middle of the board's thickness. The bracket runs from `wallX` to the back
    // face, and the board is appended after it to cover the joins.
    const float back = boardX - thickness * 0.5f, frontX = boardX + thickness * 0.5f;
    const float mid = (bottom + top) * 0.5f;
    // The bracket to the wall: an arm and a strut.
    Mesh m = Bar({wallX, mid + 0.2f}, {back, mid + 0.2f}, 0.12f, steel);
    Append(m, Bar({wallX, bottom - 0.35f}, {back, mid - 0.1f}, 0.08f, steelDark));
    Append(m, Bar({wallX + 0.1f, bottom - 0.6f}, {wallX + 0.1f, top + 0.2f}, 0.16f, steelDark));
    // The board seen edge-on: glass with a white face and a red trim.
    Append(m, Quad(back, bottom, frontX, top, Color(0.9f, 0.95f, 1, 0.95f), Color(1, 1, 1, 0.95f)));
    Append(m, Quad(frontX - 0.035f, bottom, frontX, top, Color::RGBA8(234, 62, 52),
                   Color::RGBA8(250, 84, 66)));
    Append(m, Quad(back, top - 0.04f, frontX, top, Color::RGBA8(234, 62, 52),
                   Color::RGBA8(234, 62, 52)));
    Append(m, Quad(back, bottom, frontX, bottom + 0.04f, Color::RGBA8(234, 62, 52),
                   Color::RGBA8(234, 62, 52)));
    return m;
}

Mesh Rim(float halfWidth, bool front) {
    const Color red = front ? Color::RGBA8(255, 86, 44) : Color::RGBA8(196, 58, 32);
    // Angles 0 to pi are the upper half of the flat ellipse, used as the far side; pi to 2 pi are
    // the lower, near side. Two separate meshes let the ball be sorted between them.
    const float a0 = front ? engine::kPi : 0, a1 = front ? 2 * engine::kPi : engine::kPi;
    Mesh m = Arc({0, 0}, halfWidth, 0.11f, a0, a1, 0.075f, red, 28);
    if (front) {
        // The discs cover the cut ends of the arc; one set is enough, as both halves end at the
        // same points.
        for (float side : {-1.f, 1.f})
            Append(m, Ellipse({side * halfWidth, 0}, 0.06f, 0.06f, Color::RGBA8(255, 120, 80), red,
                              12));
    }
    return m;
}

Mesh Net(float topHalf, float bottomHalf, float depth) {
    Mesh m;
    const Color cord = Color(1, 1, 1, 0.92f);
    constexpr int kCells = 6;
    auto top = [&](int i) {
        return Vec2{-topHalf + 2 * topHalf * static_cast<float>(i) / kCells, -0.05f};
    };
    auto row = [&](int i, float t) {
        // The width narrows linearly on the way down: with halves of 0.5 at the top and 0.3 at the
        // bottom, the row at t 0.5 has a half width of 0.4.
        const float half = topHalf + (bottomHalf - topHalf) * t;
        return Vec2{-half + 2 * half * static_cast<float>(i) / kCells, -0.05f - depth * t};
    };
    // Diamonds: cords run diagonally between three rows of knots.
    const float rows[] = {0, 0.34f, 0.67f, 1};
    // Every knot is tied to the knots one place left and right in the row below, which crosses the
    // cords into diamonds. The outermost knots have just one such neighbour, so each of the three
    // bands gets 12 cords.
    for (int r = 0; r + 1 < 4; ++r) {
        for (int i = 0; i <= kCells; ++i) {
            const Vec2 a = r == 0 ? top(i) : row(i, rows[r]);
            if (i + 1 <= kCells) Append(m, Bar(a, row(i + 1, rows[r + 1]), 0.028f, cord));
            if (i - 1 >= 0) Append(m, Bar(a, row(i - 1, rows[r + 1]), 0.028f, cord));
        }
    }
    Append(m, Bar(row(0, 1), row(kCells, 1), 0.03f, WithAlpha(cord, 0.75f)));
    Append(m, Bar(top(0), row(0, 1), 0.03f, cord));
    Append(m, Bar(top(kCells), row(kCells, 1), 0.03f, cord));
    return m;
}

Mesh Slap() {
    Mesh m =
        Ellipse({0, 0}, 0.55f, 0.09f, Color(1, 0.95f, 0.85f, 0.55f), Color(1, 0.95f, 0.85f, 0), 28);
    for (int i = 0; i < 5; ++i) {
        // The five strokes point at 27, 58.5, 90, 121.5 and 153 degrees, a fan symmetric about
        // straight up.
        const float a = engine::kPi * (0.15f + 0.175f * static_cast<float>(i));
        const Vec2 d{std::cos(a), std::sin(a)};
        Append(m, Bar(d * 0.5f, d * 0.75f, 0.05f, Color(1, 0.95f, 0.85f, 0.8f)));
    }
    return m;
}

Mesh TapRing() {
    return Arc({0, 0}, 0.38f, 0.38f, 0, 2 * engine::kPi, 0.07f, Color(1, 1, 1, 0.9f), 40);
}

// Unscaled time keeps the ring moving even when game time is slowed or stopped. The phase runs
// from 0 to 1 over each period, so `period` must be above zero: at 1.65 seconds with a period of
// 1.1 it is 0.5, giving scale 1.05 and alpha 0.5. Alpha nears zero as the scale reaches 1.3, which
// hides the jump back to 0.8.
void Pulse::Update() {
    _time += engine::Time::UnscaledDeltaTime();
    const float phase = std::fmod(_time, period) / period;
    const float s = 0.8f + 0.5f * phase;
    GetTransform().SetLocalScale({s, s, 1});
    if (auto* ring = Owner().GetComponent<engine::MeshRenderer>())
        ring->color = Color(1, 1, 1, 1 - phase);
}

} // namespace DunkFlap::Look
