/*
 * Records how a panel's subtree looks while open and can force that subtree into its closed look.
 * Capture flattens the hierarchy, then sorts each object's components into per-type lists of
 * reference plus saved values. ApplyClosedLook walks those lists and changes only the live
 * elements, so the saved values survive for a later opening. Capture therefore has to run first,
 * while the panel still has its open look.
 */
#include "ui/UIPanelData.h"

#include "toolkit/ExtensionMethods.h"
#include "ui/CustomButton.h"

namespace Orra::Lattice::Internal {

namespace {
// Depth-first and parent before children, so out begins with obj itself; recursion depth equals
// the depth of the hierarchy.
void CollectSubtree(engine::SceneObject& obj, std::vector<engine::SceneObject*>& out) {
    out.push_back(&obj);
    const auto& children = obj.GetTransform().Children();
    for (engine::Transform* child : children)
        CollectSubtree(child->Owner(), out);
}
} // namespace

engine::Color UIPanelData::ColorWithAlpha(engine::Color color, float alpha) {
    return ExtensionMethods::WithAlpha(color, alpha);
}

void UIPanelData::Capture(engine::SceneObject& root) {
    // Emptying every list first keeps a repeated capture from leaving duplicate or stale entries.
    allSceneObjects.clear();
    allImages.clear();
    allTexts.clear();
    allButtons.clear();
    allCustomButtons.clear();
    allOutlines.clear();
    std::vector<engine::SceneObject*> objects;
    CollectSubtree(root, objects);
    for (engine::SceneObject* o : objects) {
        allSceneObjects.push_back({engine::ObjectRef<engine::SceneObject>(o), o->ActiveSelf()});
        for (const auto& c : o->Components()) {
            engine::Component* comp = c.get();
            // The first matching cast wins, so a component lands in at most one list, and other
            // types are skipped. An enabled image with alpha 0.8 is stored as 0.8 and true.
            if (auto* img = dynamic_cast<engine::ui::Image*>(comp))
                allImages.push_back(
                    {engine::ObjectRef<engine::ui::Image>(img), img->color.a, img->Enabled()});
            else if (auto* txt = dynamic_cast<engine::ui::Text*>(comp))
                allTexts.push_back(
                    {engine::ObjectRef<engine::ui::Text>(txt), txt->color.a, txt->Enabled()});
            else if (auto* btn = dynamic_cast<engine::ui::Button*>(comp))
                allButtons.push_back(
                    {engine::ObjectRef<engine::ui::Button>(btn), btn->interactable});
            else if (auto* cb = dynamic_cast<UIElements::CustomButton*>(comp))
                allCustomButtons.push_back(
                    {engine::ObjectRef<UIElements::CustomButton>(cb), cb->interactable});
            else if (auto* ol = dynamic_cast<engine::ui::Outline*>(comp))
                allOutlines.push_back(
                    {engine::ObjectRef<engine::ui::Outline>(ol), ol->effectColor.a, ol->Enabled()});
        }
    }
}

// Capturing again after this would save alpha 0 and disabled as the open look. Entries whose
// reference yields null are skipped.
void UIPanelData::ApplyClosedLook() {
    for (auto& s : allImages)
        if (auto* img = s.image.Get()) {
            img->color.a = 0;
            img->SetEnabled(false);
        }
    for (auto& s : allTexts)
        if (auto* txt = s.text.Get()) {
            txt->color.a = 0;
            txt->SetEnabled(false);
        }
    for (auto& s : allOutlines)
        if (auto* ol = s.outline.Get()) {
            ol->effectColor.a = 0;
            ol->SetEnabled(false);
        }
    for (auto& s : allButtons)
        if (auto* b = s.button.Get()) b->SetInteractable(false);
    for (auto& s : allCustomButtons)
        if (auto* b = s.button.Get()) b->interactable = false;
    // The root is in this list too, and every descendant is deactivated individually, so
    // reactivating the root alone does not undo this.
    for (auto& s : allSceneObjects)
        if (auto* o = s.sceneObject.Get()) o->SetActive(false);
}

} // namespace Orra::Lattice::Internal
