/*
 * Builds the scenery and the lander as coloured triangle meshes computed in code. The shape
 * functions start from an empty mesh, fill it through small local helpers for vertices, triangles,
 * quads and bars, and return it by value; Append joins finished parts into one mesh. Later
 * triangles are meant to lie over earlier ones, so the order of calls decides what shows in front.
 * AddMesh hangs a result on a scene object, while Bake draws a list of meshes into an offscreen
 * image and returns it as a sprite. Shapes with irregular details take a seed, so the same
 * arguments give the same mesh.
 */
#include "games/action/Mars/MarsLook.h"

#include <cmath>

#include "engine/render/RenderBackend.h"

namespace Mars::Look {

using engine::Vec3;

namespace {

// A cheap repeatable jitter in [0, 1) (decor only; the engine's generator stays untouched).
float Jitter(uint32_t seed, uint32_t i) {
    // Unsigned arithmetic wraps, so overflow here is well defined and part of the mixing.
    uint32_t h = seed * 747796405u + i * 2891336453u + 1442695041u;
    h ^= h >> 16;
    h *= 2246822519u;
    h ^= h >> 13;
    h *= 3266489917u;
    h ^= h >> 16;
    // Only the low 24 bits are kept because a float holds them exactly; the largest result is
    // 16777215 / 16777216, still below 1.
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000);
}

// Position and colour are pushed together, which keeps the two arrays the same length, and the
// returned index is what AddTriangle expects.
int AddVertex(Mesh& m, Vec2 p, Color c) {
    m.vertices.push_back(Vec3{p.x, p.y, 0});
    m.colors.push_back(c);
    return static_cast<int>(m.vertices.size()) - 1;
}

void AddTriangle(Mesh& m, int a, int b, int c) {
    m.triangles.insert(m.triangles.end(), {a, b, c});
}

// A quad from four corners listed in order.
void AddQuad(Mesh& m, Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color ca, Color cb, Color cc, Color cd) {
    // The two triangles share the diagonal from a to c, so the corners must run around the edge in
    // either direction; a crossed order would fold the quad.
    int i = AddVertex(m, a, ca), j = AddVertex(m, b, cb), k = AddVertex(m, c, cc),
        l = AddVertex(m, d, cd);
    AddTriangle(m, i, j, k);
    AddTriangle(m, i, k, l);
}

// A bar of `width` from a to b.
void AddBar(Mesh& m, Vec2 a, Vec2 b, float width, Color color) {
    // n is half the width at right angles to the bar, so the width is centred on the line. From
    // (0, 0) to (2, 0) with width 0.2, n is (0, 0.1) and the bar spans y -0.1 to 0.1. The ends
    // must differ, or there is no direction to follow.
    Vec2 d = (b - a).Normalized();
    Vec2 n{-d.y * width * 0.5f, d.x * width * 0.5f};
    AddQuad(m, a - n, b - n, b + n, a + n, color, color, color, color);
}

// Alpha is kept, and a factor above 1 brightens instead, as SpikeBand does with 1.5.
Color Darker(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

} // namespace

engine::MeshRenderer& AddMesh(engine::SceneObject& object, Mesh mesh, int order) {
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.sortingOrder = order;
    return renderer;
}

engine::SpriteRenderer& AddSprite(engine::SceneObject& object, engine::Sprite sprite, Color color,
                                  int order) {
    auto& renderer = object.AddComponent<engine::SpriteRenderer>(std::move(sprite), color);
    renderer.sortingOrder = order;
    return renderer;
}

void Append(Mesh& into, const Mesh& part) {
    // Taken before the vertices are added, because the part's indices count from its own first
    // vertex: with 4 vertices already present, its index 0 becomes 4. `part` must not be the same
    // mesh as `into`, whose arrays grow while `part` is read.
    const int base = static_cast<int>(into.vertices.size());
    into.vertices.insert(into.vertices.end(), part.vertices.begin(), part.vertices.end());
    // A part without a colour per vertex is filled up with white, so the colours keep matching the
    // vertices. `into` must already have matching arrays, or the new colours would land on the
    // wrong vertices.
    if (part.colors.size() == part.vertices.size())
        into.colors.insert(into.colors.end(), part.colors.begin(), part.colors.end());
    else
        into.colors.resize(into.vertices.size(), Color::White());
    for (int i : part.triangles)
        into.triangles.push_back(base + i);
}

Mesh Quad(float x0, float y0, float x1, float y1, Color top, Color bottom) {
    Mesh m;
    AddQuad(m, {x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, bottom, bottom, top, top);
    return m;
}

Mesh Shape(std::initializer_list<Vec2> outline, Color color) {
    Mesh m;
    for (Vec2 p : outline)
        AddVertex(m, p, color);
    // A fan from the first corner, so the outline should be convex: six corners give the four
    // triangles 0-1-2, 0-2-3, 0-3-4 and 0-4-5. Fewer than three corners give no triangle.
    for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i)
        AddTriangle(m, 0, i, i + 1);
    return m;
}

Mesh Disc(Vec2 centre, float radius, Color inner, Color rim, int segments) {
    Mesh m;
    int c = AddVertex(m, centre, inner);
    for (int i = 0; i < segments; ++i) {
        float a = static_cast<float>(i) / static_cast<float>(segments) * 2 * engine::kPi;
        AddVertex(m, centre + Vec2{std::cos(a), std::sin(a)} * radius, rim);
    }
    // The modulo closes the ring: with 8 segments the last triangle joins rim point 7 back to rim
    // point 0.
    for (int i = 0; i < segments; ++i)
        AddTriangle(m, c, c + 1 + i, c + 1 + (i + 1) % segments);
    return m;
}

// The spikes stand on the line from a to b and point along `normal`, which should have unit length
// for `height` and `depth` to be true distances; the backing strip extends the other way. `count`
// must be above 0, since the line is divided by it.
Mesh SpikeBand(Vec2 a, Vec2 b, Vec2 normal, float height, int count, float depth, uint32_t seed) {
    Mesh m;
    const Color back = Palette::HazardBack();
    const Color root = Palette::SpikeRoot();
    AddQuad(m, a - normal * depth, b - normal * depth, b, a, back, back, root, root);
    const Vec2 along = (b - a) / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        // Each spike: a darker and a lighter face, so it reads as a shaped point.
        const float h = height * (0.65f + 0.35f * Jitter(seed, static_cast<uint32_t>(i)));
        // Moves the tip sideways by up to 0.15 of a spike's width either way. The shifted seed
        // draws the lean separately from the height, which lies between 65% and 100% of `height`.
        const float lean = (Jitter(seed + 7, static_cast<uint32_t>(i)) - 0.5f) * 0.3f;
        Vec2 l = a + along * static_cast<float>(i);
        Vec2 r = l + along;
        Vec2 mid = (l + r) * 0.5f;
        Vec2 tip = mid + normal * h + along * lean;
        const Color tipColor = Palette::SpikeTip();
        // The feet sit 0.02 behind the line, so they overlap the backing strip and no seam shows
        // between them.
        int il = AddVertex(m, l - normal * 0.02f, root);
        int im = AddVertex(m, mid - normal * 0.02f, Darker(root, 1.5f));
        int ir = AddVertex(m, r - normal * 0.02f, Darker(root, 0.8f));
        int it = AddVertex(m, tip, tipColor);
        // The tip is stored twice because colour belongs to the vertex: a shared one would give
        // both faces the same tip colour.
        int it2 = AddVertex(m, tip, Darker(tipColor, 0.75f));
        AddTriangle(m, il, im, it);
        AddTriangle(m, im, ir, it2);
    }
    return m;
}

