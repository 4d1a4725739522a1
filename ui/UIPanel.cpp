/*
 * Runs the panel's transitions as routines: one alpha fade per visible element, plus a timer that
 * completes the transition. Open and Close mirror each other: each first stops the recorded
 * routines, then switches the state and the blocking of presses, notifies the subclass, and
 * records new fades. `_isOpen` changes at the start of a transition, so a panel still fading out
 * already counts as closed and can be reopened. All routines go through Record, because only
 * recorded ones can be stopped by the next transition.
 */
#include "ui/UIPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/CustomButton.h"

namespace Orra::Lattice {

namespace {

// These overloads let one AlphaFade template serve images and texts, which keep their colour in
// `color`, and outlines, which keep it in `effectColor`.
engine::Color ColorOf(const engine::ui::Graphic& g) {
    return g.color;
}
void SetColorOf(engine::ui::Graphic& g, engine::Color c) {
    g.color = c;
}
engine::Color ColorOf(const engine::ui::Outline& o) {
    return o.effectColor;
}
void SetColorOf(engine::ui::Outline& o, engine::Color c) {
    o.effectColor = c;
}

// One element's alpha from where it is to `target`: the first change comes a frame after the
// start, at the share of the length that the starting frame's time makes up.
template <class T>
engine::Routine AlphaFade(engine::ObjectRef<T> element, float target, float length,
                          std::function<void()> done) {
    length = std::max(0.f, length);
    T* e = element.Get();
    if (!e) co_return;
    const float initial = ColorOf(*e).a;
    // With frames of 0.1 s and a length of 0.35 s, the steps are at 0.1 / 0.35 = 0.29, then 0.57
    // and 0.86; at 0.4 the loop ends and the exact target is set. A length of 0 reaches the target
    // after one frame.
    float elapsed = engine::Time::DeltaTime();
    while (true) {
        co_await engine::NextFrame{};
        // The element may have been destroyed during the wait, so it is looked up again after
        // every frame. If it is gone, the fade ends without calling `done`.
        e = element.Get();
        if (!e) co_return;
        if (!(elapsed < length)) break;
        const engine::Color now = ColorOf(*e);
        const float k = std::clamp(elapsed / length, 0.f, 1.f);
        // Both ends take the element's present colour and differ only in alpha, so a colour change
        // made elsewhere during the fade survives.
        SetColorOf(*e, engine::Color::Lerp(UIPanel::ColorWithAlpha(now, initial),
                                           UIPanel::ColorWithAlpha(now, target), k));
        elapsed += engine::Time::DeltaTime();
    }
    SetColorOf(*e, UIPanel::ColorWithAlpha(ColorOf(*e), target));
    if (done) done();
}

} // namespace

engine::Color UIPanel::ColorWithAlpha(engine::Color color, float alpha) {
    return Internal::UIPanelData::ColorWithAlpha(color, alpha);
}

// Can return null when neither the field nor the object supplies a saved look; callers must check
// and fall back to default times.
Internal::UIPanelData* UIPanel::Data() {
    if (!panelData)
        panelData =
            engine::ObjectRef<Internal::UIPanelData>(Owner().GetComponent<Internal::UIPanelData>());
    return panelData.Get();
}

void UIPanel::Awake() {
    if (_sceneLoadFired) return;
    OnSceneLoad();
    OnSceneLoadEvent.Invoke();
    _sceneLoadFired = true;
    Internal::UIPanelData* data = Data();
    if (!data) engine::EngineLog::Warning("panel '" + Owner().Name() + "' has no saved look");
    // A panel saved as open starts open without a fade or opening notifications, and this does not
    // set HasCompletedOpening.
    if (data && !data->panelClosed) _isOpen = true;
    SetBlocksPresses(_isOpen);
}

void UIPanel::SetBlocksPresses(bool blocks) {
    if (auto* group = Owner().GetComponent<engine::ui::CanvasGroup>())
        group->blocksRaycasts = blocks;
}

// Finished routines keep their handles in the list until it is next emptied.
void UIPanel::Record(engine::Routine routine) {
    engine::RoutineHandle h = StartRoutine(std::move(routine));
    if (h.IsValid()) routines.push_back(h);
}

void UIPanel::StopPanelRoutines() {
    // Copied first: a routine stopped here may be the one that called.
    std::vector<engine::RoutineHandle> running;
    running.swap(routines);
    for (auto& h : running)
        StopRoutine(h);
}

void UIPanel::Open() {
    if (_isOpen) return;
    // Also cancels the timer of a closing still under way, which would otherwise hide the objects
    // of the reopened panel.
    StopPanelRoutines();
    _isOpen = true;
    _openingCompleted = false;
    SetBlocksPresses(true);
    Internal::UIPanelData* data = Data();
    // Objects become active before OnStartedOpening, so a subclass finds them shown. Buttons and
    // graphics are restored after it, so changes made there to saved elements can be overwritten;
    // OnCompletedOpening is the place for those.
    if (data)
        for (auto& s : data->allSceneObjects)
            if (auto* o = s.sceneObject.Get()) o->SetActive(s.active);
    OnStartedOpening();
    OnStartedOpeningEvent.Invoke();
    // At time scale 2, 0.35 becomes 0.7 seconds of game time, which pass in 0.35 real seconds.
    const float t = (data ? data->openingAnimTime : 0.35f) * engine::Time::TimeScale();
    if (data) {
        for (auto& s : data->allButtons)
            if (auto* b = s.button.Get()) b->SetInteractable(s.active);
        for (auto& s : data->allCustomButtons)
            if (auto* b = s.button.Get()) b->interactable = s.active;
        for (auto& s : data->allImages)
            if (auto* img = s.image.Get()) {
                img->SetEnabled(s.active);
                // The fade starts from the present alpha, so reopening halfway through a closing
                // continues from there instead of jumping to 0.
                if (s.active) Record(FadeImage(s.image, s.alpha, t));
            }
        for (auto& s : data->allTexts)
            if (auto* txt = s.text.Get()) {
                txt->SetEnabled(s.active);
                if (s.active) Record(FadeText(s.text, s.alpha, t));
            }
        for (auto& s : data->allOutlines)
            if (auto* ol = s.outline.Get()) {
                ol->SetEnabled(s.active);
                if (s.active) Record(FadeOutline(s.outline, s.alpha, t));
            }
    }
    Record(ExecuteWithTimer(
        [this] {
            _openingCompleted = true;
            OnCompletedOpening();
            OnCompletedOpeningEvent.Invoke();
            routines.clear();
        },
        t));
}

void UIPanel::Close() {
    if (!_isOpen) return;
    StopPanelRoutines();
    _isOpen = false;
    _openingCompleted = false;
    SetBlocksPresses(false);
    OnStartedClosing();
    OnStartedClosingEvent.Invoke();
    Internal::UIPanelData* data = Data();
    const float t = (data ? data->closingAnimTime : 0.2f) * engine::Time::TimeScale();
    if (data) {
        // All listed buttons are locked, whatever their saved state; Open brings that state back.
        for (auto& s : data->allButtons)
            if (auto* b = s.button.Get()) b->SetInteractable(false);
        for (auto& s : data->allCustomButtons)
            if (auto* b = s.button.Get()) b->interactable = false;
        // Elements saved as inactive were left disabled by Open and need no fade. The callback
        // holds its own copy of the reference, because `s` is gone by the time the fade ends.
        for (auto& s : data->allImages)
            if (s.active && s.image)
                Record(FadeImage(s.image, 0, t, [ref = s.image] {
                    if (auto* img = ref.Get()) img->SetEnabled(false);
                }));
        for (auto& s : data->allTexts)
            if (s.active && s.text)
                Record(FadeText(s.text, 0, t, [ref = s.text] {
                    if (auto* txt = ref.Get()) txt->SetEnabled(false);
                }));
        for (auto& s : data->allOutlines)
            if (s.active && s.outline)
                Record(FadeOutline(s.outline, 0, t, [ref = s.outline] {
                    if (auto* ol = ref.Get()) ol->SetEnabled(false);
                }));
    }
    // Hiding waits for the timer, since deactivating the objects at once would cut the fades
    // short. The saved look is fetched again because it may have gone in the meantime.
    Record(ExecuteWithTimer(
        [this] {
            if (Internal::UIPanelData* d = Data())
                for (auto& s : d->allSceneObjects)
                    if (auto* o = s.sceneObject.Get()) o->SetActive(false);
            OnCompletedClosing();
            OnCompletedClosingEvent.Invoke();
        },
        t));
}

void UIPanel::Toggle() {
    if (_isOpen)
        Close();
    else
        Open();
}

void UIPanel::ActivateObject(engine::SceneObject& target, std::optional<float> time) {
    Internal::UIPanelData* data = Data();
    // An explicit time of 0 counts as given and does not fall back to the opening time.
    const float t = time ? *time : (data ? data->openingAnimTime : 0.35f);
    target.SetActive(true);
    for (auto* txt : target.GetComponentsInChildren<engine::ui::Text>()) {
        // The order matters: the alpha is kept as the target before it is zeroed, and zeroed
        // before the fade reads its starting value. A text at 0.5 drops to 0 and fades back to
        // 0.5.
        const float a = txt->color.a;
        txt->color.a = 0;
        Record(FadeText(engine::ObjectRef<engine::ui::Text>(txt), a, t));
    }
    for (auto* img : target.GetComponentsInChildren<engine::ui::Image>()) {
        const float a = img->color.a;
        img->color.a = 0;
        Record(FadeImage(engine::ObjectRef<engine::ui::Image>(img), a, t));
    }
    for (auto* ol : target.GetComponentsInChildren<engine::ui::Outline>()) {
        const float a = ol->effectColor.a;
        ol->effectColor.a = 0;
        Record(FadeOutline(engine::ObjectRef<engine::ui::Outline>(ol), a, t));
    }
}

engine::Routine UIPanel::FadeImage(engine::ObjectRef<engine::ui::Image> image, float alpha,
                                   float length, std::function<void()> done) {
    return AlphaFade(std::move(image), alpha, length, std::move(done));
}

engine::Routine UIPanel::FadeText(engine::ObjectRef<engine::ui::Text> text, float alpha,
                                  float length, std::function<void()> done) {
    return AlphaFade(std::move(text), alpha, length, std::move(done));
}

engine::Routine UIPanel::FadeOutline(engine::ObjectRef<engine::ui::Outline> outline, float alpha,
                                     float length, std::function<void()> done) {
    return AlphaFade(std::move(outline), alpha, length, std::move(done));
}

// A routine stopped during the wait never runs `action`; Open and Close rely on this to cancel
// each other's completion.
engine::Routine UIPanel::ExecuteWithTimer(std::function<void()> action, float time) {
    co_await engine::WaitSeconds{time};
    if (action) action();
}

} // namespace Orra::Lattice
