/*
 * Keeps the line under the pointer and the stored lines, and decides when the level is passed.
 * MoveInitiated opens a line, NewTraceControl adds nodes and has DrawLine lay their segments, and
 * TraceExited ends it, with StoreLine filing it in nodeDict under count. Nodes find their line
 * again by routeIndex, the key they carry. After a resume the current lists are the very lists of
 * a stored line, so the removal methods edit lists in place. Segment j of a line joins nodes j and
 * j + 1.
 */
#include "games/puzzle/FlowLines/Tracer.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "games/common/LevelIndex.h"
#include "games/puzzle/FlowLines/NodeFF.h"
#include "shell/GameManager.h"
#include "shell/PrefsManager.h"

namespace FlowLines {
namespace {

constexpr float kRadToDeg = 57.29578f;

bool Holds(const NodeList& list, const NodeFF& node) {
    return std::any_of(list.begin(), list.end(),
                       [&](const engine::ObjectRef<NodeFF>& n) { return n.Get() == &node; });
}

// Counts steps along rows and columns, so a diagonal neighbour is 2 away and not adjacent.
int32_t GridDistance(const NodeFF& a, const NodeFF& b) {
    return std::abs(a.rowCount - b.rowCount) + std::abs(a.columnCount - b.columnCount);
}

engine::Vec3 PositionOf(const NodeFF& node) {
    return node.GetTransform().Position();
}

} // namespace

void Tracer::Awake() {
    ClaimInstance(*this, false);
}

void Tracer::Start() {
    StartNewLevel();
}

void Tracer::StartNewLevel() {
    Clear();
    _passed = false;
    const int32_t i = games::LevelIndex(PrefsManager::GetLevel(), 10);
    if (engine::SceneObject* old = lastArea.Get()) old->Destroy();
    lastArea = {};
    if (static_cast<size_t>(i) < gameAreas.size() && gameAreas[static_cast<size_t>(i)])
        lastArea =
            engine::ObjectRef<engine::SceneObject>(&gameAreas[static_cast<size_t>(i)](nullptr));
    else
        engine::EngineLog::Error("FlowLines: no game area for layout " + std::to_string(i));
    if (static_cast<size_t>(i) < levels.size()) {
        successfulCount = levels[static_cast<size_t>(i)];
    } else {
        // Without an entry, every pair of the area is needed.
        successfulCount = 0;
        if (engine::SceneObject* area = lastArea.Get())
            for (NodeFF* n : area->GetComponentsInChildren<NodeFF>(true))
                successfulCount += n->IsEndpoint() ? 1 : 0;
        // Each pair was counted at both its dots: 10 dots make 5 lines.
        successfulCount /= 2;
    }
}

void Tracer::Clear() {
    nodes = std::make_shared<NodeList>();
    lines = std::make_shared<LineList>();
    nodeDict.clear();
    eligibleArea = true;
}

void Tracer::MoveInitiated(NodeFF& node) {
    // Raised first, so the line has a key of its own, which NodeFF reads after this call. The
    // lists are not emptied here: a line still in them has to be stored or dropped beforehand.
    ++count;
    color = node.activeNodeColor;
    if (!Holds(*nodes, node)) {
        nodes->push_back(engine::ObjectRef<NodeFF>(node));
        if (node.activeNode)
            if (engine::SpriteRenderer* r = node.nodeRenderer.Get()) lastColor = r->color;
        node.onRoute = true;
    }
    lastNode = engine::ObjectRef<NodeFF>(node);
}

bool Tracer::ActivateThePreviousLines(NodeFF& node) {
    auto it = nodeDict.find(node.routeIndex);
    if (it == nodeDict.end()) return false;
    color = node.activeNodeColor;
    // Shares the stored lists instead of copying them: nodes added from here on go straight into
    // the stored line, until StoreLine moves it to a new key.
    nodes = it->second.nodes;
    lines = it->second.lines;
    lastColor = TakeColor(node.activeNodeColor);
    return true;
}

void Tracer::NewTraceControl(NodeFF& node) {
    // A node already in the line, such as the cell NodeRemoved has just cut back to, must not be
    // added twice.
    if (Holds(*nodes, node)) {
        lastNode = engine::ObjectRef<NodeFF>(node);
        return;
    }
    const NodeFF* last = nodes->empty() ? nullptr : nodes->back().Get();
    // Only a grid neighbour of the last node joins the line, the matching dot included.
    const bool breaks = !nodes->empty() && (!last || GridDistance(*last, node) > 1);
    const bool matchingDot =
        node.IsEndpoint() && !nodes->empty() && node.peerNode.Get() == nodes->front().Get();
    // Dots do not join as plain cells do. The matching dot, one step away, closes the line; a
    // matching dot too far off falls through and breaks it; any other dot only becomes lastNode.
    if (node.IsEndpoint() && !(matchingDot && breaks)) {
        if (matchingDot) {
            nodes->push_back(engine::ObjectRef<NodeFF>(node));
            DrawLine(node);
            if (engine::SpriteRenderer* r = node.nodeRenderer.Get()) lastColor = r->color;
            node.onRoute = true;
        }
        lastNode = engine::ObjectRef<NodeFF>(node);
        return;
    }
    if (breaks) {
        // Has to run while eligibleArea is still true, or the line drawn so far would not be
        // stored.
        TraceExited();
        eligibleArea = false;
        return;
    }
    node.onRoute = true;
    nodes->push_back(engine::ObjectRef<NodeFF>(node));
    DrawLine(node);
    lastNode = engine::ObjectRef<NodeFF>(node);
}

void Tracer::DrawLine(NodeFF& current) {
    const size_t n = nodes->size();
    // The caller has already appended current, so the node before it is at n - 2. With a single
    // node, the segment starts and ends there.
    NodeFF* other = (n >= 2 ? (*nodes)[n - 2] : nodes->front()).Get();
    if (!other) other = &current;
    engine::SceneObject* parent = lastArea.Get();
    if (!shape) return;
    engine::SceneObject& segment = shape(parent ? parent : &Owner());
    if (auto* r = segment.GetComponent<engine::SpriteRenderer>()) r->color = lastColor;
    const engine::Vec3 a = PositionOf(current), b = PositionOf(*other);
    const float angle = Angle(a, b);
    engine::Transform& t = segment.GetTransform();
    t.SetPosition((a + b) * 0.5f);
    // Vertical steps give 90 or -90 degrees and turn the segment; horizontal ones give 0 or 180
    // and keep the template's direction.
    if (std::fabs(std::fabs(angle) - 90.f) < 0.5f) t.SetEulerAngles({0, 0, 90});
    // The template spans one world unit: stretch it to the step so one serves every grid.
    const float length = (a - b).Length();
    // Both axes are scaled, so the thickness grows with the step too: cells 1.5 units apart give a
    // segment 1.5 times as thick.
    t.SetLocalScale({length, length, 1});
    lines->push_back(engine::ObjectRef<engine::SceneObject>(segment));
    // On a resumed line this differs from the older nodes' key and is not in nodeDict yet;
    // NodeRemoved then falls back on the current lists, which are the same ones.
    current.routeIndex = count;
    if (NodeFF* first = nodes->front().Get()) {
        // The cell takes the colour of the line's first dot; OnAreaPointerEnter compares it to
        // choose between cutting a line back and deleting it.
        current.activeNodeColor = first->activeNodeColor;
        color = first->activeNodeColor;
    }
}

float Tracer::Angle(engine::Vec3 first, engine::Vec3 second) {
    return std::atan2(second.y - first.y, second.x - first.x) * kRadToDeg;
}

void Tracer::NodeRefresh() {
    if (!nodes->empty()) RemoveActive(*nodes, nullptr, *lines);
}

void Tracer::NodeRemoved(NodeFF& node) {
    auto it = nodeDict.find(node.routeIndex);
    if (it != nodeDict.end())
        RemoveNodes(*it->second.nodes, node, *it->second.lines);
    else
        RemoveNodes(*nodes, node, *lines);
}

void Tracer::NodePreviousDelete(NodeFF& node) {
    auto it = nodeDict.find(node.routeIndex);
    if (it != nodeDict.end()) RemovePrevious(*it->second.nodes, &node, *it->second.lines);
}

void Tracer::RemoveActive(NodeList& list, NodeFF* /*node*/, LineList& segments) {
    for (auto& n : list)
        if (NodeFF* p = n.Get()) p->onRoute = false;
    list.clear();
    DestroyLines(segments, 0, segments.size());
}

void Tracer::RemoveNodes(NodeList& list, NodeFF& node, LineList& segments) {
    auto at = std::find_if(list.begin(), list.end(),
                           [&](const engine::ObjectRef<NodeFF>& n) { return n.Get() == &node; });
    if (at == list.end()) return;
    const size_t p = static_cast<size_t>(at - list.begin());
    // The node itself stays as the new end. With 5 nodes and 4 segments, a cut at p = 1 gives k =
    // 3: nodes 2 to 4 leave the route and segments 1 to 3 are destroyed, which leaves 2 nodes and
    // 1 segment.
    const size_t k = list.size() - p - 1;
    for (size_t j = p + 1; j < list.size(); ++j)
        if (NodeFF* n = list[j].Get()) n->onRoute = false;
    list.resize(p + 1);
    DestroyLines(segments, p, k);
}

void Tracer::RemovePrevious(NodeList& list, NodeFF* /*node*/, LineList& segments) {
    for (auto& n : list)
        if (NodeFF* p = n.Get()) p->onRoute = false;
    list.clear();
    DestroyLines(segments, 0, segments.size());
}

void Tracer::DestroyLines(LineList& segments, size_t index, size_t n) {
    if (index >= segments.size()) return;
    const size_t end = std::min(segments.size(), index + n);
    for (size_t j = index; j < end; ++j)
        if (engine::SceneObject* s = segments[j].Get()) s->Destroy();
    segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(index),
                   segments.begin() + static_cast<std::ptrdiff_t>(end));
}

