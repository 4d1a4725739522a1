/*
 * Places the current level's shape and, when handed a chord, turns it into two meshes with
 * percentage labels. Awake picks the template and build places it; generateMeshes then splits the
 * outline, fills both pieces, writes the labels, reports the shares to GameManager and starts the
 * drift through move. The object references must be set before the cut, and a missing piece or
 * shape cancels it without marking it done.
 */
#include "games/action/SliceHalf/Slicer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "games/action/SliceHalf/GameManager.h"
#include "games/common/LevelIndex.h"
#include "shell/PrefsManager.h"
#include "toolkit/Move.h"
#include "toolkit/Moves.h"

namespace SliceHalf {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kDrift = 0.2f;     // world units the pieces move apart
constexpr float kDriftTime = 0.5f; // seconds

// Labels are placed in screen pixels, so depth is dropped; without a main camera the point falls
// back to zero.
Vec3 ScreenPoint(Vec3 world) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return {};
    Vec3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y, 0};
}

const engine::Mesh& MeshOf(const engine::MeshRenderer& r) {
    // Stands in for a renderer with no mesh, and is static so the returned reference outlives the
    // call.
    static const engine::Mesh kEmpty;
    return r.mesh ? *r.mesh : kEmpty;
}

void DriftTo(engine::SceneObject& target, Vec3 end) {
    auto m = Move::Create(target);
    m->moveType = MoveType::WORLD;
    m->obj.endPosition = end;
    m->animTime = kDriftTime;
    if (Moves* host = Moves::Host()) m->curve = host->slowDown;
    m->run();
}

} // namespace

void Slicer::Awake() {
    if (!ClaimInstance(*this, false)) return;
    GameManager* manager = GameManager::Instance();
    if (!manager || manager->levels.empty()) {
        engine::EngineLog::Error("SliceHalf: no game manager with shape templates in the scene");
        return;
    }
    // The wrapped index is stored back in Level(), since build uses it unchecked to index the
    // templates.
    GameManager::Level() =
        games::LevelIndex(PrefsManager::GetLevel(), static_cast<int32_t>(manager->levels.size()));
    build();
}

void Slicer::build() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    const auto& tpl = manager->levels[static_cast<size_t>(GameManager::Level())];
    engine::SceneObject& shape = engine::Instantiate(tpl);
    shape.GetTransform().SetPosition({0, 0, 0});
    original = engine::ObjectRef<engine::MeshRenderer>(shape.GetComponent<engine::MeshRenderer>());
}

void Slicer::generateMeshes(Vec2 first, Vec2 second) {
    engine::MeshRenderer* shape = original.Get();
    engine::MeshRenderer* piece1 = half1.Get();
    engine::MeshRenderer* piece2 = half2.Get();
    if (!shape || !piece1 || !piece2) return;
    _cut = true;
    const Vec2 mid = (first + second) * 0.5f;
    // Only the shape's position is passed along, so a rotation or scale on it would not reach the
    // pieces.
    PieceLists lists = SplitAlongChord(MeshOf(*shape).vertices,
                                       shape->GetTransform().Position().xy(), first, second);
    createMesh(lists.first, *piece1);
    createMesh(lists.second, *piece2);

    const float area1 = calculateArea(MeshOf(*piece1));
    const float area2 = calculateArea(MeshOf(*piece2));
    const Shares shares = AreaShares(area1, area2);
    engine::ui::Text* label1 = text1.Get();
    engine::ui::Text* label2 = text2.Get();
    if (label1) {
        label1->SetText(PercentLabel(shares.first));
        label1->GetTransform().SetPosition(ScreenPoint(calculateCenterOfMass(MeshOf(*piece1))));
    }
    if (label2) {
        label2->SetText(PercentLabel(shares.second));
        label2->GetTransform().SetPosition(ScreenPoint(calculateCenterOfMass(MeshOf(*piece2))));
    }
    // Judged on the exact shares, not on the rounded labels.
    if (GameManager* manager = GameManager::Instance())
        manager->checkGameEnd(shares.first, shares.second);
    // Comes last because the drift ends are worked out from the finished meshes.
    move(Vec3(mid, 0));
}

void Slicer::createMesh(std::vector<AngledPoint>& list, engine::MeshRenderer& filter) {
    arrangeList(list);
    // Ascending angles run counter-clockwise, the direction the templates' outlines have too.
    std::reverse(list.begin(), list.end());
    engine::Mesh mesh;
    mesh.vertices.reserve(list.size());
    for (const AngledPoint& p : list)
        mesh.vertices.push_back(p.point);
    mesh.triangles = FanTriangles(static_cast<int>(mesh.vertices.size()));
    filter.SetMesh(std::move(mesh));
    // Runs for both pieces; the second call finds the shape already hidden, and its outline was
    // read before the first.
    if (engine::MeshRenderer* shape = original.Get()) shape->Owner().SetActive(false);
}

std::vector<AngledPoint>& Slicer::arrangeList(std::vector<AngledPoint>& list) {
    return SortByDescendingAngle(list);
}

float Slicer::calculateArea(const engine::Mesh& mesh) {
    return OutlineArea(mesh.vertices);
}

Vec3 Slicer::calculateCenterOfMass(const engine::Mesh& mesh) {
    return CornerAverage(mesh.vertices);
}

void Slicer::move(Vec3 origin) {
    engine::MeshRenderer* piece1 = half1.Get();
    engine::MeshRenderer* piece2 = half2.Get();
    if (!piece1 || !piece2) return;
    const Vec3 c1 = calculateCenterOfMass(MeshOf(*piece1));
    const Vec3 c2 = calculateCenterOfMass(MeshOf(*piece2));
    // With the chord's middle at (0, 0) and a centre at (0, 1), u1 is (0, 1): the piece moves to
    // (0, 0.2) and its label to the screen point of (0, 1.2), so both shift together.
    const Vec3 u1 = (c1 - origin).Normalized();
    const Vec3 u2 = (c2 - origin).Normalized();
    DriftTo(piece1->Owner(), piece1->GetTransform().Position() + u1 * kDrift);
    if (engine::ui::Text* label = text1.Get())
        DriftTo(label->Owner(), ScreenPoint(c1 + u1 * kDrift));
    DriftTo(piece2->Owner(), piece2->GetTransform().Position() + u2 * kDrift);
    if (engine::ui::Text* label = text2.Get())
        DriftTo(label->Owner(), ScreenPoint(c2 + u2 * kDrift));
}

} // namespace SliceHalf
