// The flow puzzle's scene. Every value the game leaves to the scene is here: the grids, the
// lines each needs, the pieces' pictures, the pulse's curve and the hint.
#include "games/puzzle/FlowLines/FlowLinesScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw.h"
#include "engine/render/Glyphs.h"
#include "engine/render/Pictures.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "games/common/Bot.h"
#include "games/common/LevelIndex.h"
#include "games/common/ScreenFit.h"
#include "games/puzzle/FlowLines/FlowLinesBot.h"
#include "games/puzzle/FlowLines/FlowLook.h"
#include "games/puzzle/FlowLines/GameStateManager.h"
#include "games/puzzle/FlowLines/InitialAnimatorv2.h"
#include "games/puzzle/FlowLines/Layouts.h"
#include "games/puzzle/FlowLines/MouseFocusIndicator.h"
#include "games/puzzle/FlowLines/NodeFF.h"
#include "games/puzzle/FlowLines/Tracer.h"
#include "shell/PrefsManager.h"

namespace FlowLines {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

constexpr float kCameraSize = 6.4f;
// The reference view below the shell's menu bar: what must show on every screen.
constexpr engine::Rect kPlayArea{-3.6f, -6.4f, 7.2f, 11.2f};
constexpr float kTitleGap = 0.95f;   // board top to the title's middle
constexpr float kCounterGap = 0.75f; // board bottom to the counter's middle
// A node's pointer area, in node units (a cell is 2): a little under the cell, so a finger
// between two cells is on neither and diagonal moves are seen as such.
constexpr float kAreaSize = 1.68f;
// Hint: the hand's speed in cells per second and its rest at each end.
constexpr float kHandCellsPerSecond = 2.5f;
constexpr float kHandRest = 0.6f;

SpriteRenderer& AddSprite(SceneObject& obj, engine::Sprite sprite, Color color, int order) {
    auto& r = obj.AddComponent<SpriteRenderer>(std::move(sprite), color);
    r.sortingOrder = order;
    return r;
}

SceneObject& Child(const std::string& name, SceneObject& parent, Vec3 local = {}) {
    SceneObject& obj = SceneObject::Create(name, &parent);
    obj.GetTransform().SetLocalPosition(local);
    return obj;
}

engine::TextMesh& AddText(SceneObject& obj, const std::string& text, int size, Color color,
                          int order) {
    auto& t = obj.AddComponent<engine::TextMesh>(text);
    t.style.size = size;
    t.style.bold = true;
    t.color = color;
    t.sortingOrder = order;
    return t;
}

float Pitch(const Puzzle& p) {
    return Look::kBoardWidth / static_cast<float>(std::max(p.columns, p.rows));
}

// The world centre of a cell of the layout's grid.
Vec3 CellCentre(const Puzzle& p, GridCell c) {
    const float pitch = Pitch(p);
    return {Look::kBoardCentre.x + (c.column - (p.columns - 1) * 0.5f) * pitch,
            Look::kBoardCentre.y + ((p.rows - 1) * 0.5f - c.row) * pitch, 0};
}

// The pulse: out quickly, back with a soft landing.
engine::Curve PulseCurve() {
    return engine::Curve::EaseInOut();
}

// A layout's game area: the board's panel and tiles, and one node per cell (a dot where the
// grid has one), the dots of a pair naming each other.
engine::Template AreaTemplate(int32_t index) {
    return [index](SceneObject* parent) -> SceneObject& {
        SceneObject& area = SceneObject::Create("GameArea " + std::to_string(index), parent);
        const std::optional<Puzzle> puzzle = LayoutPuzzle(index);
        if (!puzzle) return area;
        const Puzzle& p = *puzzle;
        const float pitch = Pitch(p);
        const Vec3 centre{Look::kBoardCentre.x, Look::kBoardCentre.y, 0};
        const float margin = 0.22f;
        const Vec2 size{p.columns * pitch + 2 * margin, p.rows * pitch + 2 * margin};
        // The panel and the tiles stay put for the whole layout: drawn into the backdrop's
        // picture.
        std::vector<engine::Renderer*> still;
        still.push_back(&AddSprite(Child("Panel", area, centre), Look::Panel(size.x, size.y),
                                   Look::kPanel, Look::kPanelOrder));

        // Nodes sit at half scale in a grid scaled to the pitch, so the dots' pulse (absolute
        // scales around 0.5) reads the same on every grid.
        SceneObject& grid = Child("Grid", area, centre);
        grid.GetTransform().SetLocalScale({pitch, pitch, 1});
        std::vector<NodeFF*> nodes(static_cast<size_t>(p.rows * p.columns));
        for (int32_t r = 0; r < p.rows; ++r)
            for (int32_t c = 0; c < p.columns; ++c) {
                const Vec3 at{c - (p.columns - 1) * 0.5f, (p.rows - 1) * 0.5f - r, 0};
                still.push_back(&AddSprite(Child("Tile", grid, at), Look::Tile(), Look::kTile,
                                           Look::kTileOrder));

                SceneObject& obj =
                    Child("Node " + std::to_string(r) + "," + std::to_string(c), grid, at);
                const float s = Look::kNodeScale;
                obj.GetTransform().SetLocalScale({s, s, s});
                auto& node = obj.AddComponent<NodeFF>();
                node.rowCount = r;
                node.columnCount = c;
                node.curve = PulseCurve();
                obj.AddComponent<engine::BoxCollider2D>().SetSize({kAreaSize, kAreaSize});
                AddSprite(Child("Mark", obj), Look::Mark(), Color{1, 1, 1, 0}, Look::kMarkOrder);
                Child("Shadow", obj, {0, -0.08f, 0});
                Child("Dot", obj);
                nodes[static_cast<size_t>(r * p.columns + c)] = &node;
            }
        for (const DotPair& pair : p.pairs) {
            NodeFF* a = nodes[static_cast<size_t>(pair.first.row * p.columns + pair.first.column)];
            NodeFF* b =
                nodes[static_cast<size_t>(pair.second.row * p.columns + pair.second.column)];
            for (NodeFF* n : {a, b}) {
                n->activeNode = true;
                n->activeNodeColor = static_cast<NodeColor>(pair.color);
                engine::Transform& t = n->GetTransform();
                AddSprite(t.Child(1).Owner(), Look::DotShadow(), Color{0, 0, 0, 0.35f},
                          Look::kDotShadowOrder);
                AddSprite(t.Child(2).Owner(), Look::Dot(), Tracer::TakeColor(n->activeNodeColor),
                          Look::kDotOrder);
            }
            a->peerNode = engine::ObjectRef<NodeFF>(b);
            b->peerNode = engine::ObjectRef<NodeFF>(a);
        }
        if (auto* layer = engine::Engine::Current().GetWorld().FindComponent<engine::StillLayer>())
            for (engine::Renderer* r : still)
                layer->Take(*r);
        return area;
    };
}

// A segment of a line: horizontal, one unit between node centres (the tracer stretches it).
SceneObject& MakeSegment(SceneObject* parent) {
    SceneObject& segment = SceneObject::Create("Line", parent);
    AddSprite(segment, Look::Segment(), Color::White(), Look::kSegmentOrder);
    return segment;
}

// "2 / 5": complete lines of those the level needs, under the board.
class LineCounter : public engine::Behaviour {
  public:
    engine::ObjectRef<engine::TextMesh> text;
    void LateUpdate() override {
        engine::TextMesh* t = text.Get();
        Tracer* tracer = Tracer::Instance();
        if (!t || !tracer) return;
        const int32_t done = std::min(tracer->CompleteLineCount(), tracer->successfulCount);
        t->text = "Lines " + std::to_string(done) + " / " + std::to_string(tracer->successfulCount);
    }
};

// The hint's hand: drags from the first dot along its line to the other dot, again and again.
class HintHand : public engine::Behaviour {
  public:
    int32_t layout = 0;
    Vec3 offset{0.3f, -0.45f, 0};

