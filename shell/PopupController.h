#pragma once
// Shows one piece of UI as a modal popup: a dimming backdrop fades in behind it, the content
// scales up from nothing, the back key and a tap on the backdrop close it, and closing
// reverses the animation and detaches the content.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/EngineState.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Image.h"

// The controller created last is the instance (PopupController::Instance()).
class PopupController : public engine::Behaviour, public engine::Singleton<PopupController> {
  public:
    // Length of every popup animation (seconds, 0.15 at start) and the backdrop's opacity
    // while shown (0.5 at start); kept with the engine.
    static float& animtime() { return Settings().animtime; }
    static float& maxAlpha() { return Settings().maxAlpha; }

    engine::ObjectRef<engine::ui::Image> fade;     // the backdrop; holder lies inside it
    engine::ObjectRef<engine::SceneObject> holder; // the container of the content
    bool fadeClosable = true;
    engine::ObjectRef<engine::SceneObject> content;
    // Called after a backdrop tap closed the popup.
    std::function<void()> onClosed;

    // Puts obj under the holder (scale 1, position 0) as the content.
    void setPopup(engine::SceneObject& obj, bool closable = true);
    // Show: the first scales the holder, the second the content.
    void popIn();
    void popInLocal();
    // Hide again, matching the two ways of showing.
    void popOut();
    void popOutLocal();
    // Bound to a tap on the backdrop.
    void onFadeClicked();
    // Hides the content and detaches it from its parent.
    void removeContent();

    // Overshoots to about 1.05 near 0.83 and ends exactly at 1.
    static float easeIn(float input);
    static float easeOut(float input) { return input; }

    void Awake() override;

  private:
    void PopIn(bool local);
    void PopOut(bool local);
    // The tween hosts of the scene, or this object's own when the scene has none.
    void EnsureTweenHosts();

    struct Timing {
        float animtime = 0.15f;
        float maxAlpha = 0.5f;
    };
    static Timing& Settings() { return engine::EngineState<Timing>(); }
};