void Tracer::TraceExited() {
    if (nodes->empty()) return;
    if (eligibleArea) {
        NodeFF* first = nodes->front().Get();
        NodeFF* last = nodes->back().Get();
        NodeFF* peer = first ? first->peerNode.Get() : nullptr;
        if (peer && last == peer) {
            StoreLine();
            if (SuccessControl()) Pass({0.5f, 0.5f});
        } else if (peer && last && GridDistance(*last, *peer) < 2) {
            // A line ended one step short of its matching dot is closed here. This call cannot
            // break the line, since the distance is below 2.
            NewTraceControl(*peer);
            StoreLine();
            // StoreLine has replaced the current list with an empty one, so the end is read from
            // the stored copy.
            const NodeList& stored = *nodeDict[count].nodes;
            NodeFF* end = stored.empty() ? nullptr : stored.back().Get();
            if (SuccessControl()) {
                engine::Vec2 point{0.5f, 0.5f};
                if (engine::Camera* camera = engine::Camera::Main(); camera && end)
                    point = camera->WorldToViewportPoint(PositionOf(*end)).xy();
                Pass(point);
            }
        } else {
            StoreLine();
        }
    }
    // Moves past the key just used, so that the next line cannot overwrite it.
    ++count;
}

void Tracer::StoreLine() {
    RouteInfo info;
    // Copies into lists of its own before the shared ones are emptied below.
    info.FillNodes(*nodes);
    info.FillLines(*lines);
    // A resumed line mixes nodes with old and new keys. All get the new one, or a later lookup
    // would find the emptied entry.
    RefreshRouteIndex(*info.nodes, count);
    nodeDict[count] = info;
    // Emptying shared lists empties the stored line they came from: it moves to the new key.
    nodes->clear();
    lines->clear();
    // Fresh lists, so that the next line is not drawn into the entry that was resumed.
    nodes = std::make_shared<NodeList>();
    lines = std::make_shared<LineList>();
}