    void Start() override {
        // Only a shown hint gets here: the path is the layout's answer for its first pair.
        const auto puzzle = LayoutPuzzle(layout);
        if (!puzzle) return;
        const SolveResult solved = Solve(*puzzle, 1);
        if (solved.first)
            for (GridCell c : solved.first->front())
                _path.push_back(CellCentre(*puzzle, c));
        Update();
    }
    void Update() override {
        if (_path.size() < 2) return;
        const float steps = static_cast<float>(_path.size() - 1);
        const float run = steps / kHandCellsPerSecond;
        const float t = std::fmod(engine::Time::RealTime(), run + 2 * kHandRest);
        const float along = std::clamp((t - kHandRest) / run, 0.f, 1.f) * steps;
        const size_t k = std::min(static_cast<size_t>(along), _path.size() - 2);
        const Vec3 at = _path[k] + (_path[k + 1] - _path[k]) * (along - static_cast<float>(k));
        GetTransform().SetPosition(at + offset);
    }

  private:
    std::vector<Vec3> _path; // world points, cell by cell
};

// Hides another object while its own object shows: the hint's bubble stands in for the title.
class StandIn : public engine::Behaviour {
  public:
    engine::ObjectRef<SceneObject> other;
    void OnEnable() override { Show(false); }
    void OnDisable() override { Show(true); }

