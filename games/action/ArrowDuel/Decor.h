#pragma once
// Small behaviours that only dress the scene: drifting clouds, a fluttering banner, the backing
// of the arrow counter and the hand of the first-visit hint. They move on real time and take
// no part in the rules.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace ArrowDuel {

// Moves along x at `speed` units per second and wraps around within `span` of its start.
class Drift : public engine::Behaviour {
  public:
    float speed = 0.3f;
    float span = 16;
    void Start() override;
    void Update() override;

  private:
    float _origin = 0;
    float _offset = 0;
};

// A cloud as one picture made at the size it shows on screen, so that every frame copies it one
// to one as it drifts: its puffs drawn apart were resampled every frame as they moved. Made
// again when its size on screen changes (a screen of another shape).
class CloudPicture : public engine::Behaviour {
  public:
    // A rounded box in the cloud's own units; a disc is one whose radius is half its size.
    struct Puff {
        engine::Vec2 at;
        engine::Vec2 size;
        float radius = 0;
    };
    std::vector<Puff> puffs;
    engine::Color color = engine::Color::White();
    void LateUpdate() override;
    // Screen pixels per cloud unit the picture was last made for (0 before the first frame).
    float MadeFor() const { return _scale; }

  private:
    float _scale = 0;
};

// The picture of `puffs` in `color` at `scale` pixels per unit, its pivot on the cloud's
// origin: each puff covers the ones before it as drawing them one by one would.
engine::Sprite CloudSprite(const std::vector<CloudPicture::Puff>& puffs, engine::Color color,
                           float scale);

// Sways a banner gently about its pole.
class Flutter : public engine::Behaviour {
  public:
    float degrees = 6;
    float speed = 3.1f; // radians per second
    void Update() override;
};

// Keeps a backing picture under a label: copies the label's anchored position each frame.
class CounterBadge : public engine::Behaviour {
  public:
    engine::ObjectRef<engine::ui::RectTransform> label;
    engine::Vec2 offset; // canvas units from the label's anchored position
    void LateUpdate() override;
};

// The hint's hand: presses at `from`, pulls back by `drag`, lets go, again and again. Canvas
// units; the dots trace the pull.
class HintHand : public engine::Behaviour {
  public:
    engine::Vec2 from;
    engine::Vec2 drag{-150, -90};
    float period = 1.8f;                               // seconds per gesture
    engine::ObjectRef<engine::ui::RectTransform> ring; // marks the press point
    void Update() override;
};

// A short burst of sparks at a world point (where an arrow strikes).
void SparksAt(engine::Vec3 at);

// Removes its object after `seconds` of game time.
class Expire : public engine::Behaviour {
  public:
    float seconds = 1;
    void Update() override;

  private:
    float _age = 0;
};

} // namespace ArrowDuel