void Tracer::RefreshRouteIndex(const NodeList& list, int32_t routeIndex) {
    for (const auto& n : list)
        if (NodeFF* p = n.Get()) p->routeIndex = routeIndex;
}

int32_t Tracer::CompleteLineCount() const {
    // A pair drawn twice (a line stored, then drawn again from a dot) counts once.
    std::set<const NodeFF*> pairs;
    for (const auto& [key, route] : nodeDict) {
        const NodeList& list = *route.nodes;
        // Two dots joined directly do not count; at least one cell must lie between them.
        if (list.size() < 3) continue;
        const NodeFF* first = list.front().Get();
        const NodeFF* last = list.back().Get();
        if (!first || !last || first->peerNode.Get() != last) continue;
        // The lower address stands for the pair, so a line drawn from either dot gives the same
        // entry.
        pairs.insert(std::min(first, last));
    }
    return static_cast<int32_t>(pairs.size());
}

bool Tracer::SuccessControl() const {
    return CompleteLineCount() >= successfulCount;
}

void Tracer::Pass(engine::Vec2 actionPoint) {
    // Traces drawn after the pass (during the celebration) must not pass the level again.
    if (_passed) return;
    _passed = true;
    ::GameManager::PassLevel(actionPoint);
}

engine::Color Tracer::TakeColor(NodeColor c) {
    switch (c) {
    case NodeColor::RED:
        return engine::Color::RGBA8(255, 66, 66);
    case NodeColor::GREEN:
        return engine::Color::RGBA8(107, 207, 66);
    case NodeColor::YELLOW:
        return engine::Color::RGBA8(242, 255, 1);
    case NodeColor::ORANGE:
        return engine::Color::RGBA8(255, 175, 0);
    case NodeColor::BLUE:
    default:
        return engine::Color::RGBA8(68, 135, 255);
    }
}

} // namespace FlowLines
