/*
 * Keeps one public drag state that other classes set directly, starting at idle;
 * MouseFocusIndicator puts it back to idle on release.
 */
#pragma once
// Whether a line is being drawn.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

namespace FlowLines {

enum class GameState : int32_t { ON_DRAG = 0, ON_IDLE = 1 };

class GameStateManager : public engine::Behaviour, public engine::Singleton<GameStateManager> {
  public:
    GameState state = GameState::ON_IDLE;

    void Awake() override { ClaimInstance(*this, false); }
};

} // namespace FlowLines
