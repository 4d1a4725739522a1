#pragma once
// The shell's look: its palette and the pictures its screens are made of (the sun, the glow,
// the game cards of the unlock offer). Pictures are drawn once and cached; the game cards are
// painted for each showing.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace ShellLook {

constexpr engine::Color Ink() {
    return engine::Color::RGBA8(38, 36, 64);
}
constexpr engine::Color Muted() {
    return engine::Color::RGBA8(128, 128, 156);
}
constexpr engine::Color Gold() {
    return engine::Color::RGBA8(255, 198, 51);
}
constexpr engine::Color GoldDark() {
    return engine::Color::RGBA8(222, 140, 20);
}
constexpr engine::Color Pink() {
    return engine::Color::RGBA8(255, 76, 128);
}
constexpr engine::Color PinkDark() {
    return engine::Color::RGBA8(196, 40, 96);
}
constexpr engine::Color Night() {
    return engine::Color::RGBA8(30, 22, 74);
}
constexpr engine::Color Violet() {
    return engine::Color::RGBA8(98, 52, 168);
}
constexpr engine::Color Hud() {
    return engine::Color{0.06f, 0.05f, 0.16f, 0.55f};
}
constexpr engine::Color Row() {
    return engine::Color::RGBA8(243, 241, 250);
}
constexpr engine::Color Red() {
    return engine::Color::RGBA8(239, 68, 88);
}

// What a game looks like on its card.
struct GameArt {
    std::string emoji;
    std::string title;
    std::string kind; // "Quiz", "Puzzle" or "Action"
    engine::Color top, bottom;
};
// The art of a catalogue code in any letter case; false for a code the catalogue lacks.
bool ArtFor(const std::string& code, GameArt& out);

// The card an option button shows: a tile with the game's picture, its title and its kind,
// painted now at `pixelsPerUnit` (the screen's pixels per canvas unit, so it is shown pixel for
// pixel). Nothing keeps it: it lives as long as the sprite that holds it. A code the catalogue
// lacks gets the neutral card, a question mark.
engine::Sprite GameCard(const std::string& code, float pixelsPerUnit);
engine::Sprite MysteryCard(float pixelsPerUnit);
// Size of the cards in canvas units, and of their pictures, which hold a soft shadow around the
// card.
constexpr engine::Vec2 kCardSize{540, 290};
constexpr float kCardMargin = 28;
constexpr float kCardRadius = 40; // of the card's corners
constexpr engine::Vec2 kCardPictureSize{kCardSize.x + 2 * kCardMargin,
                                        kCardSize.y + 2 * kCardMargin};
// Pixels of a card picture at that scale (its size on screen, rounded).
struct PixelSize {
    int width = 0, height = 0;
};
PixelSize CardPixels(float pixelsPerUnit);

// The celebration sun: a glowing disc with rays around it (white-gold, tint with white).
engine::Sprite Sun();
// A round glow that fades out to its edge (white).
engine::Sprite Glow();
// Pictures with a vertical colour blend inside a rounded rectangle (nine-sliced).
engine::Sprite RoundedGradient(int width, int height, float radius, engine::Color top,
                               engine::Color bottom);

} // namespace ShellLook
