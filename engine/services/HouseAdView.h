#pragma once
// What the house-ad network draws: a full-screen interstitial card promoting one of the
// collection's games (its close button appears after the close delay), a full-screen rewarded
// countdown (closable at any time; the reward comes when it ends), and the 320 x 50 banner at
// the bottom of the screen above the safe area. One object kept across scene loads; its
// full-screen canvas takes every press while an ad shows.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"

namespace engine {

class MediationSdk;
namespace ui {
class Text;
class Image;
} // namespace ui

class HouseAdView : public Behaviour {
  public:
    // Sorting: the banner above the game and the shell's overlay, full-screen ads above all but
    // the consent screens.
    static constexpr int kBannerOrder = 950;
    static constexpr int kFullScreenOrder = 1500;

    static ObjectRef<HouseAdView> Create(MediationSdk& sdk);
    // The view of the current engine, or null.
    static HouseAdView* Find();

    void Update() override;

    // For bots and tests: the close button while it can be pressed, the call-to-action button,
    // the full-screen root and the banner strip while shown.
    SceneObject* CloseButton() const;
    SceneObject* ActionButton() const;
    SceneObject* FullScreen() const { return _full.Get(); }
    SceneObject* BannerStrip() const { return _banner.Get(); }

  private:
    void Refresh();
    void BuildFullScreen();
    void BuildInterstitial(SceneObject& root);
    void BuildRewarded(SceneObject& root);
    void BuildBanner();
    void UpdateFullScreen();
    float CanvasHeight() const;

    ObjectRef<SceneObject> _fullCanvas, _bannerCanvas;
    ObjectRef<SceneObject> _full, _banner, _close, _action, _check;
    ObjectRef<ui::Text> _countdown, _status;
    ObjectRef<ui::Image> _ring;
    std::string _fullKey, _bannerKey; // what is built: rebuilt when the ad changes
};

} // namespace engine
