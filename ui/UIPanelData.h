#pragma once
// The saved look of a panel: for every element of its subtree, how it appears while the panel
// is open. Opening restores this look with a fade; closing fades it out and hides the objects.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

namespace Orra::Lattice::UIElements {
class CustomButton;
}

namespace Orra::Lattice::Internal {

struct ImageState {
    engine::ObjectRef<engine::ui::Image> image;
    float alpha = 1;    // opacity when open
    bool active = true; // enabled when open
};

struct TextState {
    engine::ObjectRef<engine::ui::Text> text;
    float alpha = 1;
    bool active = true;
};

struct ButtonState {
    engine::ObjectRef<engine::ui::Button> button;
    bool active = true; // accepts input when open
};

struct CustomButtonState {
    engine::ObjectRef<UIElements::CustomButton> button;
    bool active = true;
};

struct SceneObjectState {
    engine::ObjectRef<engine::SceneObject> sceneObject;
    bool active = true; // shown when open
};

struct OutlineState {
    engine::ObjectRef<engine::ui::Outline> outline;
    float alpha = 1; // opacity of the outline colour when open
    bool active = true;
};

class UIPanelData : public engine::Component {
  public:
    float openingAnimTime = 0.35f; // seconds
    float closingAnimTime = 0.2f;  // seconds
    std::vector<SceneObjectState> allSceneObjects;
    std::vector<ImageState> allImages;
    std::vector<TextState> allTexts;
    std::vector<ButtonState> allButtons;
    std::vector<CustomButtonState> allCustomButtons;
    std::vector<OutlineState> allOutlines;
    bool panelClosed = false; // the panel starts closed

    static engine::Color ColorWithAlpha(engine::Color color, float alpha);

    // Records the present look of `root` and everything below it as the open look (replacing
    // the lists). Scene builders call it once the panel's elements are laid out.
    void Capture(engine::SceneObject& root);
    // Puts the recorded elements into the look a closed panel has: objects hidden, images,
    // texts and outlines transparent and disabled, buttons locked.
    void ApplyClosedLook();
};

} // namespace Orra::Lattice::Internal
