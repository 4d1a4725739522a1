#pragma once
// Settings for a whole UI subtree: its alpha multiplies every graphic below; with
// interactable off its buttons, toggles and fields take no input and nothing below gets
// clicks; with blocksRaycasts off its graphics are not hit, so the pointer reaches what lies
// under them. A group with ignoreParentGroups stops the groups above from applying.
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIParts.h"

namespace engine::ui {

class CanvasGroup : public UIBehaviour {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined effect of the enabled groups on an object and its ancestors.
    static float AlphaOf(const SceneObject& obj);
    static bool InteractableOf(const SceneObject& obj);
    static bool BlocksRaycastsOf(const SceneObject& obj);

  private:
    UIParts::Membership _part{this, UIParts::Kind::Group};
};

} // namespace engine::ui