Mesh Hills(float x0, float x1, float baseY, float bottomY, float amplitude, int bumps, Color color,
           uint32_t seed) {
    Mesh m;
    // Six samples for each bump, a bump being half a wave of the first sine. `bumps` must be at
    // least 1, or u below becomes 0 / 0.
    const int steps = bumps * 6;
    const Color low = Darker(color, 0.82f);
    for (int i = 0; i <= steps; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(steps);
        const float x = x0 + (x1 - x0) * u;
        float y = baseY;
        // The weights 0.6 and 0.4 add up to 1, so the outline stays within `amplitude` of baseY.
        // The second sine runs 2.3 times as fast, which keeps the hills from looking evenly
        // repeated.
        y += amplitude * 0.6f * std::sin(u * bumps * engine::kPi + Jitter(seed, 1) * 6.f);
        y += amplitude * 0.4f * std::sin(u * bumps * 2.3f * engine::kPi + Jitter(seed, 2) * 6.f);
        AddVertex(m, {x, y}, color);
        AddVertex(m, {x, bottomY}, low);
    }
    for (int i = 0; i < steps; ++i) {
        // Vertices come in pairs, top at 2i and bottom at 2i + 1, so a column uses its own pair
        // and the next one.
        int t0 = 2 * i, b0 = t0 + 1, t1 = t0 + 2, b1 = t0 + 3;
        AddTriangle(m, t0, b0, b1);
        AddTriangle(m, t0, b1, t1);
    }
    return m;
}

