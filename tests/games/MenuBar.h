#pragma once
// A stand-in for the shell's menu bar over a game, built from the engine's widgets: a
// persistent canvas above the games' canvases with a settings button at the top left and the
// skip button at the top right, where the shell places them on the 720 x 1280 reference. The
// game tests press it to check that a press meant for the bar never acts in the game.
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuild.h"
#include "engine/ui/UISystem.h"

namespace gametest {

class MenuBar {
  public:
    // Centres of the buttons in screen pixels (a 720 x 1280 screen).
    static constexpr engine::Vec2 kSkip{632, 1202};
    static constexpr engine::Vec2 kSettings{60, 1202};

    MenuBar() {
        // Over the shell's own canvas (100) when a test runs the real shell too.
        engine::ui::Canvas& canvas = engine::ui::CreateCanvas("MenuBar", 101);
        canvas.Owner().SetPersistent(true);
        AddButton(canvas.Owner(), "SkipButton", {1, 1}, {-88, -78}, {140, 80}, _skips);
        AddButton(canvas.Owner(), "SettingsButton", {0, 1}, {60, -78}, {78, 78}, _settings);
    }

    int SkipClicks() const { return *_skips; }
    int SettingsClicks() const { return *_settings; }
    // The point lies on one of the bar's buttons (the UI would take a press there).
    static bool OnBar(engine::Vec2 screen) {
        engine::ui::UIHit hit = engine::ui::UISystem::Raycast(screen);
        return hit.graphic && hit.graphic->Owner().Name().find("Button") != std::string::npos;
    }

  private:
    static void AddButton(engine::SceneObject& bar, const char* name, engine::Vec2 anchor,
                          engine::Vec2 at, engine::Vec2 size, const std::shared_ptr<int>& count) {
        engine::ui::Button& b = engine::ui::CreateButton(name, &bar, "", size);
        engine::ui::RectTransform::Of(b.Owner()).Place(anchor, at, size);
        b.onClick.AddListener([count] { ++*count; });
    }

    std::shared_ptr<int> _skips = std::make_shared<int>(0);
    std::shared_ptr<int> _settings = std::make_shared<int>(0);
};

} // namespace gametest
