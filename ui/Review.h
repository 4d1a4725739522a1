#pragma once
// The rating prompt's entry point. A host asks Request() at a moment of its choosing; the
// prompt shows only when enough time has passed since the last one, the version is new and the
// device is online.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "ui/RatePanel.h"

namespace Orra::Acclaim {

class Review : public engine::Behaviour {
  public:
    engine::ObjectRef<RatePanel> ratePanel;

    // Prompts now if allowed; whether the prompt was shown.
    static bool Request();
    // Whether a prompt is allowed now.
    static bool Ready();

    // The live object (the one created last), or none.
    static Review* _Instance();
    static bool _HasInstance();

    void Awake() override;
    void OnDestroy() override;
};

} // namespace Orra::Acclaim