// The origin is the middle of the top edge and the rock goes down to -depth.
Mesh RockPillar(float width, float depth, uint32_t seed) {
    Mesh m;
    // Two strips down the column: the shaded left and the lit right, with ragged edges.
    const int rows = 10;
    const float half = width * 0.5f;
    for (int i = 0; i <= rows; ++i) {
        const float v = static_cast<float>(i) / static_cast<float>(rows);
        const float y = -depth * v;
        // Each edge wobbles by up to 0.06 either way, drawn from different seeds so the two sides
        // do not mirror each other.
        const float wobL = (Jitter(seed, static_cast<uint32_t>(i)) - 0.5f) * 0.12f;
        const float wobR = (Jitter(seed + 3, static_cast<uint32_t>(i)) - 0.5f) * 0.12f;
        // The column widens a little toward its foot.
        const float spread = half * (0.9f + 0.25f * v);
        const Color shade = Darker(Palette::RockShade(), 1 - 0.25f * v);
        const Color lit = Darker(Palette::RockLit(), 1 - 0.3f * v);
        AddVertex(m, {-spread + wobL, y}, shade);
        AddVertex(m, {spread * 0.1f, y}, Color::Lerp(shade, lit, 0.45f));
        AddVertex(m, {spread + wobR, y}, lit);
    }
    for (int i = 0; i < rows; ++i) {
        // A row holds three vertices, left, middle and right, so n is the left vertex of the row
        // below.
        int a = 3 * i, n = a + 3;
        AddTriangle(m, a, a + 1, n + 1);
        AddTriangle(m, a, n + 1, n);
        AddTriangle(m, a + 1, a + 2, n + 2);
        AddTriangle(m, a + 1, n + 2, n + 1);
    }
    // Strata: a few darker seams across the rock.
    for (int k = 1; k <= 4; ++k) {
        // Seams are spaced by a fixed distance, not by `depth`: the fourth lies between -2.2 and
        // -2.4, so a shorter pillar would have it below its foot.
        const float y =
            -0.55f * static_cast<float>(k) - Jitter(seed + 11, static_cast<uint32_t>(k)) * 0.2f;
        // The widening used for the rows, with -y / depth in place of v, so the seams grow with
        // the column and end inside its edges.
        const float spread = half * (0.9f + 0.25f * (-y / depth));
        AddBar(m, {-spread * 0.85f, y}, {spread * 0.8f, y + 0.05f}, 0.035f,
               Color(0.35f, 0.12f, 0.1f, 0.35f));
    }
    return m;
}

