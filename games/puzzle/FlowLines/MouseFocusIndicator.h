#pragma once
// The soft disc that follows the finger while a line is drawn, in the line's colour. Its
// routine also notices the release that ends the trace.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/render/SpriteRenderer.h"

namespace FlowLines {

class MouseFocusIndicator : public engine::Behaviour,
                            public engine::Singleton<MouseFocusIndicator> {
  public:
    engine::ObjectRef<engine::SpriteRenderer> renderer; // taken at creation

    // The indicator's alpha over the line colour.
    static constexpr float kAlpha = 0.5f;

    void Awake() override;
    void EnableIndicator();
    void DisableIndicator();
    engine::Routine StartTrace();

  private:
    void FollowPointer();
    void Release();
    engine::RoutineHandle _trace;
};

} // namespace FlowLines
