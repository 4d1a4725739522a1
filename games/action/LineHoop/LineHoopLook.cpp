/*
 * Assembles the scene objects in code and animates the two small UI pieces. BuildBall and
 * BuildBasket take their collider sizes from the Court they are given and wire up the object
 * references that Ball, Hoop and NetTrigger work with at run time. The backdrop is computed pixel
 * by pixel and cached, then shown as one sprite. BuildHint and BuildLinesLeft create UI elements
 * and attach HintStroke and LinesLeft, which update them from then on; LinesLeft also needs its
 * drawer set by the caller.
 */
#include "games/action/LineHoop/LineHoopLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/Glyphs.h"
#include "engine/render/Image.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Pictures.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "games/action/LineHoop/Ball.h"
#include "games/action/LineHoop/Hoop.h"
#include "games/action/LineHoop/LineDrawer.h"
#include "games/action/LineHoop/NetTrigger.h"

namespace LineHoop::Look {

using engine::Color;
using engine::ObjectRef;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
namespace ui = engine::ui;

namespace {

constexpr Color kRimColor = Color::RGBA8(236, 84, 44);
constexpr Color kRimShade = Color::RGBA8(164, 48, 30);
constexpr Color kNetColor = Color::RGBA8(250, 250, 255, 215);
constexpr Color kSkyTop = Color::RGBA8(28, 30, 74);
constexpr Color kSkyBottom = Color::RGBA8(118, 64, 132);
constexpr Color kInk = Color::RGBA8(38, 43, 56);
constexpr Color kMuted = Color::RGBA8(104, 112, 130);

// The net hangs 2.4 below the rim and narrows to 60 % of its width.
constexpr float kNetDepth = 2.4f;
constexpr float kNetNarrow = 0.6f;

// One-shot effect: the continuous rate is zero, so all 26 stars come from the burst at time 0.
// They shrink to a fifth of their size and fade out while gravity pulls them back; a star leaving
// straight up at 17 turns after 17 / 30, about 0.57 seconds, within the longest lifetime of 0.8.
SceneObject& Sparks(const std::string& name, SceneObject& parent, Color tint) {
    SceneObject& obj = SceneObject::Create(name, &parent);
    obj.GetTransform().SetLocalPosition({0, 0.3f, 0});
    auto& sparks = obj.AddComponent<engine::ParticleEmitter>();
    sparks.looping = false;
    sparks.duration = 1;
    sparks.emissionRate = 0;
    sparks.bursts = {{0, 26}};
    sparks.lifetime = {0.45f, 0.8f};
    sparks.speed = {9, 17};
    sparks.startSize = {0.9f, 1.6f};
    sparks.coneAngle = 55;
    sparks.radius = 1.2f;
    sparks.gravity = {0, -30, 0};
    sparks.startColor = tint;
    sparks.sizeOverLifetime = engine::Curve::Linear(0, 1, 1, 0.2f);
    sparks.colorOverLifetime = engine::Gradient({{0, Color::White()}, {1, {1, 1, 1, 0}}});
    sparks.sprite = engine::Pictures::Star(5, 64, 0.5f, 64);
    sparks.sortingOrder = kSparks;
    obj.SetActive(false); // a dunk activates it
    return obj;
}

// The net: strings from the rim down to the narrow bottom, crossed twice.
SceneObject& Net(SceneObject& parent, const Court& court) {
    SceneObject& net = SceneObject::Create("Net", &parent);
    const float top = court.rimHalfWidth;
    const float bottom = top * kNetNarrow;
    auto strand = [&](const std::string& name, std::vector<Vec3> points, float width) {
        SceneObject& obj = SceneObject::Create(name, &net);
        auto& line = obj.AddComponent<engine::LineRenderer>();
        // Points stay in the net's own space, so the strands follow the basket and stretch with
        // the swish, which scales the net object.
        line.useWorldSpace = false;
        line.SetPositions(std::move(points));
        line.SetWidth(width, width);
        line.SetColors(kNetColor, kNetColor);
        line.sortingOrder = kNetBack;
    };
    const int strings = 5;
    for (int i = 0; i < strings; ++i) {
        // Spreads five strings evenly from -1 to 1: -1, -0.5, 0, 0.5, 1. With a rim half width of
        // 2.3 the outer ones run from 2.3 at the top to 1.38 at the bottom.
        const float t = static_cast<float>(i) / (strings - 1) * 2 - 1;
        strand("String", {{t * top, 0, 0}, {t * bottom, -kNetDepth, 0}}, 0.12f);
    }
    for (int row = 1; row <= 2; ++row) {
        const float f = static_cast<float>(row) / 3;
        // The half width at this depth, so the row ends on the outer strings. For 2.3 narrowing to
        // 1.38, row 1 is about 1.99 wide to each side at 0.8 below the rim, and row 2 about 1.69
        // at 1.6.
        const float half = top + (bottom - top) * f;
        std::vector<Vec3> zig;
        for (int i = 0; i <= 8; ++i) {
            const float x = (static_cast<float>(i) / 8 * 2 - 1) * half;
            // Nine points alternate 0.25 above and below the row's depth. Even indices are the
            // high ones, so both ends of the zigzag point up.
            zig.push_back({x, -kNetDepth * f + (i % 2 ? -0.25f : 0.25f), 0});
        }
        strand("Knots", std::move(zig), 0.1f);
    }
    // A swish: stretched down by the ball, then back with a little bounce.
    engine::AnimationClip swish;
    // The net's origin lies at rim height, so scaling y moves only what hangs below it and the top
    // stays on the rim. The first and last keys are the rest scale, which lets the clip start and
    // end without a jump.
    swish.scale = {
        {0, {1, 1, 1}}, {0.12f, {0.92f, 1.3f, 1}}, {0.3f, {1.04f, 0.9f, 1}}, {0.45f, {1, 1, 1}}};
    net.AddComponent<engine::AnimationPlayer>(swish);
    return net;
}

} // namespace

SceneObject& BuildBall(SceneObject* parent, const Court& court) {
    SceneObject& obj = SceneObject::Create("Ball", parent);
    // NetTrigger counts only objects with this tag, so a ball without it would pass through the
    // scoring area unnoticed.
    obj.SetTag("Player");
    const float diameter = court.ballRadius * 2;
    // The glyph is a little larger than the ball it draws.
    auto& look = obj.AddComponent<engine::SpriteRenderer>(
        engine::Glyphs::Emoji("🏀", 128 / (diameter * 1.08f)));
    look.sortingOrder = kBall;
    auto& body = obj.AddComponent<engine::Rigidbody2D>();
    // The court's gravity, as a share of the world's.
    body.SetGravityScale(court.gravity / -engine::Physics2D::Gravity().y);
    // Asks for continuous collision. At 96 units per second and a step of 0.02 a ball travels 1.92
    // units per step, nearly its own diameter of 2.2, and could otherwise skip past a thin line or
    // a knob.
    body.SetBullet(true);
    auto& shape = obj.AddComponent<engine::CircleCollider2D>();
    shape.SetRadius(court.ballRadius);
    shape.SetBounciness(court.bounciness);
    auto& ball = obj.AddComponent<Ball>();
    ball.BallObject = ObjectRef<SceneObject>(obj);
    // The bot reads the velocity through this reference; while it is empty the ball never counts
    // as rising.
    ball.BallBody = ObjectRef<engine::Rigidbody2D>(body);
    return obj;
}

// The basket has two children: the hoop, which carries the net, rim, knobs and sparks, and the
// scoring area. NetTrigger gets references to both the hoop and the net, so those must exist
// before the area is wired up.
SceneObject& BuildBasket(SceneObject* parent, const Court& court) {
    SceneObject& basket = SceneObject::Create("Basket", parent);
    SceneObject& hoopObj = SceneObject::Create("Hoop", &basket);
    auto& hoop = hoopObj.AddComponent<Hoop>();

    SceneObject& net = Net(hoopObj, court);
    hoop.netAnim = ObjectRef<engine::AnimationPlayer>(net.GetComponent<engine::AnimationPlayer>());

    // The rim: a bar between two solid knobs. The knobs are what a ball can hit.
    const float span = 2 * (court.rimHalfWidth + court.rimRadius);
    SceneObject& rim = SceneObject::Create("Rim", &hoopObj);
    auto& bar = rim.AddComponent<engine::SpriteRenderer>(
        engine::Pictures::RoundedRect(256, 28, 14, 256 / span), kRimColor);
    bar.sortingOrder = kRim;
    SceneObject& lip = SceneObject::Create("RimShade", &rim);
    lip.GetTransform().SetLocalPosition({0, -0.14f, 0});
    // Drawn 0.3 units shorter than the bar and one order above it, so it reads as a shaded lower
    // edge that stays inside the rim.
    auto& shade = lip.AddComponent<engine::SpriteRenderer>(
        engine::Pictures::RoundedRect(240, 10, 5, 240 / (span - 0.3f)), kRimShade);
    shade.sortingOrder = kRim + 1;
    for (float side : {-1.f, 1.f}) {
        SceneObject& knob = SceneObject::Create("RimKnob", &hoopObj);
        knob.GetTransform().SetLocalPosition({side * court.rimHalfWidth, 0, 0});
        auto& c = knob.AddComponent<engine::CircleCollider2D>();
        c.SetRadius(court.rimRadius);
        // Fixed here rather than taken from the court, so changing the court's bounciness leaves
        // the knobs' own value at 0.4.
        c.SetBounciness(0.4f);
    }

    hoop.basketParticle0 =
        ObjectRef<SceneObject>(Sparks("BasketParticle0", hoopObj, Color::RGBA8(255, 214, 92)));
    hoop.basketParticle1 =
        ObjectRef<SceneObject>(Sparks("BasketParticle1", hoopObj, Color::RGBA8(120, 232, 255)));

    SceneObject& area = SceneObject::Create("NetTrigger", &basket);
    auto& box = area.AddComponent<engine::BoxCollider2D>();
    // A trigger reports contact without pushing back, so the ball isn't deflected by the area that
    // scores it.
    box.SetTrigger(true);
    box.SetOffset(court.netOffset);
    // An offset of -0.9 and a height of 0.8 put the area between 0.5 and 1.3 below the rim, and
    // its width of 3.2 reaches 1.6 to each side, inside the knobs' inner edges at 2.05.
    box.SetSize(court.netSize);
    auto& trigger = area.AddComponent<NetTrigger>();
    trigger.netImageHandle = ObjectRef<SceneObject>(net);
    trigger.Hoop = ObjectRef<Hoop>(hoop);
    return basket;
}

// The evening sky with soft lamps high up, baked into one opaque picture: a single copy per
// frame instead of a gradient under four large blended discs.
engine::Sprite BakeBackdrop(Vec2 size, float pixelsPerUnit) {
    struct Lamp {
        Vec2 at;      // share of the picture from its centre
        float radius; // share of its width
        float strength;
    };
    static const Lamp lamps[] = {{{-0.3f, 0.36f}, 0.25f, 0.05f},
                                 {{0.28f, 0.3f}, 0.21f, 0.06f},
                                 {{0.05f, 0.42f}, 0.15f, 0.07f},
                                 {{-0.12f, -0.18f}, 0.35f, 0.05f}};
    // Rounded up, so a fractional size never leaves the picture short of the area it has to cover.
    const int kWidth = static_cast<int>(std::ceil(size.x * pixelsPerUnit));
    const int kHeight = static_cast<int>(std::ceil(size.y * pixelsPerUnit));
    engine::Image pixels(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Samples pixel centres as shares from -0.5 to 0.5. Image rows run downwards but lamp
            // positions count upwards, so v is flipped: in a picture 4 pixels high, row 0 gives v
            // = 0.375 and t = 0.125.
            const float u = (x + 0.5f) / kWidth - 0.5f, v = 0.5f - (y + 0.5f) / kHeight;
            const float t = (y + 0.5f) / kHeight; // 0 at the top
            Color c{kSkyTop.r + (kSkyBottom.r - kSkyTop.r) * t,
                    kSkyTop.g + (kSkyBottom.g - kSkyTop.g) * t,
                    kSkyTop.b + (kSkyBottom.b - kSkyTop.b) * t, 1};
            for (const Lamp& lamp : lamps) {
                // Back to world units before measuring, so the lamps stay round when the picture
                // isn't square.
                const float dx = (u - lamp.at.x) * size.x, dy = (v - lamp.at.y) * size.y;
                const float d = std::sqrt(dx * dx + dy * dy) / (lamp.radius * size.x);
                // Full strength up to 0.3 of the radius, then a straight fade to nothing at 1.3;
                // at 0.8 half the strength is left.
                const float glow = lamp.strength * std::clamp(1.3f - d, 0.f, 1.f);
                // Moves the colour a small share of the way towards a pale tint instead of adding
                // light, so overlapping lamps can't push a channel past its limit.
                c = {c.r + (1 - c.r) * glow, c.g + (0.9f - c.g) * glow, c.b + (0.96f - c.b) * glow,
                     1};
            }
            pixels.Set(x, y, engine::Color32::From(c));
        }
    return engine::Sprite::FromTexture(engine::Texture::Create(std::move(pixels), "LineHoopSky"),
                                       pixelsPerUnit);
}

// Made from constants, so kept for the process once baked.
engine::Sprite BackdropPicture(Vec2 size, float pixelsPerUnit) {
    static Vec2 bakedSize{};
    static float bakedDensity = 0;
    static engine::Sprite baked;
    // Holds only the latest picture. A different size or density bakes again and replaces it, so
    // switching between two sizes would pay for the full pixel loop each time.
    if (!baked || bakedSize != size || bakedDensity != pixelsPerUnit) {
        baked = BakeBackdrop(size, pixelsPerUnit);
        bakedSize = size, bakedDensity = pixelsPerUnit;
    }
    return baked;
}

SceneObject& BuildBackdrop(Vec2 size, float pixelsPerUnit) {
    SceneObject& obj = SceneObject::Create("Backdrop");
    obj.GetTransform().SetPosition({0, 0, 20});
    SceneObject& skyObj = SceneObject::Create("Sky", &obj);
    auto& sky = skyObj.AddComponent<engine::SpriteRenderer>(BackdropPicture(size, pixelsPerUnit));
    sky.sortingOrder = kBackdrop;
    return obj;
}

// The period must stay above zero because it is used as a divisor. With 1.6 seconds the stroke
// takes 1.12; the hand then rests at the end for 0.48 and jumps back to the start.
void HintStroke::Update() {
    _time += engine::Time::DeltaTime();
    const float t = std::fmod(_time, period) / period;
    // Draw over the first 70 % of the period, then lift and go back.
    const float drawn = std::clamp(t / 0.7f, 0.f, 1.f);
    // Smoothstep: the hand starts and stops gently. A quarter of the time covers about 16 % of the
    // way, half the time covers half.
    const float eased = drawn * drawn * (3 - 2 * drawn);
    const Vec2 at = Vec2::LerpUnclamped(from, to, eased);
    if (ui::RectTransform* h = hand.Get()) h->SetAnchoredPosition(at);
    if (ui::RectTransform* tr = trail.Get()) {
        const Vec2 d = at - from;
        const float len = d.Length();
        // The trail is a single bar laid from the start to the hand: centred on the midpoint, as
        // long as the distance and turned to its direction. This relies on a centred pivot. At the
        // end of the default stroke it sits at (0, 10), about 316 long and turned about 18
        // degrees.
        tr->SetAnchoredPosition((from + at) * 0.5f);
        // At the start of a stroke the distance is zero; the minimum keeps the bar from collapsing
        // to no width.
        tr->SetSizeDelta({std::max(len, 1.f), 16});
        tr->GetTransform().SetLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * engine::kRad2Deg});
    }
}