Mesh Deck(float width, float height) {
    Mesh m;
    const float hw = width * 0.5f, hh = height * 0.5f;
    // Body of the deck with bevelled lower corners, a light top plate and a darker rim.
    Append(m, Shape({{-hw + 0.06f, -hh},
                     {hw - 0.06f, -hh},
                     {hw, -hh + 0.08f},
                     {hw, hh},
                     {-hw, hh},
                     {-hw, -hh + 0.08f}},
                    Palette::Deck()));
    Append(m, Quad(-hw, hh - 0.07f, hw, hh, Palette::DeckTop(), Darker(Palette::DeckTop(), 0.8f)));
    // Hazard stripes along the front face.
    const int stripes = 9;
    for (int i = 0; i < stripes; ++i) {
        // Spreads the stripes evenly with 0.12 left at both ends: for a width of 2 they run from
        // -0.88 to 0.88 in steps of 0.22. The product is already a float when it is divided, so
        // nothing is truncated.
        const float x = -hw + 0.12f + (width - 0.24f) * static_cast<float>(i) / (stripes - 1);
        AddBar(m, {x - 0.04f, -hh + 0.05f}, {x + 0.04f, hh - 0.1f}, 0.045f,
               i % 2 ? Color::RGBA8(240, 190, 60) : Color::RGBA8(46, 50, 64));
    }
    return m;
}

Mesh StarField(float x0, float y0, float x1, float y1, int count, uint32_t seed) {
    Mesh m;
    for (int i = 0; i < count; ++i) {
        const uint32_t k = static_cast<uint32_t>(i);
        // Separate seeds for x, y and the two size factors keep them unrelated; with one seed the
        // stars would line up on a diagonal.
        Vec2 c{x0 + (x1 - x0) * Jitter(seed, k), y0 + (y1 - y0) * Jitter(seed + 1, k)};
        // The product of two draws leans toward 0, so most stars are small; s stays between 0.015
        // and 0.05.
        const float s = 0.015f + 0.035f * Jitter(seed + 2, k) * Jitter(seed + 3, k);
        // Fainter toward the horizon.
        const float fade = 0.35f + 0.65f * (c.y - y0) / (y1 - y0);
        const Color bright(1, 0.97f, 0.9f, fade);
        const Color edge(1, 0.97f, 0.9f, 0);
        // Eight triangles around the centre alternate between long points at 2.2 s, which fade to
        // nothing, and bright diagonal corners about 1 s away. That gives a solid core with four
        // soft rays.
        int centre = AddVertex(m, c, bright);
        int up = AddVertex(m, c + Vec2{0, s * 2.2f}, edge);
        int right = AddVertex(m, c + Vec2{s * 2.2f, 0}, edge);
        int down = AddVertex(m, c + Vec2{0, -s * 2.2f}, edge);
        int left = AddVertex(m, c + Vec2{-s * 2.2f, 0}, edge);
        int d1 = AddVertex(m, c + Vec2{s, s} * 0.7f, bright);
        int d2 = AddVertex(m, c + Vec2{s, -s} * 0.7f, bright);
        int d3 = AddVertex(m, c + Vec2{-s, -s} * 0.7f, bright);
        int d4 = AddVertex(m, c + Vec2{-s, s} * 0.7f, bright);
        AddTriangle(m, centre, d4, up), AddTriangle(m, centre, up, d1);
        AddTriangle(m, centre, d1, right), AddTriangle(m, centre, right, d2);
        AddTriangle(m, centre, d2, down), AddTriangle(m, centre, down, d3);
        AddTriangle(m, centre, d3, left), AddTriangle(m, centre, left, d4);
    }
    return m;
}

// The exit is centred on the origin and the throat lies `height` above it.
Mesh Nozzle(float exitWidth, float throatWidth, float height) {
    Mesh m;
    const float e = exitWidth * 0.5f, t = throatWidth * 0.5f;
    AddQuad(m, {-e, 0}, {e, 0}, {t, height}, {-t, height}, Palette::Metal(),
            Darker(Palette::Metal(), 0.7f), Palette::MetalLight(), Palette::MetalLight());
    // The glowing rim of the exit.
    AddBar(m, {-e, height * 0.06f}, {e, height * 0.06f}, height * 0.14f, Color::RGBA8(60, 62, 76));
    return m;
}

