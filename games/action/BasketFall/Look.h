#pragma once
// The rope basket's pictures, made in code, and two small motions of its decor.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace BasketFall::Look {

// Back to front.
enum Order : int {
    kSky = -100,
    kCloud = -90,
    kGround = -50,
    kNetBack = -5,
    kRope = 0,
    kPlank = 2,
    kBallTrail = 8,
    kBall = 10,
    kNet = 12,
    kRim = 13,
    kBlade = 20,
    kHint = 30,
};

inline constexpr engine::Color kSkyTop = engine::Color::RGBA8(92, 170, 236);
inline constexpr engine::Color kSkyBottom = engine::Color::RGBA8(196, 232, 255);
inline constexpr engine::Color kRimColor = engine::Color::RGBA8(255, 96, 52);
inline constexpr engine::Color kNetColor = engine::Color::RGBA8(255, 255, 255, 235);
inline constexpr engine::Color kRopeColor = engine::Color::RGBA8(214, 178, 120);

// A basketball `diameter` pixels across: orange, shaded from the top left, with black seams.
engine::Sprite BallPicture(int diameter);
// A wooden plank with rounded ends and grain, `width` x `height` pixels.
engine::Sprite PlankPicture(int width, int height);
// A strip of lawn over soil, `width` x `height` pixels, the grass edge at the top.
engine::Sprite GroundPicture(int width, int height);

// Bobs its object up and down about where it started (the hint's hand).
class Bob : public engine::Behaviour {
  public:
    float amplitude = 0.12f;
    float period = 0.9f;
    void Start() override;
    void Update() override;

  private:
    engine::Vec3 _rest;
    float _clock = 0;
};

} // namespace BasketFall::Look
