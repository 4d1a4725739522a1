/*
 * Shows the swipe hint on a first visit and draws it in screen pixels. The controller passes its
 * holder to the shared first-visit helper and can hide it again. The hint itself keeps no
 * animation state: each draw derives the hand's position from real time and lays out the card from
 * the screen width and centerY, painting from back to front.
 */
#include "games/puzzle/RollerPaint/UIController.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Draw.h"
#include "engine/render/Glyphs.h"
#include "engine/render/Pictures.h"
#include "games/common/FirstVisitHint.h"

namespace RollerPaint {

void UIController::Awake() {
    // An instance that fails to claim the singleton stops here and leaves the hint alone.
    if (!ClaimInstance(*this, false)) return;
    games::ShowHintOnFirstVisit(tutorialHolder.Get());
}

void UIController::CloseTutorial() {
    if (auto* holder = tutorialHolder.Get()) holder->SetActive(false);
}

void SwipeHint::DrawLayer(engine::RenderBackend& backend) {
    using engine::Color;
    using engine::Rect;
    const float w = static_cast<float>(backend.Width());
    const float cx = w / 2, cy = centerY;
    const float cardW = 520, cardH = 190;

    auto shadow =
        engine::Pictures::SoftShadow(static_cast<int>(cardW), static_cast<int>(cardH), 36, 18);
    // Reaches 18 px past the card at the sides, but 24 below and 12 above, so the shadow falls
    // slightly downwards.
    engine::DrawSprite(
        backend, shadow,
        engine::QuadForRect(Rect{cx - cardW / 2 - 18, cy - cardH / 2 - 24, cardW + 36, cardH + 36}),
        Color(1, 1, 1, 0.5f));
    auto card = engine::Pictures::RoundedRect(64, 64, 30);
    engine::DrawSliced(backend, card,
                       engine::QuadForRect(Rect{cx - cardW / 2, cy - cardH / 2, cardW, cardH}),
                       Color(1, 1, 1, 0.93f));

    // The hand slides right and back, once a second and a half.
    const float t = engine::Time::RealTime();
    // Goes from 0 to 1 at 0.75 s and back to 0 at 1.5 s, slowing down at both ends.
    const float phase = 0.5f - 0.5f * std::cos(t * 2 * engine::kPi / 1.5f);
    const float travel = 150;
    const float iconY = cy + 28;
    auto arrowLeft = engine::Glyphs::Icon("chevron-left", 48);
    auto arrowRight = engine::Glyphs::Icon("chevron-right", 48);
    const Color arrowColor = Color::RGBA8(150, 140, 190);
    // The arrows' inner edges lie 186 px from the centre; the hand reaches 184 at most (150 + 34),
    // so it stops just short of them.
    engine::DrawSprite(backend, arrowLeft,
                       engine::QuadForRect(Rect{cx - travel - 70, iconY - 20, 34, 40}), arrowColor);
    engine::DrawSprite(backend, arrowRight,
                       engine::QuadForRect(Rect{cx + travel + 36, iconY - 20, 34, 40}), arrowColor);
    // A dotted track under the hand.
    auto dot = engine::Pictures::Circle(16);
    // Nine dots 34 px apart reach 136 px to each side, within the hand's travel of 150.
    for (int i = -4; i <= 4; ++i)
        engine::DrawSprite(backend, dot,
                           engine::QuadForRect(Rect{cx + i * 34.f - 5, iconY - 5, 10, 10}),
                           Color::RGBA8(200, 195, 225));
    auto hand = engine::Glyphs::Emoji("\xF0\x9F\x91\x86"); // pointing hand
    const float hx = cx - travel + 2 * travel * phase;
    // Hangs below the track, with its top edge 2 px above the line of dots.
    engine::DrawSprite(backend, hand, engine::QuadForRect(Rect{hx - 34, iconY - 62, 68, 64}));

    engine::TextStyle style;
    style.size = 34;
    style.bold = true;
    style.align = engine::TextAlign::Center;
    auto text = engine::TextRenderer::Get("Swipe to roll and paint!", style);
    // Without a usable text picture the card is still drawn, just without its line.
    if (text && text->width > 0) {
        const float tw = static_cast<float>(text->width), th = static_cast<float>(text->height);
        engine::DrawText(backend, *text,
                         engine::QuadForRect(Rect{cx - tw / 2, cy - cardH / 2 + 22, tw, th}),
                         Color::RGBA8(70, 60, 110));
    }
}

} // namespace RollerPaint