// The flame starts at y 0 and runs down to -length, so its base stays in place when the length
// changes.
Mesh Flame(float width, float length) {
    Mesh m;
    const float w = width * 0.5f;
    const Color hot(1, 1, 0.88f, 1), mid = Color::RGBA8(255, 186, 66, 240);
    const Color outer = Color::RGBA8(255, 110, 40, 200), tip = Color::RGBA8(255, 70, 30, 0);
    // Outer flame, then a white-hot core on top of it.
    int a = AddVertex(m, {-w, 0}, outer), b = AddVertex(m, {w, 0}, outer);
    int c = AddVertex(m, {w * 0.9f, -length * 0.35f}, outer);
    int d = AddVertex(m, {0, -length}, tip);
    int e = AddVertex(m, {-w * 0.9f, -length * 0.35f}, outer);
    // The outer flame is a fan around this inner point, not around a corner, so the colour blends
    // from the middle outward and fades at the transparent tip.
    int core = AddVertex(m, {0, -length * 0.2f}, mid);
    AddTriangle(m, a, b, core), AddTriangle(m, b, c, core), AddTriangle(m, c, d, core);
    AddTriangle(m, d, e, core), AddTriangle(m, e, a, core);
    int ha = AddVertex(m, {-w * 0.5f, 0}, hot), hb = AddVertex(m, {w * 0.5f, 0}, hot);
    int hc = AddVertex(m, {0, -length * 0.55f}, Color(1, 0.85f, 0.5f, 0));
    AddTriangle(m, ha, hb, hc);
    return m;
}

Mesh LanderLegs() {
    Mesh m;
    const Color leg = Palette::MetalLight(), dark = Palette::Metal();
    // Mirroring with s reverses the winding of the left foot, so the mesh needs a renderer that
    // draws both windings.
    for (float s : {-1.f, 1.f}) {
        AddBar(m, {0.24f * s, -0.14f}, {0.45f * s, -0.61f}, 0.055f, leg);
        AddBar(m, {0.12f * s, -0.2f}, {0.38f * s, -0.46f}, 0.035f, dark);
        // The foot.
        AddQuad(m, {0.35f * s, -0.635f}, {0.55f * s, -0.635f}, {0.52f * s, -0.595f},
                {0.38f * s, -0.595f}, dark, dark, leg, leg);
    }
    return m;
}

Mesh LanderHull() {
    Mesh m;
    // Base plate under the cabin.
    Append(m, Shape({{-0.4f, -0.23f},
                     {0.4f, -0.23f},
                     {0.45f, -0.145f},
                     {0.4f, -0.06f},
                     {-0.4f, -0.06f},
                     {-0.45f, -0.145f}},
                    Palette::Metal()));
    Append(m, Quad(-0.42f, -0.12f, 0.42f, -0.07f, Palette::MetalLight(), Palette::Metal()));
    // The cabin: a dome lit from the upper left.
    {
        Mesh dome;
        // The fan's centre is off to the left, which moves the brightest spot of the dome away
        // from its middle.
        int c = AddVertex(dome, {-0.1f, 0.16f}, Palette::Hull());
        const int n = 22;
        // Both ends of the half circle are included, making n + 1 rim points; the arc is open, so
        // the fan below needs no modulo.
        for (int i = 0; i <= n; ++i) {
            const float a = engine::kPi * static_cast<float>(i) / n;
            Vec2 p{0.34f * std::cos(a), -0.07f + 0.5f * std::sin(a)};
            // Brightest at 2.2 radians, about 126 degrees and so on the upper left: the right end
            // of the arc gets 0.21 and the left end 0.79.
            const float lit = 0.5f + 0.5f * std::cos(a - 2.2f);
            AddVertex(dome, p, Color::Lerp(Palette::HullShade(), Palette::Hull(), lit));
        }
        for (int i = 0; i < n; ++i)
            AddTriangle(dome, c, c + 1 + i, c + 2 + i);
        Append(m, dome);
    }
    // Accent band and rivets.
    Append(m,
           Quad(-0.34f, -0.07f, 0.34f, 0.0f, Palette::Accent(), Darker(Palette::Accent(), 0.8f)));
    for (float x : {-0.22f, 0.22f})
        Append(m, Disc({x, -0.035f}, 0.018f, Color::RGBA8(255, 220, 180), Palette::Accent(), 8));
    // Antenna with a red tip.
    AddBar(m, {0.16f, 0.36f}, {0.22f, 0.56f}, 0.022f, Palette::MetalLight());
    Append(m, Disc({0.22f, 0.57f}, 0.035f, Color::RGBA8(255, 120, 110), Color::RGBA8(220, 40, 50),
                   10));
    // The window with a glint.
    Append(m, Disc({0, 0.17f}, 0.155f, Palette::HullShade(), Palette::HullShade(), 20));
    // The glass is shifted by 0.028 toward the lower right, just under the 0.03 difference in
    // radius, so it stays inside its frame, which looks thicker at the upper left.
    Append(m, Disc({0.02f, 0.15f}, 0.125f, Palette::Window(), Palette::WindowDeep(), 20));
    Append(m, Disc({-0.04f, 0.21f}, 0.038f, Color(1, 1, 1, 0.9f), Color(1, 1, 1, 0.5f), 10));
    return m;
}

