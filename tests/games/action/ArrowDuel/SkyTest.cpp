// The sky: each cloud is one picture made at its size on screen (so it is copied one to one),
// remade when its size on screen changes, and the gradient and sun are drawn once into a
// still picture while the clouds drift over it.
#include <cmath>
#include <vector>

#include "DuelFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ComponentRegistry.h"
#include "engine/render/Draw.h"
#include "engine/render/SpriteRenderer.h"
#include "games/action/ArrowDuel/Decor.h"

namespace ArrowDuel::testing {
namespace {

const std::vector<CloudPicture::Puff> kPuffs = {{{0, 0}, {3.2f, 0.8f}, 0.4f},
                                                {{-0.6f, 0.4f}, {1.5f, 1.5f}, 0.75f},
                                                {{0.25f, 0.55f}, {1.9f, 1.9f}, 0.95f},
                                                {{1.05f, 0.3f}, {1.1f, 1.1f}, 0.55f}};

// The picture's alpha at a point in cloud units, found through the sprite's pivot.
int AlphaAt(const engine::Sprite& s, engine::Vec2 at) {
    const engine::RectInt r = s.region;
    const int col = static_cast<int>(std::floor(s.pivot.x * r.width + at.x * s.pixelsPerUnit));
    const int fromBottom =
        static_cast<int>(std::floor(s.pivot.y * r.height + at.y * s.pixelsPerUnit));
    if (col < 0 || col >= r.width || fromBottom < 0 || fromBottom >= r.height) return -1;
    return s.texture->Pixels().At(r.x + col, r.y + r.height - 1 - fromBottom).a;
}

TEST(ArrowDuelSky, CloudPictureCoversItsPuffsAsDrawnOneByOne) {
    const engine::Color white = engine::Color::RGBA8(255, 255, 255, 235);
    const engine::Sprite s = CloudSprite(kPuffs, white, 50);
    ASSERT_TRUE(s.IsValid());
    // 3.2 x 1.9 units at 50 pixels each, and a pixel to spare on every side.
    EXPECT_EQ(s.region.width, 162);
    EXPECT_EQ(s.region.height, 97);
    EXPECT_FLOAT_EQ(s.pixelsPerUnit, 50);
    struct Case {
        engine::Vec2 at;
        int alpha;
    } const cases[] = {{{0.25f, 1.3f}, 235},  // the big puff alone
                       {{-1.55f, 0}, 235},    // the round left end of the base
                       {{-1.61f, 0}, 0},      // just past it
                       {{-1.5f, 1.4f}, 0},    // the corner over the base, clear
                       {{0.3f, 0.1f}, 253},   // base and big puff: the sky shows through both
                       {{1.55f, -0.35f}, 0}}; // under the base's right end
    for (const Case& c : cases)
        EXPECT_EQ(AlphaAt(s, c.at), c.alpha) << c.at.x << ", " << c.at.y;
    const engine::Color32 ink = s.texture->Pixels().At(81, 48);
    EXPECT_EQ(ink.r, 255);
    EXPECT_EQ(ink.b, 255);
}

std::vector<CloudPicture*> Clouds() {
    return engine::Engine::Current().GetWorld().FindComponents<CloudPicture>();
}

// Every cloud's picture has as many pixels across as it covers on screen.
void ExpectOneToOne(const char* where) {
    const std::vector<CloudPicture*> clouds = Clouds();
    ASSERT_EQ(clouds.size(), 4u) << where;
    for (CloudPicture* c : clouds) {
        const float scale =
            engine::Camera::Main()->PixelsPerUnit() * std::fabs(c->GetTransform().LossyScale().x);
        const auto* r = c->Owner().GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(r, nullptr);
        EXPECT_NEAR(c->MadeFor(), scale, scale * 1e-5f) << where;
        EXPECT_NEAR(r->sprite.WorldSize().x * scale, r->sprite.region.width, 1e-2f) << where;
    }
}

TEST(ArrowDuelSky, CloudsAreMadeAtTheirScreenSizeAndRemadeWhenItChanges) {
    Duel duel({.seed = 3, .draw = true});
    duel.Load(0);
    duel.Frames(2);
    ExpectOneToOne("at the start");
    // Shown bigger (another screen's framing): the next frame's picture is made for that.
    CloudPicture& cloud = *Clouds().front();
    const float before = cloud.MadeFor();
    engine::Transform& t = cloud.GetTransform();
    t.SetLocalScale(t.LocalScale() * 1.3f);
    duel.Frames(1);
    ExpectOneToOne("scaled");
    EXPECT_NEAR(cloud.MadeFor(), before * 1.3f, before * 1e-4f);
}

TEST(ArrowDuelSky, GradientAndSunAreDrawnOnceWhileCloudsDrift) {
    Duel duel({.seed = 3, .draw = true});
    duel.Load(0);
    duel.Frames(2);
    engine::StillLayer* layer = nullptr;
    for (engine::Renderer* r : engine::ComponentRegistry<engine::Renderer>::Live())
        if (auto* l = dynamic_cast<engine::StillLayer*>(r)) layer = l;
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->Pieces().size(), 3u);
    const int bakes = layer->Bakes();
    EXPECT_GE(bakes, 1);
    const float x = Clouds().front()->GetTransform().Position().x;
    duel.Seconds(2);
    EXPECT_NE(Clouds().front()->GetTransform().Position().x, x);
    EXPECT_EQ(layer->Bakes(), bakes);
}

} // namespace
} // namespace ArrowDuel::testing
