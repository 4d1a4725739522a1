#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ShellTestEnv.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "shell/ShellBot.h"
#include "shell/ShellEffects.h"
#include "shell/UIManager.h"
#include "shell/UnlockPanel.h"

using engine::Color32;
using engine::Vec2;

namespace {

// The unlock panel drawn frame after frame (the environment itself draws only when asked).
class UnlockEffects : public ::testing::Test {
  protected:
    ShellTestEnv env{{}, ScreenOf(720, 1280)};
    void SetUp() override {
        env.Start();
        ASSERT_TRUE(env.StepUntil([&] { return env.Scene() == "ArrowDuel"; }));
    }
    UnlockPanel& Panel() { return *UIManager::Instance()->unlockPanel; }
    GlowBackdrop& Sky() {
        return *Panel().Owner().GetComponentsInChildren<GlowBackdrop>(true).at(0);
    }
    RayBurst& Rays() { return *Panel().Owner().GetComponentsInChildren<RayBurst>(true).at(0); }
    engine::Image Draw(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            env.engine->Step();
            env.render->DrawFrame();
        }
        auto img = env.render->Backend().ReadPixels();
        return img ? *img : engine::Image{};
    }
    static Color32 At(const engine::Image& img, Vec2 p) {
        return img.At(int(p.x), img.Height() - 1 - int(p.y));
    }
    void OpenAndSettle(const GamePair& pair) {
        UIManager::OpenUnlock(pair);
        ASSERT_TRUE(env.StepUntil([&] { return Panel().HasCompletedOpening(); }));
    }
};

TEST_F(UnlockEffects, PicturesArePaintedOncePerShapeNotPerFrameOrShow) {
    OpenAndSettle({"Lq", "Lo"});
    Draw(4); // one picture per frame: the first frames paint them in turn
    ASSERT_NE(Sky().Baked(), nullptr);
    EXPECT_EQ(Sky().Baked()->Width(), 720);
    EXPECT_EQ(Sky().Baked()->Height(), 1280);
    EXPECT_EQ(Rays().Paints(), 1);
    Draw(3);
    Panel().OnButtonClickGame0();
    env.engine->RunFrames(30);
    OpenAndSettle({"Lo", "Aa"});
    Draw(3);
    EXPECT_EQ(Sky().Bakes(), 1);
    EXPECT_EQ(Rays().Paints(), 1);

    // A new shape on screen (as on another screen) paints again, at the new size.
    auto& sky = engine::ui::RectTransform::Of(Sky().Owner());
    sky.SetAnchorMin({0.1f, 0});
    Draw(3);
    EXPECT_EQ(Sky().Bakes(), 2);
    EXPECT_EQ(Sky().Baked()->Width(), 648);
    // The rays' fan is worked out again only for a new colour or opacity.
    Rays().color = {1, 0.7f, 0.4f, 1};
    Draw(2);
    EXPECT_EQ(Rays().Paints(), 2);
    // So does a glow moved on screen.
    engine::ui::RectTransform::Of(Sky().glow->Owner()).SetAnchoredPosition({0, 40});
    Draw(2);
    EXPECT_EQ(Sky().Bakes(), 3);
}

