#pragma once
// Plays a small keyframed clip of its object's local position, rotation, scale and colour
// (the colour of a sprite, line, mesh or text renderer on the same object). The clip starts
// from the beginning whenever the player is enabled, and again when re-enabled.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T> struct AnimationKey {
    float time = 0; // seconds
    T value{};
};

// Tracks are optional; keys are kept sorted by time and blended linearly (rotations as Euler
// angles in degrees, so a key of 360 turns a full circle).
struct AnimationClip {
    std::vector<AnimationKey<Vec3>> position;
    std::vector<AnimationKey<Vec3>> rotation;
    std::vector<AnimationKey<Vec3>> scale;
    std::vector<AnimationKey<Color>> color;
    bool loop = false;
    // Last key time over every track.
    float Length() const;
};

class AnimationPlayer : public Behaviour {
  public:
    AnimationPlayer() = default;
    explicit AnimationPlayer(AnimationClip clip) : clip(std::move(clip)) {}

    AnimationClip clip;
    float speed = 1;
    bool useUnscaledTime = false;

    bool IsPlaying() const { return _playing; }
    float PlaybackTime() const { return _time; } // seconds into the clip
    // Restarts from the beginning.
    void Play();
    void Stop() { _playing = false; }
    // Applies the clip at a time without playing.
    void Sample(float time);

    void OnEnable() override { Play(); }
    void Update() override;

  private:
    float _time = 0;
    bool _playing = false;
};

} // namespace engine