SceneObject& BuildHint(SceneObject& canvas) {
    SceneObject& hint = ui::CreateElement("Tutorial", &canvas);
    ui::RectTransform::Of(hint).Stretch();
    ui::Image& card =
        ui::CreatePanel("Card", &hint, {600, 150}, Color::RGBA8(255, 255, 255, 240), 36);
    // The card, trail and hand all opt out of pointer hits, because the player draws on the court
    // beneath them.
    card.raycastTarget = false;
    ui::RectTransform::Of(card.Owner()).SetAnchoredPosition({0, 150});
    ui::Text& title = ui::CreateText("Title", &card.Owner(), "Draw lines!", 40, kInk);
    title.bold = true;
    ui::RectTransform::Of(title.Owner()).Place({0.5f, 0.5f}, {0, 28}, {560, 56});
    ui::Text& sub = ui::CreateText("Subtitle", &card.Owner(),
                                   "Bounce every ball into a basket. 3 lines.", 28, kMuted);
    ui::RectTransform::Of(sub.Owner()).Place({0.5f, 0.5f}, {0, -30}, {560, 44});

    ui::Image& trail = ui::CreateImage("Trail", &hint, Color::RGBA8(255, 255, 255, 200));
    trail.sprite = engine::Pictures::RoundedRect(64, 16, 8);
    trail.raycastTarget = false;
    ui::Image& hand = ui::CreateImage("Hand", &hint, Color::White());
    hand.sprite = engine::Glyphs::Emoji("👆");
    hand.preserveAspect = true;
    hand.raycastTarget = false;
    auto& handRect = ui::RectTransform::Of(hand.Owner());
    handRect.SetSizeDelta({110, 110});
    handRect.SetPivot({0.42f, 0.94f}); // the fingertip draws
    auto& stroke = hint.AddComponent<HintStroke>();
    // HintStroke moves whichever of the two references is set and ignores an empty one.
    stroke.hand = ObjectRef<ui::RectTransform>(handRect);
    stroke.trail = ObjectRef<ui::RectTransform>(ui::RectTransform::Of(trail.Owner()));
    return hint;
}

