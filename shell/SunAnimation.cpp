/*
 * Grows a spinning sun from nothing to full size and then lets it pulse until it is deactivated.
 * Activate resets the frame counter and both flags before it enables Update, so each showing
 * begins with the growth again. Without a claimed instance, Activate and Deactivate do nothing.
 */
#include "shell/SunAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "shell/GameManager.h"

void SunAnimationStep(engine::Transform& sun, bool& enlarging, bool& bouncing, int& frame,
                      float deltaTime) {
    // A fixed angle per frame, so the spin follows the frame rate.
    sun.Rotate({0, 0, 0.75f});
    const engine::Vec3 scale = sun.LocalScale();
    // Grows by 2 per second, so full size takes about half a second. The bouncing flag keeps the
    // pulse, which dips below 1, out of this branch.
    if (scale.x < 1 && !bouncing) {
        sun.SetLocalScale(scale + engine::Vec3{1, 1, 1} * (2 * deltaTime));
        return;
    }
    bouncing = true;
    // The counter swings between -40 and 40, one step a frame, for a scale from about 0.917 to
    // 1.083.
    const float s = 1 + static_cast<float>(frame) / 480;
    sun.SetLocalScale({s, s, s});
    if (enlarging) {
        if (frame == 39) enlarging = false;
        ++frame;
    } else {
        if (frame == -39) enlarging = true;
        --frame;
    }
}

void SunAnimation::Awake() {
    if (!ClaimInstance(*this)) return;
    GetTransform().SetLocalScale({0, 0, 0});
    if (engine::ui::Canvas* c = canvas.Get()) c->SetEnabled(false);
    // Still until the first win.
    SetEnabled(false);
}

void SunAnimation::Update() {
    SunAnimationStep(GetTransform(), Enlarging(), Bouncing(), Frame(), engine::Time::DeltaTime());
}

void SunAnimation::Activate(engine::Vec2 position) {
    SunAnimation* sun = Instance();
    if (!sun) return;
    Frame() = 0;
    Enlarging() = true;
    Bouncing() = false;
    if (engine::ui::Canvas* c = sun->canvas.Get()) {
        c->SetEnabled(true);
        c->SetWorldCamera(GameManager::ActiveCamera().Get());
        c->sortingOrder = -1;
    }
    sun->GetTransform().SetLocalScale({0, 0, 0});
    engine::ui::RectTransform::Of(sun->Owner()).SetAnchoredPosition(position);
    sun->SetEnabled(true);
}

void SunAnimation::Deactivate() {
    SunAnimation* sun = Instance();
    if (!sun) return;
    sun->GetTransform().SetLocalScale({0, 0, 0});
    if (engine::ui::Canvas* c = sun->canvas.Get()) c->SetEnabled(false);
    sun->SetEnabled(false);
}
