#pragma once
// Base of the engine's UI parts that only lay out or draw (canvas, scaler, images, texts,
// outlines, groups). Pointer events skip objects that hold nothing but these and go to the
// nearest ancestor with a behaviour of its own (a button, a toggle, a game's card).
#include "engine/core/Component.h"

namespace engine::ui {

class UIBehaviour : public Behaviour {};

} // namespace engine::ui
