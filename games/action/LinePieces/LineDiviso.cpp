/*
 * Cuts one line renderer into two new ones under a fresh parent object, working on copies of its
 * points. OnEnable calls DivideLine, which checks the source, its name and the split point before
 * it creates anything, so a refused split leaves the component enabled and the source visible.
 * After a successful split the source reference is cleared, so a later enable does nothing until
 * another line is set.
 */
#include "games/action/LinePieces/LineDiviso.h"

#include <string>

#include "engine/core/Log.h"

namespace {

std::string WithoutAll(std::string text, const std::string& part) {
    // An empty part is found at every position and erasing it changes nothing, so the loop would
    // never end.
    if (part.empty()) return text;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

engine::LineRenderer& Part(engine::SceneObject& parent, const std::string& name,
                           const engine::LineRenderer& source, engine::Vec3 at,
                           std::vector<engine::Vec3> points, const engine::Gradient& gradient) {
    engine::SceneObject& obj = engine::SceneObject::Create(name, &parent);
    obj.GetTransform().SetLocalPosition(at);
    auto& line = obj.AddComponent<engine::LineRenderer>();
    // The points stay in the source line's own frame, which the part's place reproduces.
    line.useWorldSpace = false;
    line.SetPositions(std::move(points));
    line.material = source.material;
    line.texture = source.texture;
    line.textureMode = engine::LineTextureMode::Tile;
    line.tileLength = source.tileLength;
    line.SetWidth(LineDiviso::kWidth, LineDiviso::kWidth);
    line.colorGradient = gradient;
    line.useGradient = true;
    line.sortingOrder = source.sortingOrder;
    return line;
}

} // namespace

void LineDiviso::OnEnable() {
    DivideLine();
}

engine::SceneObject* LineDiviso::DivideLine() {
    engine::LineRenderer* source = sourceLine.Get();
    const std::string number = std::to_string(targetPoint);
    if (!source || source->Owner().Name().find(number) == std::string::npos) return nullptr;
    const std::vector<engine::Vec3>& points = source->Positions();
    // The split point must be one of the line's points; another number would read past them.
    if (targetPoint < 1 || targetPoint > static_cast<int32_t>(points.size())) {
        engine::EngineLog::Warning("LineDiviso: split point " + number + " is outside the " +
                                   std::to_string(points.size()) + " points of '" +
                                   source->Owner().Name() + "'");
        return nullptr;
    }

    engine::SceneObject& divided =
        engine::SceneObject::Create(WithoutAll(source->Owner().Name(), number));
    // With the parent at the origin, the source's world position can serve as each part's local
    // position.
    divided.GetTransform().SetPosition({0, 0, 0});
    const engine::Vec3 at = source->GetTransform().Position();
    // With 40 points and targetPoint 29, Playable gets indexes 0 to 28 and NonPlayable 28 to 39;
    // at targetPoint 40 NonPlayable holds just the last point.
    const auto split = points.begin() + targetPoint;
    Part(divided, "NonPlayable", *source, at, {split - 1, points.end()}, nonPlayableGradient);
    Part(divided, "Playable", *source, at, {points.begin(), split}, playableGradient);

    SetEnabled(false);
    source->Owner().SetActive(false);
    sourceLine = nullptr;
    return &divided;
}
