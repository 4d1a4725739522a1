/*
 * Builds the grid's vertex-coloured meshes in code and gives them the level's colours. The shape
 * functions return plain Mesh values, made from a shared quad helper, a feathered ring or a
 * triangle fan, and AddMesh hands one to a renderer with its sorting order. When the board
 * component starts, it reads the cells from PlatformController, so they must be in place by then:
 * walls are dressed once. After that its late update only refits the backdrop when the camera's
 * view size changes. The level index held by GameManager selects the theme, with index 0 used when
 * there is no manager.
 */
#include "games/puzzle/RollerPaint/RollerLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "games/puzzle/RollerPaint/GameManager.h"
#include "games/puzzle/RollerPaint/PlatformController.h"

namespace RollerPaint {

using engine::Color;
using engine::Mesh;
using engine::Vec3;

namespace {

// Splits 0xRRGGBB into its bytes: 0xFF5E8A becomes red 255, green 94, blue 138.
constexpr Color Hex(unsigned rgb, int alpha = 255) {
    return Color::RGBA8((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff, alpha);
}

// Entries fill Theme by position, so a change to the order of its fields must be repeated in every
// row here. The row order is the order in which levels cycle through the sets.
const Theme kThemes[] = {
    // sky to lilac, violet walls, pink paint
    {Hex(0x8EC5FC), Hex(0xE0C3FC), Hex(0xE4E0EE), Hex(0x5B4B8A), Hex(0x3B2F62), Hex(0xFF5E8A),
     Hex(0xFFFFFF)},
    // peach, ocean walls, amber paint
    {Hex(0xFFD3A5), Hex(0xFD6585), Hex(0xEDE6E1), Hex(0x2D6A8E), Hex(0x1B4661), Hex(0xFFB627),
     Hex(0xFFFFFF)},
    // mint, slate walls, coral paint
    {Hex(0xA8E6CF), Hex(0x56AB91), Hex(0xE2EAE5), Hex(0x355C7D), Hex(0x223D55), Hex(0xF67280),
     Hex(0xFFFFFF)},
    // blush to aqua, plum walls, teal paint
    {Hex(0xFFDEE9), Hex(0xB5FFFC), Hex(0xE8E4EA), Hex(0x6C5B7B), Hex(0x463A52), Hex(0x13B9BB),
     Hex(0xFFFFFF)},
    // periwinkle, indigo walls, lime paint
    {Hex(0xC9D6FF), Hex(0x8E9EEB), Hex(0xE3E5EF), Hex(0x3B3B98), Hex(0x25256A), Hex(0x5EDB6A),
     Hex(0xFFFFFF)},
};

// Depth of a wall's front face, in cells.
constexpr float kFrontDepth = 0.3f;
// Top of the wall meshes above their object (the wall object sits at y = 0.75).
constexpr float kWallTop = 0.75f;

// Scales the colour channels but keeps alpha, so a shaded translucent colour stays as translucent.
Color Shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}
Color Lighten(Color c, float f) {
    return Color::Lerp(c, Color::White(), f);
}

void AddQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color ca, Color cb, Color cc, Color cd) {
    // Taken before the corners are appended, so the indices point at this quad's own vertices: a
    // second quad gets base 4 and triangles 4-5-6 and 4-6-7. Corners must be given in order around
    // the edge, as both triangles share the a-c diagonal.
    int base = static_cast<int>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.colors.insert(m.colors.end(), {ca, cb, cc, cd});
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

} // namespace

const Theme& ThemeFor(int layoutIndex) {
    constexpr int count = static_cast<int>(std::size(kThemes));
    // The remainder keeps the sign of the index, hence the correction below: with five themes 7
    // gives 2, while -1 stays -1 and becomes 4.
    int i = layoutIndex % count;
    return kThemes[i < 0 ? i + count : i];
}

Mesh FlatQuad(float width, float depth, float y, Color far, Color near) {
    Mesh m;
    float hx = width / 2, hz = depth / 2;
    // The first two corners lie on the -z edge and take `near`, the last two on the +z edge and
    // take `far`.
    AddQuad(m, {-hx, y, -hz}, {hx, y, -hz}, {hx, y, hz}, {-hx, y, hz}, near, near, far, far);
    return m;
}

Mesh WallMesh(const Theme& theme, bool front) {
    Mesh m;
    const float y = kWallTop;
    // With a front face the top starts at z = -0.2 instead of -0.5, which leaves the 0.3 strip
    // nearest the player for the front.
    const float bottom = front ? -0.5f + kFrontDepth : -0.5f;
    // One flat colour, so neighbouring wall cells read as one block.
    const Color top = theme.wallTop;
    AddQuad(m, {-0.5f, y, bottom}, {0.5f, y, bottom}, {0.5f, y, 0.5f}, {-0.5f, y, 0.5f}, top, top,
            top, top);
    if (front) {
        Color upper = theme.wallFront, lower = Shade(theme.wallFront, 0.78f);
        // The front lies at the same height as the top, since a camera looking straight down would
        // see nothing of an upright face. Darkening towards its lower edge suggests the drop.
        AddQuad(m, {-0.5f, y, -0.5f}, {0.5f, y, -0.5f}, {0.5f, y, bottom}, {-0.5f, y, bottom},
                lower, lower, upper, upper);
        // A thin highlight along the top face's front edge.
        Color edge = Lighten(top, 0.28f);
        // Overlaps the top face in the same plane, so it has to come after it in the triangle
        // list. It blends back into the top colour over 0.06, leaving no hard inner edge.
        AddQuad(m, {-0.5f, y, bottom}, {0.5f, y, bottom}, {0.5f, y, bottom + 0.06f},
                {-0.5f, y, bottom + 0.06f}, edge, edge, top, top);
    }
    return m;
}

Mesh BandedQuad(float width, float depth, Color far, Color near, int bands) {
    Mesh m;
    const float hx = width / 2, hz = depth / 2;
    for (int i = 0; i < bands; ++i) {
        // Both edges are computed from the band index, not summed up, so one band's z1 equals the
        // next band's z0 and no gap opens between them.
        float z0 = -hz + depth * static_cast<float>(i) / static_cast<float>(bands);
        float z1 = -hz + depth * static_cast<float>(i + 1) / static_cast<float>(bands);
        // Sampled at the middle of the band: with 48 bands the blend runs from about 0.01 to 0.99,
        // evenly short of both end colours.
        Color c =
            Color::Lerp(near, far, (static_cast<float>(i) + 0.5f) / static_cast<float>(bands));
        AddQuad(m, {-hx, 0, z0}, {hx, 0, z0}, {hx, 0, z1}, {-hx, 0, z1}, c, c, c, c);
    }
    return m;
}

Mesh FeatheredRect(float width, float depth, float feather, Color color) {
    Mesh m;
    // Keeps the colour's channels and drops only alpha, so the edge fades without shifting in hue.
    Color clear = color;
    clear.a = 0;
    // The feather is added outside the given size: a width of 10 with a feather of 0.5 covers 11
    // in all.
    const float hx = width / 2, hz = depth / 2, ox = hx + feather, oz = hz + feather;
    // Inner corners 0..3, outer corners 4..7, both counter-clockwise from the lower left.
    m.vertices = {{-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz},
                  {-ox, 0, -oz}, {ox, 0, -oz}, {ox, 0, oz}, {-ox, 0, oz}};
    m.colors = {color, color, color, color, clear, clear, clear, clear};
    m.triangles = {0, 1, 2, 0, 2, 3};
    // Each side joins two outer and two inner corners. The modulo closes the ring: for side 3, j
    // is 0 and the triangles are 7-4-0 and 7-0-3.
    for (int i = 0; i < 4; ++i) {
        int j = (i + 1) % 4;
        m.triangles.insert(m.triangles.end(), {i + 4, j + 4, j, i + 4, j, i});
    }
    return m;
}

Mesh WallShadowMesh() {
    Mesh m;
    // Local to the wall: the strip just in front of its cell, dark at the wall, fading out.
    Color dark(0.1f, 0.05f, 0.2f, 0.28f), clear(0.1f, 0.05f, 0.2f, 0);
    // Local height: with the wall object at 0.75 the strip lies at 0.25. It reaches 0.35 of a cell
    // out from the wall's edge.
    const float y = -0.5f;
    AddQuad(m, {-0.5f, y, -0.85f}, {0.5f, y, -0.85f}, {0.5f, y, -0.5f}, {-0.5f, y, -0.5f}, clear,
            clear, dark, dark);
    return m;
}

Mesh ShadedDisc(float radius, Color light, Color rim, int segments) {
    Mesh m;
    // The highlight sits up and to the left, as if lit from there.
    m.vertices.push_back({-radius * 0.3f, 0, radius * 0.3f});
    m.colors.push_back(light);
    // Runs one step past the last segment so that the first rim point is repeated at the end. The
    // fan below can then use i + 1 without wrapping: 32 segments give 34 vertices, the last
    // triangle being 0-32-33.
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(segments);
        Vec3 p{radius * std::cos(a), 0, radius * std::sin(a)};
        // Darker on the side away from the light.
        float away = 0.5f + 0.5f * (std::cos(a) * 0.7f - std::sin(a) * 0.7f);
        // `away` is close to 0 at the upper left (135 degrees), where the rim is lightened most,
        // and close to 1 at the lower right, where it keeps its own colour.
        m.vertices.push_back(p);
        m.colors.push_back(Color::Lerp(Lighten(rim, 0.35f), rim, away));
    }
    for (int i = 1; i <= segments; ++i)
        m.triangles.insert(m.triangles.end(), {0, i, i + 1});
    return m;
}