// A simplified hexagon, counter-clockwise from the lower left. It follows the soles of the feet
// and the corners of the base plate but leaves out the top of the dome and the antenna, which
// reaches 0.605.
std::vector<Vec2> LanderOutline() {
    return {{-0.52f, -0.635f}, {0.52f, -0.635f}, {0.45f, -0.145f},
            {0.26f, 0.36f},    {-0.26f, 0.36f},  {-0.45f, -0.145f}};
}

engine::Sprite Bake(const std::vector<BakedMesh>& meshes, engine::Rect area, float pixelsPerUnit) {
    // Rounded, because a product landing just under a whole number would lose a pixel if it were
    // truncated.
    const int width = static_cast<int>(std::lround(area.width * pixelsPerUnit));
    const int height = static_cast<int>(std::lround(area.height * pixelsPerUnit));
    // A missing canvas, like a failed read of the pixels below, gives an empty sprite, so callers
    // must expect one.
    auto canvas = engine::RenderBackend::CreateOffscreen(width, height);
    if (!canvas) return {};
    canvas->BeginFrame(Color::Clear());
    std::vector<engine::Vertex> vertices;
    for (const BakedMesh& m : meshes) {
        const bool colored = m.mesh.colors.size() == m.mesh.vertices.size();
        vertices.resize(m.mesh.vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i) {
            const Vec3 v = m.mesh.vertices[i];
            // Moves the area's lower left corner to pixel (0, 0) before scaling: with area.x -10
            // and 50 pixels per unit, a vertex at x -8 lands at 100. The mesh position's z is not
            // used.
            vertices[i].position = {(v.x + m.position.x - area.x) * pixelsPerUnit,
                                    (v.y + m.position.y - area.y) * pixelsPerUnit};
            vertices[i].color = colored ? m.mesh.colors[i] : Color::White();
        }
        canvas->DrawGeometry(nullptr, vertices, m.mesh.triangles);
    }
    std::optional<engine::Image> pixels = canvas->ReadPixels();
    if (!pixels) return {};
    // The sprite gets the same scale it was drawn at, so it covers the size of `area` in the
    // world.
    return engine::Sprite::FromTexture(engine::Texture::Create(std::move(*pixels), "mars backdrop"),
                                       pixelsPerUnit);
}

// A V pointing down, centred on the origin. The disc fills the notch that the square ends of the
// two bars leave at the point.
Mesh Chevron(float width, float height, float thickness, Color color) {
    Mesh m;
    const float hw = width * 0.5f, hh = height * 0.5f;
    AddBar(m, {-hw, hh}, {0, -hh}, thickness, color);
    AddBar(m, {hw, hh}, {0, -hh}, thickness, color);
    Append(m, Disc({0, -hh}, thickness * 0.5f, color, color, 10));
    return m;
}

} // namespace Mars::Look
