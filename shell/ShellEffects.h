#pragma once
// Small motions and light effects that make the shell's screens feel alive; purely decorative.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Image.h"

// Turns steadily (degrees per second of game time; negative turns clockwise).
class Spin : public engine::Behaviour {
  public:
    float degreesPerSecond = -180;
    void Update() override;
};

// Breathes: the scale swings around its start value.
class Pulse : public engine::Behaviour {
  public:
    float amount = 0.06f; // share of the scale
    float period = 1.2f;  // seconds
    void Awake() override;
    void Update() override;

  private:
    engine::Vec3 _base{1, 1, 1};
    float _time = 0;
};

// Grows from a little smaller to its size each time it is shown.
class PopInOnEnable : public engine::Behaviour {
  public:
    float from = 0.8f;
    float seconds = 0.22f;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    engine::Vec3 _base{1, 1, 1};
    float _time = 0;
};

// Soft light rays turning with the object: `kBeams` tapered beams of `color`'s hue at `opacity`,
// fading out towards the edge of the rectangle's inscribed circle, with a light centre. Drawn
// as a fan of colour ramps: rings of points around the centre at the beams' edges and middles,
// each point carrying the burst's opacity there, so a frame costs one blend per pixel the burst
// reaches and no picture at all. `color`'s alpha fades it as a whole. Pictures laid over it
// whose middles are opaque can be named as covers: while they show at full strength the burst
// is not drawn beneath their middles.
class RayBurst : public engine::ui::Image {
  public:
    static constexpr int kBeams = 12;
    struct Cover {
        engine::ObjectRef<engine::ui::Image> image;
        engine::Vec2 inset; // in units from each side of its rectangle: its opaque middle
    };
    float opacity = 1;
    std::vector<Cover> covers;
    // Opacity at a point: r from the centre (1 at the circle), angle in radians.
    static float AlphaAt(float r, float angle);
    // The same from the cosine of kBeams times the angle.
    static float Profile(float r, float beamCos);
    void DrawGraphic(const engine::ui::UIDrawContext& ctx, float groupAlpha) override;
    // Times the fan's opacities were worked out (once per colour and opacity).
    int Paints() const { return _paints; }
    // Works out the fan before it first shows; true once it is ready.
    bool PaintAhead();
    // Triangles of the fan that can show (the rest are clear and never drawn).
    size_t Triangles() const { return _indices.size() / 3; }

    // Screen rectangles of the covers' opaque middles this drawing hides (whole pixels).
    std::vector<engine::Rect> Covered(const engine::ui::UIDrawContext& ctx) const;

  private:
    bool Current() const;
    void Paint();
    // The fan in units of the circle: direction and radius per point, opacity per point.
    std::vector<engine::Vec2> _points;
    std::vector<float> _alphas;
    std::vector<int> _indices;
    std::vector<engine::Vertex> _vertices; // on screen, reused from frame to frame
    std::vector<int> _shown;               // the triangles of one drawing that reach its area
    engine::Color _paintedColor;
    float _paintedOpacity = 0;
    bool _painted = false;
    int _paints = 0;
};

// A picture drawn from a copy resampled to its size on screen (made when the size or the
// picture changes), so an upright picture shown smaller than it was painted is copied pixel for
// pixel instead of filtered every frame.
class CrispPicture : public engine::ui::Image {
  public:
    void DrawGraphic(const engine::ui::UIDrawContext& ctx, float groupAlpha) override;

  private:
    std::shared_ptr<engine::Texture> _copy;
    uint64_t _sourceId = 0;
    uint32_t _sourceVersion = 0;
    engine::RectInt _sourceRegion;
};

// A round glow that fades out to its edge, placed by its rectangle; drawn by a GlowBackdrop
// that baked it in, or by itself when there is none.
class BackdropGlow : public engine::ui::Image {
  public:
    void DrawGraphic(const engine::ui::UIDrawContext& ctx, float groupAlpha) override;
    // The backdrop drew it in this frame.
    void MarkBaked(int64_t frame) { _bakedFrame = frame; }

  private:
    int64_t _bakedFrame = -1;
};

// A vertical blend from `top` to `bottom` over the rectangle with a glow laid into it, baked
// into one picture of the rectangle's size on screen and copied pixel for pixel; baked again
// when the screen's shape (or the glow's place) changes. The glow's colour is `glowColor`; the
// glow element's own alpha only fades it with the backdrop.
class GlowBackdrop : public engine::ui::Image {
  public:
    engine::Color top, bottom;
    engine::Color glowColor;
    engine::ObjectRef<BackdropGlow> glow;

    void DrawGraphic(const engine::ui::UIDrawContext& ctx, float groupAlpha) override;
    int Bakes() const { return _bakes; }
    // Bakes its picture for `canvas` before it first shows (its glow, if any, counted as shown), a
    // band of rows per call so that no frame stalls; true once the picture is ready.
    bool BakeAhead(const engine::ui::UIDrawContext& ctx);
    // The baked picture (null before the first drawing).
    const engine::Texture* Baked() const { return _baked.get(); }

  private:
    struct Key {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float gx = 0, gy = 0, gw = 0, gh = 0; // glow centre and half size on screen; 0: none
        bool operator==(const Key&) const = default;
    };
    std::optional<Key> KeyOn(const engine::ui::UIDrawContext& ctx, bool glowShown) const;
    void BakeRows(const Key& key, engine::Image& img, int from, int to) const;
    void Bake(const Key& key);
    void Keep(const Key& key, engine::Image img);
    std::shared_ptr<engine::Texture> _baked;
    std::optional<engine::Image> _ahead; // baked so far ahead of showing, for `_aheadKey`
    Key _aheadKey;
    int _aheadRow = 0;
    Key _key;
    int _bakes = 0;
};
