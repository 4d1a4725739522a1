#pragma once
// The aim line: a marker at the press point and a two-point line from it to the pointer,
// capped at the full-power length. The arrow flies the other way.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"

namespace ArrowDuel {

class AimLine : public engine::Behaviour, public engine::Singleton<AimLine> {
  public:
    // Where the line and marker wait while nothing is pressed.
    static constexpr engine::Vec3 kOffScreen{999, 999, 999};

    engine::ObjectRef<engine::Camera> cam;        // set by the scene
    engine::ObjectRef<engine::SceneObject> point; // marker at the press point; set by the scene
    engine::ObjectRef<engine::LineRenderer> line; // on this object
    engine::Vec2 startPos;                        // screen pixels of the press

    void Awake() override;
    void Start() override;

    void OnDown(engine::Vec2 pos);
    void OnMove(engine::Vec2 pos);
    void OnUp(engine::Vec2 pos);

  private:
    engine::Vec3 WorldAt(engine::Vec2 screen) const;
};

} // namespace ArrowDuel