Mesh FlatDisc(float radius, Color color, int segments) {
    Mesh m = ShadedDisc(radius, color, color, segments);
    // Undoes the shading: the hub moves back from the highlight to the centre, and all colours are
    // overwritten because the rim was lightened even with equal inputs.
    m.vertices[0] = {0, 0, 0};
    for (auto& c : m.colors)
        c = color;
    return m;
}

// Adds a new renderer on each call. The returned reference lets the caller set further fields, as
// the scene does for its backdrop.
engine::MeshRenderer& AddMesh(engine::SceneObject& object, Mesh mesh, int order) {
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.sortingOrder = order;
    return renderer;
}

const Theme& BoardLook::CurrentTheme() const {
    auto* manager = GameManager::Instance();
    return ThemeFor(manager ? manager->currentLvl : 0);
}

void BoardLook::Start() {
    auto* controller = PlatformController::Instance();
    if (!controller) return;
    const Theme& theme = CurrentTheme();
    // All walls share these two meshes, so editing one through a single wall's renderer would
    // change every wall that uses it.
    auto frontMesh = std::make_shared<Mesh>(WallMesh(theme, true));
    auto plainMesh = std::make_shared<Mesh>(WallMesh(theme, false));
    for (int i = 0; i < controller->Columns(); ++i)
        for (int j = 0; j < controller->Rows(); ++j) {
            Part* wall = controller->PartAt(i, j);
            if (!wall || &wall->Owner() == controller->player.Get()) continue;
            Part* below = controller->PartAt(i, j - 1);
            // The ball's own entry is floor underneath.
            bool open = j > 0 && (!below || &below->Owner() == controller->player.Get());
            // The bottom row shows a front face because nothing stands before it, but `open` stays
            // false there: no floor cell exists to take a shadow.
            bool front = j == 0 || open;
            if (auto* r = wall->Owner().GetComponent<engine::MeshRenderer>())
                r->mesh = front ? frontMesh : plainMesh;
            if (auto* shadow = wall->Owner().Find("shadow")) shadow->SetActive(open);
        }
    if (auto* s = slab.Get())
        if (auto* r = s->GetComponent<engine::MeshRenderer>())
            r->SetMesh(FlatQuad(1, 1, 0, theme.floor, theme.floor));
    // The board floats a little above the backdrop.
    if (auto* shadow = boardShadow.Get()) {
        // Cells are centred on whole coordinates, so w columns span -0.5 to w - 0.5 and their
        // middle is w / 2 - 0.5, for example 4.5 for ten. The further -0.35 in z shifts the shadow
        // towards the player.
        const float w = PlatformController::Column(), d = PlatformController::Row();
        shadow->GetTransform().SetPosition({w * 0.5f - 0.5f, -1, d * 0.5f - 0.5f - 0.35f});
        if (auto* r = shadow->GetComponent<engine::MeshRenderer>())
            r->SetMesh(FeatheredRect(w, d, 0.5f, Color(0.15f, 0.08f, 0.3f, 0.22f)));
    }
    FitBackdrop();
}