// The fan's ramps follow the burst's own opacity: drawn over the same frame with and without
// the rays, each sampled pixel moves towards the rays' colour by about the opacity there.
TEST_F(UnlockEffects, TheFanGivesTheBurstsOpacityAtEachPoint) {
    OpenAndSettle({"Lq", ""});
    engine::ui::RectTransform::Of(Panel().optionButton0->Owner()).SetAnchoredPosition({0, 2000});
    Draw(3);
    const auto frame = [&] {
        env.render->DrawFrame();
        auto img = env.render->Backend().ReadPixels();
        return img ? *img : engine::Image{};
    };
    const engine::Image with = frame();
    Rays().SetEnabled(false);
    const engine::Image without = frame();
    Rays().SetEnabled(true);
    ASSERT_FALSE(with.Empty());
    const Vec2 centre = ShellBot::ScreenCentre(Panel().sunRect->Owner());
    const float turn = Panel().sunRect->GetTransform().LocalEulerAngles().z * engine::kDeg2Rad;
    const float radius = 620 * Panel().sunRect->GetTransform().LocalScale().x;
    // Beam middles, edges, gaps and the centre's light, near and far.
    const std::pair<float, float> points[] = {
        {0.02f, 0.3f},  {0.1f, 0.f},   {0.2f, 0.12f}, {0.3f, 0.f}, {0.3f, 0.26f},  {0.45f, 0.11f},
        {0.45f, 0.13f}, {0.6f, 0.05f}, {0.6f, 0.2f},  {0.8f, 0.f}, {0.8f, 0.125f}, {0.95f, 0.03f}};
    const engine::Color ray = Rays().color;
    int compared = 0;
    for (auto [r, a] : points) {
        // In the first beam whose point is on screen, clear of the ribbon and the prompt.
        Vec2 p;
        float angle = 0;
        for (int k = 0; k < RayBurst::kBeams; ++k) {
            angle = a + 2 * engine::kPi / RayBurst::kBeams * k;
            p = centre + Vec2{std::cos(turn + angle), std::sin(turn + angle)} * (r * radius);
            if (p.y < 980 && p.y > 280 && p.x > 2 && p.x < 718) break;
        }
        if (p.y > 980 || p.y < 280 || p.x < 2 || p.x > 718) continue;
        const Color32 w = At(with, p), o = At(without, p);
        // Red moves the most: the rays are near white, the sky deep blue.
        const float room = ray.r * 255 - o.r;
        ASSERT_GT(room, 50);
        const float got = (w.r - o.r) / room;
        const float want = Rays().opacity * RayBurst::AlphaAt(r, angle);
        // Within a fiftieth, and a level or two of rounding on either frame.
        EXPECT_NEAR(got, want, 0.02f + 2 / room) << r << "," << a;
        ++compared;
    }
    EXPECT_GE(compared, 10);
}

TEST_F(UnlockEffects, BeamsShowWhereTheBurstIsTurnedInEveryQuarter) {
    OpenAndSettle({"Lq", ""});
    // Nothing over the burst but the sky: the card is moved off.
    engine::ui::RectTransform::Of(Panel().optionButton0->Owner()).SetAnchoredPosition({0, 2000});
    const engine::Image img = Draw(3);
    const Vec2 centre = ShellBot::ScreenCentre(Panel().sunRect->Owner());
    const float turn = Panel().sunRect->GetTransform().LocalEulerAngles().z * engine::kDeg2Rad;
    const float scale = Panel().sunRect->GetTransform().LocalScale().x;
    const float step = 2 * engine::kPi / RayBurst::kBeams;
    int compared = 0;
    for (int k = 0; k < RayBurst::kBeams; ++k) {
        auto point = [&](float a) {
            return centre + Vec2{std::cos(a), std::sin(a)} * (260 * scale);
        };
        const Vec2 beam = point(turn + k * step), gap = point(turn + (k + 0.5f) * step);
        // Clear of the title ribbon and the prompt.
        if (beam.y > 980 || gap.y > 980 || beam.y < 280 || gap.y < 280) continue;
        const Color32 b = At(img, beam), g = At(img, gap);
        EXPECT_GT(b.r + b.g, g.r + g.g + 40) << k;
        ++compared;
    }
    EXPECT_GE(compared, 6);
}

// The rays are not drawn under the cards' opaque bodies, which leaves the frame as it was.
TEST_F(UnlockEffects, RaysUnderTheCardsAreSkippedWithoutChangingTheFrame) {
    for (const GamePair& pair : {GamePair{"Lq", "Lo"}, GamePair{"Aa", ""}}) {
        OpenAndSettle(pair);
        Draw(4);
        const auto frame = [&] {
            env.render->DrawFrame();
            auto img = env.render->Backend().ReadPixels();
            return img ? *img : engine::Image{};
        };
        const engine::Image skipped = frame();
        const std::vector<RayBurst::Cover> covers = Rays().covers;
        Rays().covers.clear();
        const engine::Image whole = frame();
        Rays().covers = covers;
        ASSERT_FALSE(whole.Empty());
        // A row of rays that starts at a card's edge may step onto the neighbouring texel.
        ASSERT_EQ(skipped.Width(), whole.Width());
        int worst = 0;
        for (int y = 0; y < whole.Height(); ++y)
            for (int x = 0; x < whole.Width(); ++x) {
                const Color32 a = skipped.At(x, y), b = whole.At(x, y);
                worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g),
                                  std::abs(a.b - b.b), std::abs(a.a - b.a)});
            }
        EXPECT_LE(worst, 4) << pair.first;
        // Two rectangles inside each card shown.
        auto& face = *Panel().optionButton0->Owner().GetComponent<engine::ui::Image>();
        engine::ui::UIDrawContext ctx{env.render->Backend(), *face.GetCanvas(), 1};
        EXPECT_EQ(Rays().Covered(ctx).size(), pair.second.empty() ? 2u : 4u) << pair.first;
        Panel().OnButtonClickGame0();
        env.engine->RunFrames(40);
    }
}

