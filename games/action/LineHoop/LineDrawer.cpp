/*
 * Turns pointer input into line objects. Within one Update a press is handled first, then
 * dragging, then release: NewLine builds the object with its renderer and collider, dragging adds
 * points to both, and release ends the stroke or removes a mere tap. The drawing flag lives in
 * engine state rather than in the drawer, so the level reset can end a stroke while the pointer is
 * still held.
 */
#include "games/action/LineHoop/LineDrawer.h"

#include <algorithm>

#include "engine/core/EngineState.h"
#include "games/common/FirstVisitHint.h"
#include "games/common/GamePointer.h"

namespace LineHoop {

using engine::Vec2;
using engine::Vec3;

namespace {

struct DrawState {
    bool drawing = false;
};

} // namespace

bool& LineDrawer::IsDrawing() {
    return engine::EngineState<DrawState>().drawing;
}

void LineDrawer::Awake() {
    IsDrawing() = false;
}

void LineDrawer::Start() {
    // The scene sets the hint after creating the drawer, so it is decided here.
    games::ShowHintOnFirstVisit(Tutorial.Get());
}

Vec2 LineDrawer::PointerWorld() const {
    const Vec2 screen = games::GamePointer::Position();
    const engine::Camera* cam = Camera.Get();
    if (!cam) cam = engine::Camera::Main();
    // With no camera at all the screen position is used unconverted.
    return cam ? cam->ScreenToWorldPoint({screen, 0}).xy() : screen;
}

void LineDrawer::Update() {
    // Lines cleared by a reset are gone from the list already; drop any destroyed elsewhere.
    std::erase_if(Lines, [](const engine::ObjectRef<engine::SceneObject>& l) { return !l; });

    if (games::GamePointer::Down()) {
        // Cleared on every press: with three lines in the list it stays false, so both the drag
        // and the tap branch skip this press.
        _pressStartedLine = false;
        if (static_cast<int>(Lines.size()) < kMaxLines) {
            if (engine::SceneObject* hint = Tutorial.Get(); hint && hint->ActiveSelf())
                hint->SetActive(false);
            NewLine({PointerWorld(), 0});
            _pressStartedLine = true;
        }
    }

    if (IsDrawing() && _pressStartedLine && games::GamePointer::Held() && !_points.empty()) {
        const Vec2 p = PointerWorld();
        // Measured from the last kept point, not the last frame, so slow drags add up: at 0.1
        // units per frame the third frame, at 0.3, keeps a point.
        if (Vec2::Distance(p, _points.back()) > kPointSpacing) {
            _points.push_back(p);
            if (engine::LineRenderer* renderer = _renderer.Get()) {
                renderer->SetPositionCount(static_cast<int>(_points.size()));
                renderer->SetPosition(renderer->PositionCount() - 1, {p, 0});
            }
            // The renderer gets just the new point, the collider the whole list; the first call
            // here moves the band from its parked place onto the stroke.
            if (engine::EdgeCollider2D* edge = _edge.Get(); edge && _points.size() >= 2)
                edge->SetPoints(_points);
        }
    }

    if (games::GamePointer::Up()) {
        // One point means the pointer never got beyond kPointSpacing from the press.
        if (_pressStartedLine && _points.size() == 1) {
            // A tap: no line, and none of the three used.
            if (engine::SceneObject* line = _line.Get()) {
                std::erase_if(Lines, [line](const engine::ObjectRef<engine::SceneObject>& l) {
                    return l.Get() == line;
                });
                line->Destroy();
            }
        }
        // Reset after the tap test, which still needs it.
        _pressStartedLine = false;
        IsDrawing() = false;
    }
}

void LineDrawer::NewLine(Vec3 firstPoint) {
    _points = {firstPoint.xy()};
    IsDrawing() = true;

    engine::SceneObject& line = engine::SceneObject::Create("Line", &Owner());
    auto& renderer = line.AddComponent<engine::LineRenderer>();
    renderer.useWorldSpace = true;
    renderer.SetPositions({{firstPoint.xy(), 0}});
    renderer.material = LineMaterial;
    renderer.SetColors(engine::Color::White(), engine::Color::White());
    renderer.SetWidth(kLineWidth, kLineWidth);
    renderer.widthCurve = LineWidthCurve;
    renderer.numCornerVertices = 4;
    renderer.sortingOrder = 20; // over the balls, under the rims

    auto& edge = line.AddComponent<engine::EdgeCollider2D>();
    edge.SetEdgeRadius(kEdgeRadius);
    // Frictionless: a ball slides along a line instead of being caught by it.
    edge.SetFriction(0);
    // An edge needs two points and a press gives one, so the band starts at the parked pair, where
    // no ball can touch it.
    edge.SetPoints({kParked[0], kParked[1]});

    // These references follow the newest line only, so later drags cannot extend an earlier one.
    _line = engine::ObjectRef<engine::SceneObject>(line);
    _renderer = engine::ObjectRef<engine::LineRenderer>(renderer);
    _edge = engine::ObjectRef<engine::EdgeCollider2D>(edge);
    Lines.emplace_back(line);
}

} // namespace LineHoop
