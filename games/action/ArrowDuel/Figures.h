#pragma once
// The duel's pictures, built from procedural shapes: the archers (legs, tunic, head, and an
// upper body that turns with the bow), the arrows, the stone towers and the ground.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace ArrowDuel {

struct Team {
    engine::Color tunic;  // body colour
    engine::Color dark;   // cap, sleeve trim, flag shade
    engine::Color fletch; // arrow feathers
};

// Sorting orders of the world pictures (later draws on top).
enum Layer {
    kSky = -100,
    kSun = -95,
    kClouds = -90,
    kFarHills = -70,
    kHills = -60,
    kTower = -20,
    kArcherBack = -2, // quiver, hair
    kArcher = 0,      // legs 0, tunic 1, head 2, face 3
    kUpperBody = 6,   // arm 6, bow 7, string 8
    kArrow = 10,      // arrow parts 10..12
    kGround = 30,     // over the arrows that fall into it
    kAimLine = 40,
};

// Where the archer's parts are, in units from its feet (the figure faces +x).
struct ArcherParts {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* upperBody = nullptr; // at the shoulder; aims along its +x
    engine::SceneObject* holder = nullptr; // the nocked arrow's centre, on the upper body's x axis
};

inline constexpr float kShoulderY = 1.75f;
inline constexpr float kHolderReach = 0.95f;
inline constexpr engine::Vec2 kArcherHitSize{1.0f, 2.95f}; // feet to cap
inline constexpr engine::Vec2 kArcherHitOffset{0, 1.475f};

// An archer named `name` at the root; `facingLeft` mirrors the still parts. `hitArea` gives it
// the box arrows strike (the player's own figure has none: its arrows must not reach it).
ArcherParts BuildArcher(const std::string& name, const Team& team, bool facingLeft, bool hitArea);

// An arrow pointing along +x, centred on its origin, with its box-shaped trigger area and the
// arrow behaviour; named "Arrow".
engine::SceneObject& BuildArrow(engine::SceneObject* parent, const Team& team);

// A stone tower whose top is at its origin, reaching far below (the ground hides its foot);
// the banner flies on the side `outward` points to (-1 or 1).
engine::SceneObject& BuildTower(const std::string& name, const Team& team, float outward);

// Grass and soil from the ground line (the origin) down; hills and bushes on the horizon.
void DressGround(engine::SceneObject& ground);

// The sky for a view of height `viewHeight` centred on the parent (the camera): gradient,
// sun and drifting clouds.
void BuildSky(engine::SceneObject& parent, float viewHeight, float viewWidth);

} // namespace ArrowDuel
