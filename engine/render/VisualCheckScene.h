#pragma once
// A scene that shows every kind of world drawing at fixed places (pictures, glyphs, lines,
// meshes, a trail, particles, a mask, world text, an animation) so a frame can be looked at
// and checked pixel by pixel. Registered under kVisualCheckScene; no game uses it.
#include "engine/core/Math.h"

namespace engine {

class SceneManager;

inline constexpr const char* kVisualCheckScene = "__visual_check";

// Screen points (720 x 1280 reference, origin bottom-left) where the scene shows something
// of a known colour, for tests.
struct VisualCheckPoints {
    static constexpr Vec2 cardCorner{48, 1095}; // white card around the French flag
    static constexpr Vec2 flagLeft{70, 1043};   // blue third of the flag
    static constexpr Vec2 flagRight{130, 1043}; // red third
    static constexpr Vec2 coralCircle{100, 790};
    static constexpr Vec2 tealRing{271, 790}; // on the ring's band
    static constexpr Vec2 ringHole{230, 790}; // inside the ring: the background shows
    static constexpr Vec2 goldStar{360, 795};
    static constexpr Vec2 violetHexagon{490, 790};
    static constexpr Vec2 lineMiddle{360, 600};  // the thick middle of the wave
    static constexpr Vec2 meshCoral{130, 385};   // near the coral corner of the colour mesh
    static constexpr Vec2 sharedMeshA{515, 415}; // two meshes sharing one material
    static constexpr Vec2 sharedMeshB{635, 415};
    static constexpr Vec2 maskInside{270, 260};  // masked stripes inside the mask
    static constexpr Vec2 maskOutside{150, 260}; // the same picture outside it: hidden
    static constexpr Vec2 numberBall{620, 222};  // the ball below its world-space "7"
};

// Builds the scene into the current world.
void BuildVisualCheckScene();
void RegisterVisualCheckScene(SceneManager& scenes);

} // namespace engine
