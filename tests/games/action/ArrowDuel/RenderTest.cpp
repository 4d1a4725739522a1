// The duel drawn to the 720 x 1280 surface at the start, mid-shot and after the win: the
// archers, sky, ground and aim line show where they should. With ARROWDUEL_SHOTS set to a
// folder the frames are written there as PNG files too.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "DuelFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "games/action/ArrowDuel/AimLine.h"
#include "games/action/ArrowDuel/ArrowDuelBot.h"
#include "games/action/ArrowDuel/GameManager.h"
#include "games/action/ArrowDuel/PlayerController.h"

namespace ArrowDuel::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

struct Frame {
    engine::Image image;
    engine::Color32 At(Vec3 world, int dx = 0, int dy = 0) const {
        const Vec3 s = engine::Camera::Main()->WorldToScreenPoint(world);
        // Images have their origin at the top-left.
        return image.At(static_cast<int>(s.x) + dx,
                        image.Height() - 1 - static_cast<int>(s.y) + dy);
    }
    // The brightest pixel within 3 pixels of the point.
    int Brightest(Vec3 world) const {
        int best = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const engine::Color32 c = At(world, dx, dy);
                best = std::max(best, c.r + c.g + c.b);
            }
        return best;
    }
};

Frame Grab(Duel& duel, const std::string& name) {
    auto* render = duel.engine->GetSystem<engine::RenderSystem>();
    render->DrawFrame();
    std::optional<engine::Image> pixels = render->Backend().ReadPixels();
    EXPECT_TRUE(pixels.has_value());
    if (const char* dir = std::getenv("ARROWDUEL_SHOTS"); dir && pixels)
        pixels->SavePNG(std::string(dir) + "/" + name + ".png");
    return {pixels.value_or(engine::Image{})};
}

bool Bluish(engine::Color32 c) {
    return c.b > c.r + 60;
}
bool Reddish(engine::Color32 c) {
    return c.r > c.b + 60 && c.r > c.g + 60;
}

TEST(ArrowDuelRender, StartMidShotAndWinLookRight) {
    for (int level : {0, 11}) {
        Duel duel({.seed = 4, .draw = true});
        duel.Load(level, level == 0);
        duel.Frames(20);
        const std::string tag = "level" + std::to_string(level);
        Frame start = Grab(duel, tag + "_start");
        const Vec3 player = GameManager::Instance()->player->GetTransform().Position();
        const Vec3 enemy = GameManager::Instance()->enemy->GetTransform().Position();
        EXPECT_TRUE(Bluish(start.At(player + Vec3{0, 1.3f, 0})));
        EXPECT_TRUE(Reddish(start.At(enemy + Vec3{0, 1.3f, 0})));
        // Sky above, earth below the ground line.
        const engine::Color32 sky = start.image.At(360, 200);
        EXPECT_GT(sky.b, 200);
        const engine::Color32 earth = start.image.At(100, 1270);
        EXPECT_LT(earth.b, 120);

        // Mid-shot: the aim line shows over the sky while the player pulls.
        const Shot shot = duel.StrikingShot(level == 0 ? 16 : 23);
        Vec2 press, release;
        PullFor(shot, press, release);
        duel.Pull(press, release, 8);
        Frame pulling = Grab(duel, tag + "_aim");
        auto& line = *AimLine::Instance()->line;
        const Vec3 mid = (line.GetPosition(0) + line.GetPosition(1)) * 0.5f;
        EXPECT_GT(pulling.Brightest(mid), 3 * 235);
        duel.Release(release);
        duel.Frames(level == 0 ? 12 : 24);
        Grab(duel, tag + "_flight");

        ASSERT_TRUE(duel.RunUntil([] { return GameManager::Instance()->isGameWon; }, 4));
        duel.Seconds(0.4);
        Frame won = Grab(duel, tag + "_win");
        // The opponent has left the top of its tower.
        EXPECT_FALSE(Reddish(won.At(enemy + Vec3{0, 1.3f, 0})));
    }
}

} // namespace
} // namespace ArrowDuel::testing
