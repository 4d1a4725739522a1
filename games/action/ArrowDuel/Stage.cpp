#include "games/action/ArrowDuel/Stage.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/ui/Canvas.h"
#include "games/action/ArrowDuel/Decor.h"
#include "games/action/ArrowDuel/Figures.h"
#include "games/common/ScreenFit.h"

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

// Canvas units the arrow counter reaches below the player's feet.
constexpr float kCounterDrop = 72;

void Scale(engine::SceneObject* obj, float k) {
    if (obj) obj->GetTransform().SetLocalScale({k, k, 1});
}

} // namespace

void Stage::Frame() {
    engine::SceneObject* p = player.Get();
    engine::SceneObject* e = enemy.Get();
    if (!p || !e) return;
    const Vec2 screen = engine::Camera::ScreenSize();
    if (screen.x > 0 && screen.y > 0) layout.aspect = screen.x / screen.y;
    layout.topBar = ScreenFit::MenuBarShare();
    const Vec3 pp = p->GetTransform().Position();
    const Vec3 ep = e->GetTransform().Position();
    _frame = FrameStage(pp.y, ep.y, layout);
    _framed = true;
    ApplyCamera();

    const float k = _frame.figureScale;
    for (engine::SceneObject* obj : {p, e, playerTower.Get(), enemyTower.Get()})
        Scale(obj, k);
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
    const engine::ui::Canvas* ui = canvas ? engine::ui::Canvas::Find(canvas->Owner()) : nullptr;
    if (hand && cam && ui)
        hand->from = ScreenFit::ViewportToCanvas(
            cam->WorldToViewportPoint(pp + Vec3{2.3f, 1.4f, 0} * k), *ui);
    PlaceHintCard();
}

void Stage::ApplyCamera() {
    if (!_framed) return;
    engine::Camera* cam = camera.Get();
    if (!cam) return;
    const Vec3 at = cam->GetTransform().Position();
    cam->GetTransform().SetPosition({0, _frame.cameraY, at.z});
    cam->orthographicSize = _frame.orthographicSize;
    // The sky was made for a view `skyHeight` tall at the reference shape: it covers this one.
    if (engine::SceneObject* s = sky.Get()) {
        const float viewHeight = 2 * _frame.orthographicSize;
        const float skyWidth = skyHeight * ScreenFit::kReference.x / ScreenFit::kReference.y;
        const float k = std::max(viewHeight / skyHeight, 2 * _frame.halfWidth / skyWidth);
        s->GetTransform().SetLocalScale({k, k, 1});
    }
}

void Stage::PlaceHintCard() {
    engine::ui::RectTransform* card = hintCard.Get();
    engine::ui::RectTransform* canvas = canvasRect.Get();
    engine::Camera* cam = camera.Get();
    const engine::ui::Canvas* ui = canvas ? engine::ui::Canvas::Find(canvas->Owner()) : nullptr;
    if (!card || !ui || !cam) return;
    // Both archers' figures in canvas units around the canvas's centre.
    const Vec2 size = canvas->Size();
    auto toCanvas = [&](Vec3 world) {
        return ScreenFit::ViewportToCanvas(cam->WorldToViewportPoint(world), *ui);
    };
    const float k = _frame.figureScale;
    struct Span {
        float low, high;
    };
    std::vector<Span> figures;
    for (engine::SceneObject* obj : {player.Get(), enemy.Get()}) {
        if (!obj) continue;
        const Vec3 feet = obj->GetTransform().Position();
        // The arrow counter hangs under the player's feet.
        const float below = obj == player.Get() ? kCounterDrop : 0;
        figures.push_back(
            {toCanvas(feet).y - below, toCanvas(feet + Vec3{0, layout.figureHeight * k, 0}).y});
    }
    // The card stays where it was built when that is clear, else it moves to the nearest height
    // under the menu bar that is (over the towers and the ground, if need be).
    const float half = card->SizeDelta().y * 0.5f + 12;
    const float barBottom = size.y * 0.5f - ScreenFit::ScreenHeightIn(*ui) * layout.topBar;
    const float screenBottom = -size.y * 0.5f;
    auto clear = [&](float y) {
        if (y + half > barBottom || y - half < screenBottom) return false;
        return std::none_of(figures.begin(), figures.end(),
                            [&](const Span& s) { return y - half < s.high && s.low < y + half; });
    };
    const float built = card->AnchoredPosition().y;
    for (float d = 0; d < size.y; d += 8)
        for (float y : {built - d, built + d})
            if (clear(y)) {
                card->SetAnchoredPosition({card->AnchoredPosition().x, y});
                return;
            }
}

} // namespace ArrowDuel
