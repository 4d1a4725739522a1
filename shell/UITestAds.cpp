/*
 * Makes the newest component the instance; Toggle does nothing when there is no child.
 */
#include "shell/UITestAds.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

void UITestAds::Awake() {
    ReplaceInstance(*this);
}

void UITestAds::Toggle() {
    engine::Transform& t = GetTransform();
    if (t.ChildCount() > 0) t.Child(0).Owner().SetActive(true);
}
