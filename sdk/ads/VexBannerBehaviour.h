#pragma once
// The room reserved for the banner at the bottom of the screen: a coloured band on its own canvas
// (kept across scene loads) that shows while a banner shows and takes the height of the banner
// that loaded. Sizes are screen pixels (the canvas keeps one unit a pixel).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Listeners.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Singleton.h"
#include "engine/platform/AppInfo.h"

namespace engine::ui {
class Image;
class RectTransform;
} // namespace engine::ui

class VexBannerBehaviour : public engine::Behaviour, public engine::Singleton<VexBannerBehaviour> {
  public:
    // Above the shell's overlay, below the ads themselves and the consent screens.
    static constexpr int kCanvasOrder = 900;

    // Builds the canvas, the band and this behaviour on it (the start-up scene does).
    static VexBannerBehaviour& Create();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    void SetColor(engine::Color color);
    float CalculatedBannerHeight() const { return _calculatedBannerHeight; }

    // The band's height in pixels for a screen (a density of 0 or less counts as 160).
    static float BannerHeight(float dpi, int width, int height, float bottomInset,
                              engine::PlatformKind platform);
    // A phone or tablet screen whose longer side is 800 pixels or more and whose diagonal is
    // 6.5 inches or more.
    static bool IsTablet(float dpi, int width, int height, engine::PlatformKind platform);

  private:
    float CurrentHeight() const;
    // Tells the screen how much of its bottom the band keeps (nothing while hidden).
    void Reserve();
    void OnBannerLoaded(float height);

    engine::ObjectRef<engine::ui::Image> _image;
    engine::ObjectRef<engine::ui::RectTransform> _rect;
    float _calculatedBannerHeight = 0;
    uint64_t _showing = 0, _hiding = 0;
    engine::Subscription _loaded;
};
