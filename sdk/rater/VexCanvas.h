#pragma once
// The SDK's own canvas, kept for the run: it holds the app rater's rate-us panel (hidden until
// the rater shows it) and the rater itself.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Text.h"

// The rate-us panel: a question naming the game, a rate button that opens the game's store page
// and a back button; both hide the panel.
class VexCanvasRateUs : public engine::Behaviour {
  public:
    static constexpr const char* kTextTemplate =
        "If you are enjoying <GAME NAME>, would you mind taking a moment to rate it?";

    engine::ObjectRef<engine::ui::Text> text;

    void Awake() override;
    void OnRateButton();
    void OnBackButton();
    // The store's page of this application.
    static std::string StorePage();
    // The question with the product name in place of "<GAME NAME>".
    static std::string Question(const std::string& productName);
};

class VexCanvas : public engine::Behaviour, public engine::Singleton<VexCanvas> {
  public:
    // Over the shell and the banner band, under full-screen ads.
    static constexpr int kCanvasOrder = 1200;

    engine::ObjectRef<engine::SceneObject> RateUs;

    // Builds the canvas with its rate-us panel and the app rater (the start-up scene does).
    static VexCanvas& Create();

    void Awake() override;
    // Shows the rate-us panel; false when there is none to show.
    bool ActivateRateUs();
};