void LinesLeft::LateUpdate() {
    // Without a drawer no lines count as used, so every dot stays lit.
    const LineDrawer* lines = drawer.Get();
    const int used = lines ? static_cast<int>(lines->Lines.size()) : 0;
    // Dots go dim from the right: with a limit of 3 and one line drawn, dots 0 and 1 are white and
    // dot 2 is faint. This count has to match the size of `dots` and the loop in BuildLinesLeft.
    for (int i = 0; i < 3; ++i)
        if (ui::Image* dot = dots[i].Get())
            dot->color = i < LineDrawer::kMaxLines - used ? Color::White() : Color{1, 1, 1, 0.22f};
}

// Returns the component rather than its object, so the caller can set `drawer` on it.
LinesLeft& BuildLinesLeft(SceneObject& canvas) {
    ui::Image& badge =
        ui::CreatePanel("LinesLeft", &canvas, {190, 64}, Color::RGBA8(18, 18, 48, 150), 32);
    badge.raycastTarget = false;
    auto& rt = ui::RectTransform::Of(badge.Owner());
    rt.Place({0.5f, 0}, {0, 70}, {190, 64});
    auto& left = badge.Owner().AddComponent<LinesLeft>();
    for (int i = 0; i < 3; ++i) {
        ui::Image& dot = ui::CreateImage("Dot", &badge.Owner(), Color::White());
        dot.sprite = engine::Glyphs::Emoji("✏️");
        dot.preserveAspect = true;
        dot.raycastTarget = false;
        // Centres at -56, 0 and 56 leave 12 units between the 44 wide pictures and keep the row
        // inside the 190 wide badge.
        ui::RectTransform::Of(dot.Owner()).Place({0.5f, 0.5f}, {-56.f + 56 * i, 0}, {44, 44});
        left.dots[i] = ObjectRef<ui::Image>(dot);
    }
    return left;
}

} // namespace LineHoop::Look
