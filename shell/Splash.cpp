/*
 * Builds the loading screen in two layers, world sprites for the background and a canvas for the
 * logo, texts and bar, and then animates the bar. BuildSplash hands the bar's fill and the percent
 * text to StartupSplash, whose Update derives both from the same Progress value. Progress depends
 * on game time alone, so the bar shows elapsed waiting time and does not measure loading work.
 */
#include "shell/Splash.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/AppInfo.h"
#include "engine/render/Pictures.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Outline.h"
#include "engine/ui/UIBuild.h"
#include "shell/ShellBuild.h"
#include "shell/ShellEffects.h"
#include "shell/ShellLook.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
namespace eui = engine::ui;
using namespace ShellBuild;

void StartupSplash::Start() {
    _startTime = engine::Time::GameTime();
}

float StartupSplash::Progress() const {
    // A wait of zero or less counts as finished, which also avoids the division. Otherwise 2
    // seconds of 5 give 0.4.
    if (fillSeconds <= 0) return 1;
    return std::clamp(float(engine::Time::GameTime() - _startTime) / fillSeconds, 0.f, 1.f);
}

void StartupSplash::Update() {
    const float p = Progress();
    if (auto* f = fill.Get()) {
        // At progress 0.4 the width is 28 + 412 * 0.4 = 192.8. The fill is placed by its centre
        // from the track's left edge, so moving it to half its width, 96.4, keeps the left end
        // still while the right end grows.
        const float w = minFillWidth + (trackWidth - minFillWidth) * p;
        f->SetSizeDelta({w, f->SizeDelta().y});
        f->SetAnchoredPosition({w / 2, 0});
    }
    // Rounding down holds back "100%" until the wait is really over. The text is set just when the
    // number changes, and the initial -1 makes the first update write it.
    const int shown = static_cast<int>(std::floor(p * 100));
    if (shown == _shownPercent) return;
    _shownPercent = shown;
    if (auto* t = percent.Get()) t->SetText("Loading " + std::to_string(shown) + "%");
}

void BuildSplash(float fillSeconds) {
    constexpr Vec2 kCentre{0.5f, 0.5f};
    // The sky and its bubbles lie in the world, under the administrator marker; the rest is
    // on a canvas.
    const auto worldPicture = [](const char* name, engine::Sprite sprite, Color color,
                                 engine::Vec3 position, Vec2 size, int order) {
        SceneObject& o = SceneObject::Create(name);
        // The native size is read before the sprite is moved into the renderer. Dividing the
        // wanted size by it gives the scale, so callers give sizes in world units whatever the
        // picture's resolution.
        const Vec2 native = sprite.WorldSize();
        o.GetTransform().SetLocalPosition(position);
        o.GetTransform().SetLocalScale({size.x / native.x, size.y / native.y, 1});
        auto& r = o.AddComponent<engine::SpriteRenderer>(std::move(sprite), color);
        r.sortingOrder = order;
    };
    // Taller and wider than the 9:16 view, for longer and for wider screens (4:3 shows 9.6).
    worldPicture(
        "SplashSky",
        engine::Pictures::Gradient(8, 256, Color::RGBA8(38, 24, 96), Color::RGBA8(120, 52, 170)),
        Color::White(), {0, 0, 0}, {10.5f, 18}, -20);
    const struct {
        engine::Vec3 pos;
        float size, alpha;
    } bubbles[] = {{{-2.6f, 4.2f, 0}, 4.2f, 0.07f},
                   {{3.0f, 2.5f, 0}, 3.0f, 0.06f},
                   {{2.5f, -4.7f, 0}, 5.2f, 0.05f},
                   {{-3.0f, -3.0f, 0}, 2.2f, 0.06f}};
    // Order -10 puts the bubbles over the sky at -20.
    for (const auto& b : bubbles)
        worldPicture("SplashBubble", engine::Pictures::Circle(256), Color{1, 1, 1, b.alpha}, b.pos,
                     {b.size, b.size}, -10);

    eui::Canvas& canvas = eui::CreateCanvas("Splash", 0);
    SceneObject& c = canvas.Owner();
    SceneObject& logo = eui::CreateElement("Logo", &c);
    At(logo, kCentre, {0, 170}, {240, 240});
    Picture("Glow", &logo, ShellLook::Glow(), Color{1, 0.8f, 0.4f, 0.35f}, kCentre, {0, 0},
            {520, 520});
    ShadowFor(&logo, kCentre, {0, 0}, {220, 220}, 56, 0.45f);
    Picture("Tile", &logo,
            ShellLook::RoundedGradient(220, 220, 56, Color::RGBA8(255, 214, 92),
                                       Color::RGBA8(255, 112, 96)),
            Color::White(), kCentre, {0, 0}, {220, 220});
    Emoji("Pad", &logo, "🎮", 130, kCentre, {0, 4});
    logo.AddComponent<Pulse>().amount = 0.03f;

    eui::Text& name = Label("Name", &c, engine::AppInfo::ProductName(), 76, Color::White(), true,
                            kCentre, {0, -40}, {680, 100});
    auto& shadow = name.Owner().AddComponent<eui::Shadow>();
    shadow.effectColor = {0.1f, 0.0f, 0.25f, 0.5f};
    shadow.effectDistance = {0, -5};
    Label("Tagline", &c, "Eighteen games, one tap away", 32, Color{1, 1, 1, 0.75f}, false, kCentre,
          {0, -112}, {680, 50});

    auto& splash = c.AddComponent<StartupSplash>();
    splash.fillSeconds = fillSeconds;
    // The track's width and height repeat trackWidth (440) and minFillWidth (28). Change them
    // together, or the full bar will no longer end at the track's edge.
    eui::Image& track =
        Rounded("Track", &c, 14, Color{1, 1, 1, 0.18f}, {0.5f, 0}, {0, 250}, {440, 28});
    // Starts as Update would set it at progress 0: 28 wide with its centre at 14. The picture is
    // nine-sliced, so the ends stay round as it widens.
    eui::Image& fill = Picture(
        "Fill", &track.Owner(),
        ShellLook::RoundedGradient(28, 28, 14, Color::RGBA8(255, 226, 110), ShellLook::Gold()),
        Color::White(), {0, 0.5f}, {14, 0}, {28, 28});
    splash.fill = &eui::RectTransform::Of(fill.Owner());
    splash.percent = &Label("Percent", &c, "Loading 0%", 28, Color{1, 1, 1, 0.8f}, false, {0.5f, 0},
                            {0, 200}, {440, 40});
}
