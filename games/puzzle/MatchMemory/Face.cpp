/*
 * Turns a card over by squeezing its slot to zero width, switching the picture's alpha at that
 * moment and widening the slot again. A tap enters through Open, which starts the turn and then
 * reports to GameManager; a mismatch comes back as CloseAnimation on both cards. The isOpen flag
 * changes at once while the picture lags behind, so a pending turn-back is kept and cancelled when
 * a new flip starts.
 */
#include "games/puzzle/MatchMemory/Face.h"

#include "engine/core/SceneObject.h"
#include "games/puzzle/MatchMemory/GameManager.h"
#include "toolkit/Move.h"

namespace MatchMemory {
namespace {

constexpr engine::Vec3 kSqueezed{0, 1, 1};
constexpr engine::Vec3 kFull{1, 1, 1};

// The second half of a flip: from zero width back to full width.
std::shared_ptr<Move> Grow(engine::SceneObject& slot) {
    auto grow = Move::Create(slot);
    grow->obj.startScale = kSqueezed;
    grow->obj.endScale = kFull;
    grow->animTime = kFlipHalfTime;
    grow->run();
    return grow;
}

} // namespace

void Face::Open() {
    GameManager* manager = GameManager::Instance();
    // Any tap hides the hint, even one that is ignored.
    if (manager) manager->CloseTutorial();
    if (GameManager::openedImageCount() > 1 || isOpen) return;
    // Must come before Opened: on a mismatch Opened calls CloseAnimation on this very card, and an
    // OpenAnimation running after that would cancel the turn-back.
    OpenAnimation();
    if (manager) manager->Opened(*this);
}

void Face::ChangeSprite() {
    if (engine::SpriteRenderer* image = Image()) image->sprite = sprite;
}

engine::SpriteRenderer* Face::Image() const {
    return Owner().GetComponent<engine::SpriteRenderer>();
}

// The exact comparison works because the flips write alpha as exactly 1 or 0.
bool Face::PictureShown() const {
    engine::SpriteRenderer* image = Image();
    return image && image->color.a == 1;
}

void Face::StopClosing() {
    if (_closeSqueeze) _closeSqueeze->stop();
    if (_closeGrow) _closeGrow->stop();
    _closeSqueeze.reset();
    _closeGrow.reset();
}

void Face::OpenAnimation() {
    isOpen = true;
    StopClosing();
    engine::SceneObject* slot = Owner().Parent();
    engine::SpriteRenderer* image = Image();
    if (!slot || !image) return;
    const engine::Color kept = image->color;
    auto squeeze = Move::Create(*slot);
    squeeze->obj.endScale = kSqueezed;
    squeeze->animTime = kFlipHalfTime;
    squeeze->callback.push_back([slotRef = engine::ObjectRef<engine::SceneObject>(slot),
                                 imageRef = engine::ObjectRef<engine::SpriteRenderer>(image),
                                 kept] {
        if (engine::SceneObject* s = slotRef.Get()) Grow(*s);
        // CardView copies this alpha to the white face and disables the back at 1, so this one
        // write turns the whole card.
        if (engine::SpriteRenderer* img = imageRef.Get())
            img->color = engine::Color{kept.r, kept.g, kept.b, 1};
    });
    squeeze->run();
}

void Face::CloseAnimation() {
    // At once: the card may be tapped again while it still shows.
    isOpen = false;
    StopClosing();
    engine::SceneObject* slot = Owner().Parent();
    engine::SpriteRenderer* image = Image();
    if (!slot || !image) return;
    const engine::Color kept = image->color;
    _closeSqueeze = Move::Create(*slot);
    _closeSqueeze->obj.endScale = kSqueezed;
    _closeSqueeze->animTime = kFlipHalfTime;
    // The second card's opening flip takes 0.2 + 0.2 = 0.4 s, so it rests at full width for about
    // 0.2 s before this delay ends.
    _closeSqueeze->delay = kCloseDelay;
    _closeSqueeze->callback.push_back([self = engine::ObjectRef<Face>(this),
                                       slotRef = engine::ObjectRef<engine::SceneObject>(slot),
                                       imageRef = engine::ObjectRef<engine::SpriteRenderer>(image),
                                       kept] {
        engine::SceneObject* s = slotRef.Get();
        std::shared_ptr<Move> grow = s ? Grow(*s) : nullptr;
        // The widening half gets its own handle, so a tap during it can still stop it through
        // StopClosing.
        if (Face* face = self.Get()) face->_closeGrow = std::move(grow);
        if (engine::SpriteRenderer* img = imageRef.Get())
            img->color = engine::Color{kept.r, kept.g, kept.b, 0};
    });
    _closeSqueeze->run();
}

} // namespace MatchMemory
