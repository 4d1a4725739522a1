#pragma once
// PLACEHOLDER GAME: serves a game scene until the game itself is built. It shows the game's
// name and passes the level on a tap (with the tap's point); with bots on it taps by itself
// after about a second. A game replaces it by registering its own scene under the same name.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/ScreenLayer.h"

class PlaceholderGame : public engine::Behaviour, public engine::ScreenLayer {
  public:
    std::string sceneName;
    std::string title; // what the game is, e.g. "Archery Duel"
    bool passed = false;

    void Update() override;
    int LayerOrder() const override { return 0; }
    void DrawLayer(engine::RenderBackend& backend) override;
};

// The placeholder's bot: one tap on the middle of the screen, through the scripted input.
class PlaceholderBot : public engine::Behaviour {
  public:
    static constexpr float kDelaySeconds = 1;
    void Start() override;

  private:
    engine::Routine Play();
};

// Builds the placeholder scene for `sceneName` (camera, title, tap handling).
void BuildPlaceholderScene(const std::string& sceneName);