  private:
    void Show(bool shown) {
        if (SceneObject* o = other.Get()) o->SetActive(shown);
    }
};

SceneObject& BuildHint(int32_t layout, float titleY, SceneObject& title) {
    SceneObject& hint = SceneObject::Create("Tutorial");
    SceneObject& bubble = Child("Bubble", hint, {0, titleY, 0});
    AddSprite(bubble, engine::Pictures::RoundedRect(620, 80, 40), Color::RGBA8(255, 255, 255, 235),
              Look::kHintOrder);
    AddText(Child("Text", bubble), "Drag to join dots of one colour", 32, Color::RGBA8(44, 40, 96),
            Look::kHintOrder + 1);
    SceneObject& hand = Child("Hand", hint, {0, -20, 0}); // off screen until placed
    AddSprite(hand, engine::Glyphs::Emoji("👆", 110), Color::White(), Look::kHintOrder + 2);
    hand.AddComponent<HintHand>().layout = layout;
    hint.AddComponent<StandIn>().other = engine::ObjectRef<SceneObject>(title);
    hint.AddComponent<InitialAnimatorv2>();
    return hint;
}

} // namespace

void BuildScene() {
    const int32_t layout = games::LevelIndex(PrefsManager::GetLevel(), kLayoutCount);

    SceneObject& cameraObj = SceneObject::Create("Main Camera");
    cameraObj.SetTag("MainCamera");
    cameraObj.GetTransform().SetPosition({0, 0, -10});
    auto& camera = cameraObj.AddComponent<engine::Camera>();
    camera.orthographicSize = kCameraSize;
    camera.backgroundColor = Look::kBackdropBottom;

    SceneObject& backdrop = SceneObject::Create("Background");
    AddSprite(backdrop,
              engine::Pictures::Gradient(720, 1280, Look::kBackdropTop, Look::kBackdropBottom),
              Color::White(), Look::kBackdropOrder);
    // Under everything: the backdrop, and the board's panel and tiles once the area is made.
    auto& still = SceneObject::Create("StillBackdrop").AddComponent<engine::StillLayer>();
    still.sortingOrder = Look::kBackdropOrder - 1;
    still.Take(*backdrop.GetComponent<SpriteRenderer>());
    auto& fit = cameraObj.AddComponent<ScreenFit::FitCamera>();
    fit.camera = camera;
    fit.content = kPlayArea;
    fit.backdrops.push_back({backdrop, {7.2f, 12.8f}});

    const Puzzle shown = LayoutPuzzle(layout).value_or(Puzzle{});
    const float half = 0.5f * Pitch(shown) * static_cast<float>(std::max(shown.rows, 1));
    const float titleY = Look::kBoardCentre.y + half + kTitleGap;
    SceneObject& title = SceneObject::Create("Title");
    title.GetTransform().SetPosition({0, titleY, 0});
    AddText(title, "Connect the dots", 52, Look::kTitle, Look::kPanelOrder);

    SceneObject& counter = SceneObject::Create("LineCounter");
    counter.GetTransform().SetPosition({0, Look::kBoardCentre.y - half - kCounterGap, 0});
    auto& counterText = AddText(counter, "", 36, Look::kCounter, Look::kPanelOrder);
    counter.AddComponent<LineCounter>().text = engine::ObjectRef<engine::TextMesh>(counterText);

    SceneObject::Create("GameStateManager").AddComponent<GameStateManager>();

    SceneObject& indicator = SceneObject::Create("MouseFocusIndicator");
    const float pitch = Pitch(shown);
    indicator.GetTransform().SetLocalScale({pitch, pitch, 1});
    AddSprite(indicator, Look::Indicator(), Color::White(), Look::kIndicatorOrder);
    indicator.AddComponent<MouseFocusIndicator>();

    auto& tracer = SceneObject::Create("Tracer").AddComponent<Tracer>();
    tracer.shape = MakeSegment;
    tracer.levels.assign(std::begin(kLevels), std::end(kLevels));
    for (int32_t i = 0; i < kLayoutCount; ++i)
        tracer.gameAreas.push_back(AreaTemplate(i));

    BuildHint(layout, titleY, title);

    games::AddBot<FlowLinesBot>("FlowBot");
}

} // namespace FlowLines

void RegisterGame_FlowLines() {
    engine::Scenes::Register(FlowLines::kSceneName, FlowLines::BuildScene);
}