void BoardLook::LateUpdate() {
    FitBackdrop();
}

void BoardLook::FitBackdrop() {
    auto* cam = camera.Get();
    auto* back = backdrop.Get();
    if (!cam || !back) return;
    auto* c = cam->GetComponent<engine::Camera>();
    // An exact comparison is enough, as the stored value is a copy. The initial -1 lets the first
    // fit through, and later frames return here until the size changes.
    if (!c || c->orthographicSize == _fittedSize) return;
    _fittedSize = c->orthographicSize;
    engine::Vec2 view = c->VisibleSize();
    Vec3 at = cam->GetTransform().Position();
    // Centred under the camera, and below the board shadow at -1.
    back->GetTransform().SetPosition({at.x, -2, at.z});
    const Theme& theme = CurrentTheme();
    if (auto* r = back->GetComponent<engine::MeshRenderer>())
        r->SetMesh(BandedQuad(view.x * 1.05f, view.y * 1.05f, theme.backgroundTop,
                              theme.backgroundBottom, 48));
}

void PaintPop::OnEnable() {
    // Restarts the pop on every activation. The small scale is set here so that the tile does not
    // start out at full size.
    _elapsed = 0;
    GetTransform().SetLocalScale({0.55f, 1, 0.55f});
}

void PaintPop::Update() {
    // Finished tiles cost only this test. The duration must be above zero, or the tile stays at
    // its starting scale.
    if (_elapsed >= duration) return;
    _elapsed += engine::Time::DeltaTime();
    // The curve starts at 0.55, matching OnEnable, peaks near 1.02 at about t = 0.64 and settles
    // back to 1. The clamp and the literal 1 below make the end exact even when a long frame
    // overruns the duration.
    float t = std::min(_elapsed / duration, 1.f);
    // Ease out with a slight overshoot, ending exactly on the cell.
    float s =
        t >= 1 ? 1 : 0.55f + 0.45f * (1 + 2.2f * std::pow(t - 1, 3) + 1.2f * std::pow(t - 1, 2));
    GetTransform().SetLocalScale({s, 1, s});
}

// The colour is picked on activation, so it follows the level that is current when the trail is
// switched on.
void TrailTint::OnEnable() {
    auto* trail = Owner().GetComponent<engine::TrailRenderer>();
    auto* manager = GameManager::Instance();
    if (!trail) return;
    // Lighter than the paint it runs over, so the streak shows on painted tiles too.
    Color streak = Lighten(ThemeFor(manager ? manager->currentLvl : 0).paint, 0.55f);
    streak.a = 0.85f;
    Color clear = streak;
    clear.a = 0;
    trail->colorGradient = engine::Gradient::TwoColor(streak, clear);
}

} // namespace RollerPaint
