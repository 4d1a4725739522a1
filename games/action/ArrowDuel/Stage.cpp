#include "games/action/ArrowDuel/Stage.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "games/action/ArrowDuel/Decor.h"

namespace ArrowDuel {

using engine::Vec2;
using engine::Vec3;

namespace {

void PlaceWall(engine::SceneObject* wall, float x, float bottom, float top, float thickness) {
    if (!wall) return;
    wall->GetTransform().SetPosition({x, (bottom + top) * 0.5f, 0});
    if (auto* box = wall->GetComponent<engine::BoxCollider2D>())
        box->SetSize({thickness, top - bottom});
}

} // namespace

void Stage::Frame() {
    engine::SceneObject* p = player.Get();
    engine::SceneObject* e = enemy.Get();
    if (!p || !e) return;
    const Vec3 pp = p->GetTransform().Position();
    const Vec3 ep = e->GetTransform().Position();
    _frame = FrameStage(pp.y, ep.y, layout);

    if (engine::Camera* cam = camera.Get()) {
        Vec3 at = cam->GetTransform().Position();
        cam->GetTransform().SetPosition({0, _frame.cameraY, at.z});
        cam->orthographicSize = _frame.orthographicSize;
    }
    if (engine::SceneObject* s = sky.Get()) {
        const float k = 2 * _frame.orthographicSize / skyHeight;
        s->GetTransform().SetLocalScale({k, k, 1});
    }
    if (engine::SceneObject* g = ground.Get())
        g->GetTransform().SetPosition({0, _frame.groundY, 0});
    // The walls' inner faces are the edges of the view: an arrow leaving it has ended.
    const float bottom = _frame.groundY - 20;
    const float top = std::max(pp.y, ep.y) + layout.wallRise;
    const float x = _frame.halfWidth + layout.wallThickness * 0.5f;
    PlaceWall(leftWall.Get(), -x, bottom, top, layout.wallThickness);
    PlaceWall(rightWall.Get(), x, bottom, top, layout.wallThickness);
    if (engine::SceneObject* t = playerTower.Get()) t->GetTransform().SetPosition({pp.x, pp.y, 0});
    if (engine::SceneObject* t = enemyTower.Get()) t->GetTransform().SetPosition({ep.x, ep.y, 0});

    // The hint's hand presses in front of the player's bow and pulls back and down.
    HintHand* hand = hintHand.Get();
    engine::Camera* cam = camera.Get();
    engine::ui::RectTransform* canvas = canvasRect.Get();
    if (hand && cam && canvas) {
        const Vec3 v = cam->WorldToViewportPoint(pp + Vec3{2.3f, 1.4f, 0});
        const Vec2 size = canvas->Size();
        hand->from = {v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f};
    }
}

} // namespace ArrowDuel