TEST_F(UnlockEffects, CardsAndSkyKeepTheirLookWhenCopiedAtTheirSize) {
    OpenAndSettle({"Lq", "Lo"});
    const engine::Image img = Draw(4);
    for (auto* button : {Panel().optionButton0.Get(), Panel().optionButton1.Get()}) {
        const Vec2 c = ShellBot::ScreenCentre(button->Owner());
        const Color32 body = At(img, c + Vec2{230, 100});
        EXPECT_GE(std::min({body.r, body.g, body.b}), 235);
    }
    // The sky's blend from deep blue at the top to violet at the bottom.
    const Color32 top = At(img, {10, 1270}), bottom = At(img, {10, 10});
    EXPECT_GT(bottom.r, top.r + 40);
    EXPECT_GT(bottom.b, bottom.g + 40);
    EXPECT_GT(top.b, top.r + 30);
}

// Before the first offer the sky is painted ahead, a share per frame, for the screen it will
// show on, and the rays' fan is worked out: the opening paints nothing more, and the sky is the
// one a painting at once gives.
class PaintedAhead : public ::testing::TestWithParam<std::pair<int, int>> {};

template <class T> T* First(UnlockPanel& panel) {
    return panel.Owner().GetComponentsInChildren<T>(true).at(0);
}

TEST_P(PaintedAhead, TheFirstOfferFindsItsSkyAndRaysPaintedAsAtOnce) {
    ShellTestEnv env({}, ScreenOf(GetParam().first, GetParam().second));
    env.Start();
    ASSERT_TRUE(env.StepUntil([&] { return env.Scene() == "ArrowDuel"; }));
    UnlockPanel* panel = nullptr;
    ASSERT_TRUE(env.StepUntil([&] {
        panel = UIManager::Instance()->unlockPanel.Peek();
        return panel && First<GlowBackdrop>(*panel)->Baked() && First<RayBurst>(*panel)->Paints();
    }));
    GlowBackdrop& sky = *First<GlowBackdrop>(*panel);
    RayBurst& rays = *First<RayBurst>(*panel);
    ASSERT_NE(sky.Baked(), nullptr);
    EXPECT_EQ(sky.Bakes(), 1);
    EXPECT_EQ(rays.Paints(), 1);
    const engine::Image skyAhead = sky.Baked()->Pixels();
    EXPECT_EQ(skyAhead.Width(), GetParam().first);
    EXPECT_EQ(skyAhead.Height(), GetParam().second);

    auto draw = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            env.engine->Step();
            env.render->DrawFrame();
        }
    };
    UIManager::OpenUnlock({"Lq", "Lo"});
    draw(40);
    ASSERT_TRUE(panel->HasCompletedOpening());
    EXPECT_EQ(sky.Bakes(), 1);
    EXPECT_EQ(rays.Paints(), 1);

    // Painted again at once (after a change and back), they come out the same.
    const float opacity = rays.opacity;
    rays.opacity = opacity / 2;
    draw(2);
    rays.opacity = opacity;
    draw(2);
    auto& glow = engine::ui::RectTransform::Of(sky.glow->Owner());
    const Vec2 at = glow.AnchoredPosition();
    glow.SetAnchoredPosition(at + Vec2{0, 40});
    draw(2);
    glow.SetAnchoredPosition(at);
    draw(2);
    EXPECT_EQ(rays.Paints(), 3);
    EXPECT_EQ(sky.Bakes(), 3);
    EXPECT_TRUE(sky.Baked()->Pixels().Pixels() == skyAhead.Pixels());
}

INSTANTIATE_TEST_SUITE_P(Screens, PaintedAhead,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1536, 2048},
                                           std::pair{1080, 2340}));

} // namespace
