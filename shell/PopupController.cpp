/*
 * Each show or hide starts two tweens of equal length, one on the backdrop's alpha and one on the
 * scale of the holder or the content. setPopup comes first, because it fills the content and the
 * closable flag that the later steps read. Showing takes over the back key and hiding returns it
 * to its default, while the content is detached only when the closing scale tween ends.
 */
#include "shell/PopupController.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "shell/BackButtonController.h"
#include "toolkit/ColorLerp.h"
#include "toolkit/ColorManager.h"
#include "toolkit/ExtensionMethods.h"
#include "toolkit/Move.h"
#include "toolkit/Moves.h"

void PopupController::Awake() {
    ReplaceInstance(*this);
}

// A sine run to 108 degrees (1.2 x 90) and divided by sin(108°) = 0.9510565, so input 1 gives 1.
// The peak lies at 90 degrees, input 1 / 1.2 = 0.83, with the value 1 / 0.951 = 1.05.
float PopupController::easeIn(float input) {
    return std::sin(input * 1.5707964f * 1.2f) / 0.9510565f;
}

void PopupController::setPopup(engine::SceneObject& obj, bool closable) {
    if (engine::SceneObject* h = holder.Get()) obj.GetTransform().SetParent(&h->GetTransform());
    TransformExtentions::ResetTransform(obj);
    content = engine::ObjectRef<engine::SceneObject>(&obj);
    fadeClosable = closable;
    if (auto* f = fade.Get()) f->GetTransform().SetAsLastSibling();
    // The previous popup's callback must not fire for this one, so a caller sets onClosed after
    // setPopup, not before.
    onClosed = nullptr;
}

void PopupController::EnsureTweenHosts() {
    // The scene's hosts end with their scene; the popup outlives it.
    if (!Moves::instance) {
        // A host added for an earlier scene is still on this object; it is made current again
        // instead of adding a second one.
        if (auto* own = Owner().GetComponent<Moves>())
            Moves::instance = engine::ObjectRef<Moves>(own);
        else
            Owner().AddComponent<Moves>();
    }
    if (!ColorManager::Instance()) {
        if (auto* own = Owner().GetComponent<ColorManager>())
            own->Reinstate();
        else
            Owner().AddComponent<ColorManager>();
    }
}

void PopupController::PopIn(bool local) {
    engine::ui::Image* f = fade.Get();
    engine::SceneObject* h = holder.Get();
    engine::SceneObject* c = content.Get();
    if (!f || !h) return;
    EnsureTweenHosts();
    f->GetTransform().SetAsLastSibling();
    if (c) c->SetActive(true);
    f->Owner().SetActive(true);
    h->SetActive(true);
    engine::SceneObject* scaled = local ? c : h;
    if (local) {
        if (c) c->GetTransform().SetLocalScale({0, 0, 0});
        // An earlier popOut leaves the holder at scale 0, which would keep content scaled on its
        // own invisible.
        h->GetTransform().SetLocalScale({1, 1, 1});
    } else {
        h->GetTransform().SetLocalScale({0, 0, 0});
    }
    f->raycastTarget = true;

    ColorLerp dim(*f);
    dim.end = ExtensionMethods::WithAlpha(dim.start, maxAlpha());
    dim.animTime = animtime();
    dim.run();

    if (scaled) {
        auto move = Move::Create(*scaled);
        move->obj.endScale = {1, 1, 1};
        move->animTime = animtime();
        move->ease = easeIn;
        move->run();
    }

    if (BackButtonController* back = BackButtonController::Instance()) {
        if (fadeClosable) {
            // The handler holds a reference that is checked on use, since it may still be set when
            // this controller is gone. Closing by the back key does not call onClosed; only
            // onFadeClicked does.
            engine::ObjectRef<PopupController> self(this);
            back->onBackClicked = [self] {
                if (PopupController* p = self.Get()) p->popOut();
            };
        } else {
            back->onBackClicked = nullptr;
        }
    }
}

void PopupController::PopOut(bool local) {
    // Done ahead of the early return, so the back key is released even when the backdrop or the
    // holder no longer exists.
    if (BackButtonController* back = BackButtonController::Instance()) back->setDefaultAction();
    engine::ui::Image* f = fade.Get();
    engine::SceneObject* h = holder.Get();
    if (!f || !h) return;
    EnsureTweenHosts();
    f->Owner().SetActive(true);
    h->SetActive(true);
    // Switched off at the start of the fade, so a second tap during the animation doesn't land on
    // the backdrop.
    f->raycastTarget = false;

    ColorLerp clear(*f);
    clear.end = ExtensionMethods::WithAlpha(clear.start, 0);
    clear.animTime = animtime();
    clear.run();

    engine::SceneObject* scaled = local ? content.Get() : h;
    if (!scaled) {
        removeContent();
        return;
    }
    auto move = Move::Create(*scaled);
    move->obj.endScale = {0, 0, 0};
    move->animTime = animtime();
    move->ease = easeOut;
    engine::ObjectRef<PopupController> self(this);
    // Detaching waits for the end of the tween; done at once, it would hide the content before it
    // could shrink.
    move->callback.push_back([self] {
        if (PopupController* p = self.Get()) p->removeContent();
    });
    move->run();
}

void PopupController::popIn() {
    PopIn(false);
}
void PopupController::popInLocal() {
    PopIn(true);
}
void PopupController::popOut() {
    PopOut(false);
}
void PopupController::popOutLocal() {
    PopOut(true);
}

void PopupController::onFadeClicked() {
    if (!fadeClosable) return;
    popOut();
    // Called on a copy: a callback that opens the next popup through setPopup clears onClosed,
    // which would otherwise destroy the function while it runs. It runs as the closing animation
    // starts, not after it.
    if (std::function<void()> closed = onClosed) closed();
}

void PopupController::removeContent() {
    engine::SceneObject* c = content.Get();
    if (!c) return;
    // The object is hidden and unparented but not destroyed, and `content` still refers to it, so
    // calling this again does no harm.
    c->SetActive(false);
    c->GetTransform().SetParent(nullptr);
}
