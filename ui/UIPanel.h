#pragma once
// A screen that fades in and out. Its UIPanelData holds the open look of every element;
// opening restores it with an alpha fade, closing fades everything out, locks the buttons and
// finally hides the objects. Concrete panels get five notifications around the transitions,
// and listeners can be added for each.
//
// Fade lengths are multiplied by the time scale and counted in game time, so a transition
// lasts its length in real seconds at any time scale above 0.
//
// With a CanvasGroup beside it, a panel takes presses only while open: its closing fade lets
// them through to what lies below (the next game while an offer fades out).
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "ui/UIPanelData.h"

namespace Orra::Lattice {

class UIPanel : public engine::Behaviour {
  public:
    // The saved look; the UIPanelData on the same object when not set.
    engine::ObjectRef<Internal::UIPanelData> panelData;
    engine::ui::UIEvent<> OnSceneLoadEvent;
    engine::ui::UIEvent<> OnStartedOpeningEvent;
    engine::ui::UIEvent<> OnCompletedOpeningEvent;
    engine::ui::UIEvent<> OnStartedClosingEvent;
    engine::ui::UIEvent<> OnCompletedClosingEvent;

    // Nothing happens when the panel is already in the asked state.
    void Open();
    void Close();
    void Toggle();
    bool IsOpen() const { return _isOpen; }
    // The last opening ran to its end and no closing started since.
    bool HasCompletedOpening() const { return _openingCompleted; }

    // Shows `target` and fades its active texts, images and outlines in from 0 to the alpha
    // they have now, over `time` (default: the opening time, not scaled).
    void ActivateObject(engine::SceneObject& target, std::optional<float> time = std::nullopt);
    // Stops every recorded routine and empties the list.
    void StopPanelRoutines();

    static engine::Color ColorWithAlpha(engine::Color color, float alpha);

    // Alpha fades (colour otherwise kept) over `length` seconds of game time, then `done`.
    engine::Routine FadeImage(engine::ObjectRef<engine::ui::Image> image, float alpha, float length,
                              std::function<void()> done = {});
    engine::Routine FadeText(engine::ObjectRef<engine::ui::Text> text, float alpha, float length,
                             std::function<void()> done = {});
    engine::Routine FadeOutline(engine::ObjectRef<engine::ui::Outline> outline, float alpha,
                                float length, std::function<void()> done = {});
    // Waits `time` seconds of game time, then invokes `action`.
    engine::Routine ExecuteWithTimer(std::function<void()> action, float time);

    void Awake() override;

    // Routines the panel runs for its fades and timers (recorded by the panel itself).
    const std::vector<engine::RoutineHandle>& Routines() const { return routines; }

  protected:
    virtual void OnSceneLoad() = 0;
    virtual void OnStartedOpening() = 0;
    virtual void OnCompletedOpening() = 0;
    virtual void OnStartedClosing() = 0;
    virtual void OnCompletedClosing() = 0;

    // Starts a routine on the panel and records it.
    void Record(engine::Routine routine);

    std::vector<engine::RoutineHandle> routines;

  private:
    Internal::UIPanelData* Data();
    void SetBlocksPresses(bool blocks);
    bool _isOpen = false;
    bool _sceneLoadFired = false;
    bool _openingCompleted = false;
};

} // namespace Orra::Lattice
