/*
 * Tests masks, meshes, particles, trails and animations by running a headless engine and then
 * reading either pixels or component state. Time advances by whole engine steps of a sixtieth of a
 * second, so frame counts stand for durations: 30 steps are half a second. The camera shows 10
 * units over 1280 pixels, which makes 128 pixels per unit around the centre at (360, 640), and the
 * probe positions follow from that. Settings are changed between frames, and the next step must
 * pick them up.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Pictures.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;
using render_test::RenderTest;

namespace {

const Color32 kBlack{0, 0, 0, 255};
const Color32 kWhite{255, 255, 255, 255};

// A 2 x 2 unit mask with only its right half opaque, centred on the origin.
SpriteMask& HalfMask() {
    // 200 pixels make 2 units, so there are 100 pixels per unit. Columns 100 to 199 are opaque and
    // cover x from 0 to 1; the left half is never written and counts as clear.
    Image img(200, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 100; x < 200; ++x)
            img.Set(x, y, {255, 255, 255, 255});
    auto& obj = SceneObject::Create("mask");
    return obj.AddComponent<SpriteMask>(Sprite::FromTexture(Texture::Create(std::move(img))));
}

SpriteRenderer& WhiteSquare(float units, Vec3 pos = {}) {
    auto& obj = SceneObject::Create("square");
    obj.GetTransform().SetPosition(pos);
    // A scale of 25 makes the white picture one unit wide, so units * 25 gives the size asked for.
    obj.GetTransform().SetLocalScale({units * 25, units * 25, 1});
    return obj.AddComponent<SpriteRenderer>(Pictures::White());
}

TEST_F(RenderTest, MaskShowsSpritesInsideOrOutsideAsAsked) {
    AddCamera();
    SpriteMask& mask = HalfMask();
    // Three units reach 192 pixels either side of the centre, so every probe below lies on the
    // sprite, and a black pixel there is the mask's doing.
    SpriteRenderer& sprite = WhiteSquare(3);
    const int left = 360 - 64, right = 360 + 64; // half a unit either side of the centre
    Image img = Frame();
    EXPECT_PIXEL(img, left, 640, kWhite); // no interaction: the mask changes nothing
    sprite.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    img = Frame();
    EXPECT_PIXEL(img, left, 640, kBlack);
    EXPECT_PIXEL(img, right, 640, kWhite);
    // 160 pixels are 1.25 units, past the mask's edge at 1. Outside its picture a mask covers
    // nothing.
    EXPECT_PIXEL(img, 360 + 160, 640, kBlack); // beyond the mask's picture
    sprite.maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    img = Frame();
    EXPECT_PIXEL(img, left, 640, kWhite);
    EXPECT_PIXEL(img, right, 640, kBlack);
    // Moving the mask moves the hole; a disabled mask hides nothing.
    mask.GetTransform().SetPosition({-2, 0, 0});
    img = Frame();
    EXPECT_PIXEL(img, right, 640, kWhite);
    mask.SetEnabled(false);
    // With the only mask disabled nothing counts as inside, so the sprite vanishes instead of
    // showing whole.
    sprite.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    img = Frame();
    EXPECT_PIXEL(img, right, 640, kBlack);
}

TEST_F(RenderTest, MaskCoverageFollowsItsPictureAlpha) {
    SpriteMask& mask = HalfMask();
    // The picture now spans x from 0 to 2 and its opaque half from 1 to 2, so 0.5 is on the
    // picture but clear. Covers takes world positions and needs no camera or drawn frame.
    mask.GetTransform().SetPosition({1, 1, 0});
    EXPECT_TRUE(mask.Covers({1.5f, 1, 0}));
    EXPECT_FALSE(mask.Covers({0.5f, 1, 0}));
    EXPECT_FALSE(mask.Covers({2.5f, 1, 0})); // outside the picture
}

TEST_F(RenderTest, SharedMaterialColourChangesEveryUser) {
    AddCamera();
    auto material = std::make_shared<Material>();
    auto mesh = std::make_shared<Mesh>(
        Mesh::Polygon({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}}));
    auto& a = SceneObject::Create("a").AddComponent<MeshRenderer>(mesh, material);
    auto& b = SceneObject::Create("b").AddComponent<MeshRenderer>(mesh, material);
    a.GetTransform().SetPosition({-1, 0, 0});
    b.GetTransform().SetPosition({1, 0, 0});
    // The colour is set after both renderers were made: they share the material, so they show its
    // new colour without being told.
    material->color = Color::RGBA8(255, 255, 0);
    Image img = Frame();
    EXPECT_PIXEL(img, 360 - 128, 640, (Color32{255, 255, 0, 255}));
    EXPECT_PIXEL(img, 360 + 128, 640, (Color32{255, 255, 0, 255}));
    // A renderer's own tint only touches itself; a replaced mesh only its holder.
    b.color = Color::RGBA8(255, 0, 0);
    // The new triangle has its right angle at a's position and legs of 0.1 units, about 13 pixels.
    // The probe 20 pixels down and left was inside the old square and is now background; the one 3
    // pixels up and right is inside the triangle.
    a.SetMesh(Mesh::Polygon({{0, 0, 0}, {0.1f, 0, 0}, {0, 0.1f, 0}}));
    img = Frame();
    EXPECT_PIXEL(img, 360 - 128 - 20, 640 - 20, kBlack);
    EXPECT_PIXEL(img, 360 - 128 + 3, 640 + 3, (Color32{255, 255, 0, 255}));
    EXPECT_PIXEL(img, 360 + 128, 640, (Color32{255, 0, 0, 255}));
    // SetMesh gave a a mesh of its own; the shared square still has its four corners.
    EXPECT_EQ(b.mesh->vertices.size(), 4u);
}

TEST_F(RenderTest, BrokenMeshDrawsNothingAndVertexColoursBlend) {
    AddCamera();
    auto& r = SceneObject::Create("mesh").AddComponent<MeshRenderer>();
    Mesh bad;
    bad.vertices = {{0, 0, 0}, {1, 0, 0}};
    // Index 7 points past the two vertices, which makes the mesh invalid. Drawing it must leave
    // the background alone and not read beyond the array.
    bad.triangles = {0, 1, 7};
    EXPECT_FALSE(bad.IsValid());
    r.SetMesh(bad);
    Image img = Frame();
    EXPECT_PIXEL(img, 370, 642, kBlack);
    Mesh good = Mesh::Polygon({{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}});
    // One colour per vertex: both bottom corners are red and the tip is blue.
    good.colors = {Color(1, 0, 0), Color(1, 0, 0), Color(0, 0, 1)};
    r.SetMesh(good);
    img = Frame();
    // The probes are at y = -0.86 and 0.78 in a triangle from -1 to 1, so blue weighs about 7% at
    // the lower one and 89% at the upper.
    Color32 low = render_test::PixelAt(img, 360, 640 - 110),
            high = render_test::PixelAt(img, 360, 640 + 100);
    EXPECT_GT(low.r, low.b);
    EXPECT_GT(high.b, high.r);
    Bounds bounds = r.WorldBounds();
    EXPECT_FLOAT_EQ(bounds.size.x, 2);
    EXPECT_FLOAT_EQ(bounds.center.y, 0);
}

TEST_F(RenderTest, ParticlesFollowRateBurstsAndTheSeed) {
    // Seeding comes before the emitter is made, so all its random draws follow from the seed. The
    // run returns the count after each frame and the final positions.
    auto run = [&](uint64_t seed) {
        Random::InitState(seed);
        auto& obj = SceneObject::Create("emitter");
        auto& e = obj.AddComponent<ParticleEmitter>();
        e.emissionRate = 30;
        // Particles live for ten seconds and a run lasts one, so none die and the count shows
        // emission alone.
        e.lifetime = {10, 10};
        e.bursts = {{0.5f, 7}};
        std::vector<int> counts;
        for (int f = 0; f < 60; ++f) {
            engine.Step();
            counts.push_back(e.ParticleCount());
        }
        std::vector<Vec3> positions;
        for (const Particle& p : e.Particles())
            positions.push_back(p.position);
        // Destruction finishes in the next step. An emitter left over would keep drawing numbers
        // from the same random generator and disturb the next run.
        obj.Destroy();
        engine.Step();
        return std::make_pair(counts, positions);
    };
    auto [counts, positions] = run(42);
    // One second at 30 per second plus a burst of 7.
    EXPECT_NEAR(counts.back(), 37, 1);
    // Index 29 is the 30th step, at 0.5 s. At 30 per second a particle comes every second frame,
    // so the gain two frames earlier is at the same point in that rhythm and gives the part not
    // due to the burst.
    EXPECT_EQ(counts[29] - counts[28], 7 + (counts[27] - counts[26])) << "the burst lands at 0.5 s";
    auto again = run(42);
    EXPECT_EQ(again.first, counts);
    // The sizes must match before the loop indexes both lists.
    ASSERT_EQ(again.second.size(), positions.size());
    for (size_t i = 0; i < positions.size(); ++i)
        EXPECT_EQ(again.second[i], positions[i]);
    auto other = run(7);
    EXPECT_NE(other.second[3], positions[3]);
}

TEST_F(RenderTest, EmissionRateMayChangeEveryFrame) {
    auto& e = SceneObject::Create("emitter").AddComponent<ParticleEmitter>();
    e.lifetime = {10, 10};
    e.emissionRate = 0;
    engine.RunFrames(30);
    EXPECT_EQ(e.ParticleCount(), 0);
    // Half a second at 60 per second gives 30. The idle half second before must not be made up for
    // with extra particles.
    e.emissionRate = 60;
    engine.RunFrames(30);
    EXPECT_NEAR(e.ParticleCount(), 30, 1);
    e.emissionRate = 0;
    engine.RunFrames(30);
    EXPECT_NEAR(e.ParticleCount(), 30, 1);
    // 600 per second is 10 a frame, or 50 over five frames, so the cap is what holds the count at
    // 10. Clear first removes the 30 older particles, which are already above the new limit.
    e.maxParticles = 10;
    e.emissionRate = 600;
    e.Clear();
    engine.RunFrames(5);
    EXPECT_EQ(e.ParticleCount(), 10);
}

TEST_F(RenderTest, ParticlesDieAtTheEndOfTheirLifeAndOneShotStops) {
    auto& e = SceneObject::Create("emitter").AddComponent<ParticleEmitter>();
    e.emissionRate = 0;
    e.looping = false;
    e.duration = 0.25f;
    e.bursts = {{0, 5}};
    e.lifetime = {0.5f, 0.5f};
    e.gravity = {0, -10, 0};
    engine.Step();
    EXPECT_EQ(e.ParticleCount(), 5);
    // Particles()[0] needs a living particle, and the burst at time 0 has already supplied five in
    // the first step.
    float y0 = e.Particles()[0].velocity.y;
    // After 21 frames, 0.35 s, emission is past its 0.25 s duration while the particles still have
    // some of their 0.5 s left, so gravity can be seen on them.
    engine.RunFrames(20);
    EXPECT_FALSE(e.IsEmitting());
    EXPECT_LT(e.Particles()[0].velocity.y, y0);
    // 36 frames are 0.6 s, beyond the lifetime.
    engine.RunFrames(15);
    EXPECT_EQ(e.ParticleCount(), 0);
}

TEST_F(RenderTest, TrailKeepsPointsForItsLifetimeOnly) {
    AddCamera();
    auto& obj = SceneObject::Create("mover");
    auto& trail = obj.AddComponent<TrailRenderer>();
    trail.time = 0.5f;
    trail.minVertexDistance = 0.05f;
    // Each step moves 0.06 units, more than the minimum distance of 0.05, so every frame adds a
    // point.
    for (int f = 0; f < 60; ++f) {
        obj.GetTransform().SetPosition({-2 + f * 0.06f, 0, 0});
        engine.Step();
    }
    // About half a second of frames at 60 per second.
    EXPECT_NEAR(trail.PointCount(), 30, 2);
    // Point 0 is the oldest. With about 30 kept out of 60 it dates from around frame 30, and
    // comparing with frame 28 leaves a little slack.
    EXPECT_GT(trail.PointPosition(0).x, -2 + 28 * 0.06f);
    // Standing still adds nothing; the old points fade out, leaving the resting point.
    engine.RunFrames(40);
    EXPECT_EQ(trail.PointCount(), 1);
    EXPECT_FLOAT_EQ(trail.PointPosition(0).x, -2 + 59 * 0.06f);
    // Emission stops before the clear, so that the following step does not lay a new point at the
    // resting place.
    trail.emitting = false;
    trail.Clear();
    engine.Step();
    EXPECT_EQ(trail.PointCount(), 0);
}

TEST_F(RenderTest, TrailDrawsBehindTheObject) {
    AddCamera();
    auto& obj = SceneObject::Create("mover");
    auto& trail = obj.AddComponent<TrailRenderer>();
    // One second outlasts the 22 frames drawn here, so the whole path from x = -1 to 1 is still
    // there. The object has no sprite, so the white pixels come from the trail.
    trail.time = 1;
    trail.startWidth = trail.endWidth = 0.5f;
    trail.colorGradient = Gradient::TwoColor(Color::White(), Color::White());
    for (int f = 0; f <= 20; ++f) {
        obj.GetTransform().SetPosition({-1 + f * 0.1f, 0, 0});
        engine.Step();
    }
    Image img = Frame();
    EXPECT_PIXEL(img, 360, 640, kWhite);       // passed through
    // 200 pixels are 1.56 units left of the centre, while the trail starts at 1 unit and is only
    // half a unit wide.
    EXPECT_PIXEL(img, 360 - 200, 640, kBlack); // before its start
}

TEST_F(RenderTest, AnimationPlaysWhenEnabledAndRestartsWhenReEnabled) {
    auto& obj = SceneObject::Create("animated");
    auto& sprite = obj.AddComponent<SpriteRenderer>(Pictures::White());
    AnimationClip clip;
    // Each track runs from time 0 to 1 s, so after 30 frames every value should be halfway: y at
    // 1, the angle at 45, scale at 2 and alpha at 0.5.
    clip.position = {{0, {0, 0, 0}}, {1, {0, 2, 0}}};
    clip.rotation = {{0, {0, 0, 0}}, {1, {0, 0, 90}}};
    clip.scale = {{0, {1, 1, 1}}, {1, {3, 3, 1}}};
    clip.color = {{0, Color(1, 1, 1, 1)}, {1, Color(1, 0, 0, 0)}};
    auto& player = obj.AddComponent<AnimationPlayer>(clip);
    EXPECT_FALSE(player.IsPlaying()); // not before its object's creation hooks
    engine.RunFrames(30);
    EXPECT_TRUE(player.IsPlaying());
    Transform& t = obj.GetTransform();
    EXPECT_NEAR(t.LocalPosition().y, 1, 0.02f);
    EXPECT_NEAR(t.LocalEulerAngles().z, 45, 1);
    EXPECT_NEAR(t.LocalScale().x, 2, 0.04f);
    EXPECT_NEAR(sprite.color.a, 0.5f, 0.02f);
    // 70 frames in all pass the clip's end at 60. The player stops and holds the last key exactly.
    engine.RunFrames(40);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FLOAT_EQ(t.LocalPosition().y, 2);
    // No step runs between these calls and the checks, so enabling must itself rewind the clip and
    // apply its first key.
    player.SetEnabled(false);
    player.SetEnabled(true);
    EXPECT_FLOAT_EQ(t.LocalPosition().y, 0);
    EXPECT_TRUE(player.IsPlaying());
    // Switching the whole object off and on restarts the clip just as switching the player does.
    obj.SetActive(false);
    obj.SetActive(true);
    EXPECT_FLOAT_EQ(player.PlaybackTime(), 0);
}

TEST_F(RenderTest, LoopingAnimationWraps) {
    auto& obj = SceneObject::Create("animated");
    AnimationClip clip;
    clip.position = {{0, {0, 0, 0}}, {0.5f, {1, 0, 0}}};
    clip.loop = true;
    auto& player = obj.AddComponent<AnimationPlayer>(clip);
    // The clip lasts 0.5 s: 0.75 wraps to 0.25, half of the way from x = 0 to 1.
    engine.RunFrames(45); // 0.75 s: halfway through the second loop
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(obj.GetTransform().LocalPosition().x, 0.5f, 0.02f);
}

} // namespace
