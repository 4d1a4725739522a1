#pragma once
// The tracer: the line being drawn and every stored line. Lines are lists of nodes from the
// dot they start at, with one segment object between each two neighbours. The level is passed
// once enough stored lines join their pair of dots.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "games/puzzle/FlowLines/NodeColor.h"

namespace FlowLines {

class NodeFF;

using NodeList = std::vector<engine::ObjectRef<NodeFF>>;
using LineList = std::vector<engine::ObjectRef<engine::SceneObject>>;

// A stored line. Its lists are shared so that a resumed line is drawn into them directly.
struct RouteInfo {
    std::shared_ptr<NodeList> nodes = std::make_shared<NodeList>();
    std::shared_ptr<LineList> lines = std::make_shared<LineList>();

    void FillNodes(const NodeList& list) { *nodes = list; }
    void FillLines(const LineList& list) { *lines = list; }
};

class Tracer : public engine::Behaviour, public engine::Singleton<Tracer> {
  public:
    // The current line.
    std::shared_ptr<NodeList> nodes = std::make_shared<NodeList>();
    std::shared_ptr<LineList> lines = std::make_shared<LineList>();
    engine::ObjectRef<NodeFF> lastNode;
    engine::Color lastColor = engine::Color::White();
    // Set per scene: the segment (horizontal), the layouts and the lines each needs.
    engine::Template shape;
    std::vector<engine::Template> gameAreas;
    std::vector<int32_t> levels{5, 4, 5, 4, 4, 4};
    engine::ObjectRef<engine::SceneObject> lastArea;

    std::map<int32_t, RouteInfo> nodeDict; // stored lines by key
    int32_t count = 0;                     // supplies the keys
    NodeColor color = NodeColor::BLUE;     // being drawn
    int32_t successfulCount = 0;           // complete lines needed
    bool eligibleArea = true;              // false after a broken trace, until release

    void Awake() override;
    void Start() override;

    void StartNewLevel();
    void Clear();
    void MoveInitiated(NodeFF& node);
    // False (and nothing changes) when the node's line is not stored.
    bool ActivateThePreviousLines(NodeFF& node);
    void NewTraceControl(NodeFF& node);
    void DrawLine(NodeFF& current);
    static float Angle(engine::Vec3 first, engine::Vec3 second);
    void NodeRefresh();
    void NodeRemoved(NodeFF& node);
    void NodePreviousDelete(NodeFF& node);
    static void RemoveActive(NodeList& nodes, NodeFF* node, LineList& lines);
    static void RemoveNodes(NodeList& nodes, NodeFF& node, LineList& lines);
    static void RemovePrevious(NodeList& nodes, NodeFF* node, LineList& lines);
    static void DestroyLines(LineList& lines, size_t index, size_t count);
    void TraceExited();
    static void RefreshRouteIndex(const NodeList& nodes, int32_t routeIndex);
    bool SuccessControl() const;
    // Stored lines that join their pair with three nodes or more, one per pair.
    int32_t CompleteLineCount() const;
    static engine::Color TakeColor(NodeColor color);

    // The level has been passed; later traces no longer pass it.
    bool Passed() const { return _passed; }

  private:
    void StoreLine();
    void Pass(engine::Vec2 actionPoint);
    bool _passed = false;
};

} // namespace FlowLines
