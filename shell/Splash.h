#pragma once
// The start-up splash: the product name, and a bar that fills over the hand-over wait so the
// player never stares at a blank screen.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class StartupSplash : public engine::Behaviour {
  public:
    float fillSeconds = 5;
    engine::ObjectRef<engine::ui::RectTransform> fill; // grows from the left of its track
    engine::ObjectRef<engine::ui::Text> percent;
    float trackWidth = 440;
    float minFillWidth = 28; // the rounded ends

    void Start() override;
    void Update() override;
    // Share of the wait that has passed, 0..1.
    float Progress() const;

  private:
    double _startTime = 0;
    int _shownPercent = -1;
};
