#pragma once
// One memory card: its picture identity and picture, whether it is face up, and the flips.
// The card's picture is the SpriteRenderer on the same object; the flips squeeze the card's
// parent (its slot) to zero width and back, showing or hiding the picture half-way.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

class Move;

namespace MatchMemory {

// Each half of a flip, seconds of real time.
constexpr float kFlipHalfTime = 0.2f;
// A mismatched pair stays visible this long before turning back, seconds.
constexpr float kCloseDelay = 0.6f;

class Face : public engine::Behaviour {
  public:
    int32_t id = 0;        // two cards match when their ids are equal
    engine::Sprite sprite; // the picture shown face up
    bool isOpen = false;   // face up or turning up

    // The tap handler of the card.
    void Open();
    // Shows `sprite` in the card's picture.
    void ChangeSprite();
    void OpenAnimation();
    void CloseAnimation();

    // The card's picture (the renderer beside this behaviour), or null.
    engine::SpriteRenderer* Image() const;
    // True while the picture is visible (its alpha is 1).
    bool PictureShown() const;

  private:
    void StopClosing();

    // The turn-back of a mismatched pair: kept so that a card tapped again before it has
    // turned back is not hidden afterwards while it counts as open.
    std::shared_ptr<Move> _closeSqueeze, _closeGrow;
};

} // namespace MatchMemory
