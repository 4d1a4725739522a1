// Every game and shell screen on the three phone shapes, 9:16, 4:3 and 9:19.5: what the player
// needs (cards, pads, lander, archers, counters, buttons, titles) lies whole on the screen and
// clear of the shell's menu bar, and the first-visit hints cover none of it. The checks read
// where things are drawn (cameras and canvases), so no pixels are needed; set
// SHAPES_SHOT_DIR to keep a frame of each case to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/Program.h"
#include "engine/core/Scenes.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "games/action/ArrowDuel/Figures.h"
#include "games/action/ArrowDuel/GameManager.h"
#include "games/action/ArrowDuel/Stage.h"
#include "games/action/Mars/GameManager.h"
#include "games/action/Mars/LaunchHint.h"
#include "games/action/Mars/PlayerController.h"
#include "games/action/SliceHalf/GameManager.h"
#include "games/action/SliceHalf/SliceHalfScene.h"
#include "games/action/SliceHalf/Slicer.h"
#include "games/common/ScreenFit.h"
#include "games/puzzle/MatchMemory/GameManager.h"
#include "games/puzzle/MatchMemory/PuzzleGenerator.h"
#include "shell/ShellTestEnv.h"
#include "shell/UIManager.h"
#include "shell/UnlockPanel.h"

namespace {

using engine::Rect;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Width and height are the screen size in pixels that SetUp passes to the engine. The name ends up
// in the test's name and in the screenshot file names.
struct Shape {
    int width, height;
    const char* name;
};
// GoogleTest accepts only letters, digits and underscores in a parameter's name, and no two may be
// the same, so 9:19.5 is written 9x19_5.
constexpr Shape kShapes[] = {{720, 1280, "9x16"}, {1536, 2048, "4x3"}, {1080, 2340, "9x19_5"}};
// GoogleTest finds this by argument lookup and uses it when it prints the parameter; without it a
// failure would show the struct as raw bytes.
void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.width << " x " << shape.height;
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
           " x " + std::to_string(r.height) + ")";
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: x spans 0 to
// 10 and 10 to 20 give 10 < 10, which is false.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// The screen rectangle (pixels, origin bottom-left) of a UI element.
Rect UiRect(const SceneObject& element) {
    const engine::ui::Canvas* canvas = engine::ui::Canvas::Find(element);
    const auto* rt = element.GetComponent<engine::ui::RectTransform>();
    // An element outside a canvas, or without a RectTransform, gives an empty rectangle, which
    // ExpectOnScreen then reports through its width check.
    if (!canvas || !rt) return {};
    const auto corners = rt->GetWorldCorners();
    // Corners 0 and 2 lie on a diagonal, which is enough for an element that is not rotated. The
    // minimum and the absolute difference keep the size positive even if the element is mirrored.
    const Vec2 a = canvas->WorldToScreen(corners[0]), b = canvas->WorldToScreen(corners[2]);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// A root object of the scene by name (the shell's persistent objects have names of their own).
SceneObject* Root(const std::string& name) {
    // Only top-level objects are searched, so an object inside another must be reached with Find
    // on its root. A root already marked destroyed is passed over, as it may still be listed.
    for (SceneObject* root : engine::Engine::Current().GetWorld().Roots())
        if (root->Name() == name && !root->IsDestroyed()) return root;
    return nullptr;
}

// The screen rectangle of a world rectangle, through the main camera.
Rect WorldRect(Vec2 min, Vec2 max) {
    // The main camera belongs to the scene now loaded, so this is called after Play. The result is
    // in the same pixel space as UiRect, which lets world objects and UI elements be compared
    // directly.
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return {};
    const Vec3 a = cam->WorldToScreenPoint({min.x, min.y, 0});
    const Vec3 b = cam->WorldToScreenPoint({max.x, max.y, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// SetUp starts the whole shell at one screen size, waits for the menu and measures the menu bar. A
// test then loads a game with Play, turns what it finds into pixel rectangles with UiRect or
// WorldRect, and hands them to ExpectOnScreen or ExpectInPlay. A new fixture is built per test and
// shape, so no state passes between them.
class ScreenShapes : public ::testing::TestWithParam<Shape> {
  protected:
    std::unique_ptr<ShellTestEnv> env;
    float barBottom = 0; // screen y of the menu bar's lower edge

    void SetUp() override {
        const Shape shape = GetParam();
        engine::StandardEngineOptions eo;
        // The size is set both for the engine and for its renderer; the two must agree, or layout
        // and drawing would work from different screens.
        eo.screenWidth = shape.width;
        eo.screenHeight = shape.height;
        eo.render.screenWidth = shape.width;
        eo.render.screenHeight = shape.height;
        env = std::make_unique<ShellTestEnv>(shell::ShellOptions{}, eo);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can rely on a
        // started shell and an opened menu.
        ASSERT_TRUE(env->error.empty()) << env->error;
        app::RegisterAllGames();
        env->Start();
        // The manager and its panel may not exist in the first frames, so the condition treats a
        // null as not yet. The bar is measured only once the opening is over.
        ASSERT_TRUE(env->StepUntil([] {
            MenuPanel* menu =
                UIManager::Instance() ? UIManager::Instance()->menuPanel.Get() : nullptr;
            return menu && menu->HasCompletedOpening();
        }));
        // Screen y grows upwards, so the search starts at the top edge and the lowest bottom edge
        // among the three parts wins.
        barBottom = static_cast<float>(shape.height);
        for (const SceneObject* part : BarParts())
            barBottom = std::min(barBottom, UiRect(*part).y);
    }

    Vec2 Screen() const { return {float(GetParam().width), float(GetParam().height)}; }

    static std::vector<SceneObject*> BarParts() {
        SceneObject& root = UIManager::Instance()->Owner();
        std::vector<SceneObject*> parts;
        for (const char* name : {"LevelCard", "SettingsButton", "SkipButton"})
            if (SceneObject* part = root.Find(name)) parts.push_back(part);
        // A part that is not found is left out of the list, and this count reports it. The check
        // is non-fatal because ASSERT macros cannot be used in a function that returns a value.
        EXPECT_EQ(parts.size(), 3u);
        return parts;
    }

    // Loads a game at a level, its hint shown or not, and runs its first frames.
    void Play(const std::string& scene, int level, bool firstVisit = false) {
        // Both preferences are written before the load, so the scene finds them when it is built.
        // Levels count from 0, and a tutorial value of 0 means the hint has not been seen yet.
        engine::PlayerPrefs::SetInt(scene + "_level", level);
        engine::PlayerPrefs::SetInt(scene + "_tutorial", firstVisit ? 0 : 1);
        env->engine->GetScenes().LoadNow(scene);
        env->engine->RunFrames(3);
    }

    void ExpectOnScreen(const Rect& r, const std::string& what) const {
        // One pixel of slack absorbs rounding in the conversions to screen space.
        const float slack = 1;
        EXPECT_GE(r.x, -slack) << what << " " << Describe(r);
        EXPECT_GE(r.y, -slack) << what << " " << Describe(r);
        EXPECT_LE(r.x + r.width, Screen().x + slack) << what << " " << Describe(r);
        EXPECT_LE(r.y + r.height, Screen().y + slack) << what << " " << Describe(r);
        // An empty rectangle at the origin would satisfy the four bounds above, so a missing
        // element is caught here.
        EXPECT_GT(r.width, 0) << what;
    }
    // On the screen and wholly under the menu bar.
    void ExpectInPlay(const Rect& r, const std::string& what) const {
        ExpectOnScreen(r, what);
        // This relies on barBottom from SetUp and is the stricter of the two upper bounds whenever
        // the bar lies on the screen.
        EXPECT_LE(r.y + r.height, barBottom + 1) << what << " under the menu bar " << Describe(r);
    }
    // Screen pixels per reference unit.
    float Scale() const { return std::min(Screen().x / 720.f, Screen().y / 1280.f); }

    void Shot(const std::string& name) {
        const char* dir = std::getenv("SHAPES_SHOT_DIR");
        if (!dir) return;
        auto* render = engine::RenderSystem::Current();
        // A frame is drawn first so that the saved picture shows the state just checked. A call
        // with "fail" on the 4:3 shape writes fail_4x3.png.
        render->DrawFrame();
        render->SaveFrame(std::string(dir) + "/" + name + "_" + GetParam().name + ".png");
    }
};

TEST_P(ScreenShapes, TheMenuBarSitsAtTheTopWithinItsReservedHeight) {
    for (SceneObject* part : BarParts())
        ExpectOnScreen(UiRect(*part), part->Name());
    // The games keep this much of the top clear for it.
    EXPECT_GE(barBottom, Screen().y - ScreenFit::kMenuBarHeight * Scale() - 1);
    // The scale is the smaller of the two ratios to 720 x 1280: 1 at 9:16, min(2.13, 1.6) = 1.6 at
    // 4:3 and min(1.5, 1.83) = 1.5 at 9:19.5. The share is therefore the bar height over 1280 on
    // the first two shapes and over 2340 / 1.5 = 1560 on the tallest.
    EXPECT_NEAR(ScreenFit::MenuBarShare(), ScreenFit::kMenuBarHeight * Scale() / Screen().y, 1e-4f);
}

TEST_P(ScreenShapes, TheLevelCardShowsNoSeams) {
    // Over the memory game's background, which is the same along a row, a row through the
    // translucent card's middle band (between its strip and its title, across the join of its
    // left edge piece and its middle) is one colour: no darker line where the pieces meet.
    Play("MatchMemory", 0);
    auto* render = engine::RenderSystem::Current();
    render->DrawFrame();
    const auto frame = render->Backend().ReadPixels();
    ASSERT_TRUE(frame);
    const Rect card = UiRect(*UIManager::Instance()->Owner().Find("LevelCard"));
    const float s = Scale();
    // Image rows count down from the top while the card's y counts up from the bottom, hence the
    // flip: on a 1280-pixel screen, y 1200 is row 1280 - 1 - 1200 = 79. The offsets are in
    // reference units, so 56 becomes 89 or 90 pixels up at 4:3.
    const int row = frame->Height() - 1 - static_cast<int>(card.y + 56 * s);
    const int from = static_cast<int>(card.x + 6 * s), to = static_cast<int>(card.x + 66 * s);
    const engine::Color32 first = frame->At(from, row);
    for (int x = from; x < to; ++x) {
        // Each pixel is compared with the first one, not with its neighbour, so a slow drift in
        // colour fails as well as a sharp line. The three channel differences are added and may
        // total 3.
        const engine::Color32 c = frame->At(x, row);
        EXPECT_LE(std::abs(c.r - first.r) + std::abs(c.g - first.g) + std::abs(c.b - first.b), 3)
            << "at x " << x;
    }
    Shot("level_card");
}

TEST_P(ScreenShapes, FailSettingsAndUnlockScreensFit) {
    UIManager& ui = *UIManager::Instance();
    GameManager::FailCallback(1);
    env->engine->RunFrames(20);
    ASSERT_TRUE(ui.fail->ActiveSelf());
    ExpectOnScreen(UiRect(*ui.fail->Find("Card")), "fail card");
    Shot("fail");
    env->engine->RunFor(1.2);

    ui.settingsPanel->Open();
    ASSERT_TRUE(env->StepUntil([&] { return ui.settingsPanel->HasCompletedOpening(); }));
    SceneObject& card = *ui.settingsPanel->Owner().Find("Card");
    ExpectOnScreen(UiRect(card), "settings card");
    // This walks the card's direct children only; anything nested deeper is not measured by
    // itself.
    for (size_t i = 0; i < card.GetTransform().ChildCount(); ++i) {
        const SceneObject& child = card.GetTransform().Child(i).Owner();
        ExpectOnScreen(UiRect(child), "settings " + child.Name());
    }
    Shot("settings");
    ui.settingsPanel->Close();
    // The settings panel must be fully closed before the unlock screen opens, so that the two do
    // not overlap in time.
    ASSERT_TRUE(env->StepUntil([&] { return !ui.settingsPanel->IsOpen(); }));

    UIManager::OpenUnlock({"Lq", "Lo"});
    UnlockPanel& unlock = *ui.unlockPanel;
    ASSERT_TRUE(env->StepUntil([&] { return unlock.HasCompletedOpening(); }));
    ExpectOnScreen(UiRect(unlock.gamesUnlockedText->Owner()), "unlock title");
    ExpectOnScreen(UiRect(unlock.optionButton0->Owner()), "first offer");
    ExpectOnScreen(UiRect(unlock.optionButton1->Owner()), "second offer");
    ExpectOnScreen(UiRect(*unlock.chooseTextObject), "choose prompt");
    Shot("unlock");
}

TEST_P(ScreenShapes, MemoryCardsAndTitleShowAndTheHintCoversNoCard) {
    // Both levels are loaded with and without the hint, so the cards are measured in either state.
    for (int level : {0, 5}) {
        for (bool firstVisit : {false, true}) {
            Play("MatchMemory", level, firstVisit);
            std::vector<Rect> cards;
            for (const auto& slot : MatchMemory::PuzzleGenerator::Instance()->slots) {
                const Vec3 at = slot->GetTransform().Position();
                cards.push_back(
                    WorldRect(at.xy() - Vec2{0.98f, 1.15f}, at.xy() + Vec2{0.98f, 1.15f}));
                ExpectInPlay(cards.back(), "card");
            }
            SceneObject* tutorial = MatchMemory::GameManager::Instance()->tutorial.Get();
            ASSERT_TRUE(tutorial);
            // This ties the hint's visibility to the stored preference, and makes sure the bubble
            // measured below is really being shown.
            EXPECT_EQ(tutorial->ActiveSelf(), firstVisit);
            if (!firstVisit) {
                SceneObject* title = Root("Title");
                ASSERT_TRUE(title);
                const Vec3 at = title->GetTransform().Position();
                ExpectInPlay(WorldRect(at.xy() - Vec2{1.9f, 0.35f}, at.xy() + Vec2{1.9f, 0.35f}),
                             "title");
                // The title is checked only when there is no hint, and the bubble only when there
                // is one.
                continue;
            }
            // The bubble (its picture is 600 x 74 pixels at 100 per unit).
            const Vec3 at = tutorial->Find("Bubble")->GetTransform().Position();
            // 600 x 74 pixels are 6 x 0.74 units, so half of that, 3 and 0.37, goes to either side
            // of the centre.
            const Rect bubble = WorldRect(at.xy() - Vec2{3, 0.37f}, at.xy() + Vec2{3, 0.37f});
            ExpectInPlay(bubble, "hint bubble");
            for (const Rect& card : cards)
                EXPECT_FALSE(Overlaps(bubble, card)) << "bubble over a card " << Describe(card);
            Shot("memory_hint");
        }
    }
}

TEST_P(ScreenShapes, HopperPadsLanderAndHintStayInPlayAtEveryLevel) {
    for (int level = 0; level <= 20; ++level) {
        Play("Mars", level, /*firstVisit=*/true);
        Mars::GameManager& gm = *Mars::GameManager::Instance();
        const std::string at = " at level " + std::to_string(level);
        // The lander's rectangle is not centred on its position: it reaches 0.64 units down but
        // only 0.5 up.
        const Vec3 lander = gm.player->GetTransform().Position();
        const Rect landerRect =
            WorldRect(lander.xy() - Vec2{0.6f, 0.64f}, lander.xy() + Vec2{0.6f, 0.5f});
        ExpectInPlay(landerRect, "lander" + at);
        for (Mars::Platform* pad : {gm.start.Get(), gm.end.Get()}) {
            const Vec3 p = pad->GetTransform().Position();
            const Rect deck = WorldRect(p.xy() - Vec2{0.8f, 0.15f}, p.xy() + Vec2{0.8f, 0.15f});
            ExpectInPlay(deck, "pad" + at);
            // Not on the bottom edge: the floor's spikes show under the lowest pad.
            EXPECT_GE(deck.y, 60 * Scale()) << "pad on the bottom edge" << at;
        }
        // The marker is centred 1.95 units above the target pad and reaches 0.25 further, so the
        // space up to 2.2 units over that pad must be clear of the menu bar.
        const Vec3 marker = gm.end->GetTransform().Position() + Vec3{0, 1.95f, 0};
        ExpectInPlay(WorldRect(marker.xy() - Vec2{0.25f, 0.25f}, marker.xy() + Vec2{0.25f, 0.25f}),
                     "landing marker" + at);

        auto* hint = gm.tutorial->GetComponent<Mars::LaunchHint>();
        ASSERT_TRUE(gm.tutorial->ActiveSelf());
        const Mars::HintLayout layout = hint->Layout();
        const std::vector<Rect> kept = hint->KeptClear();
        // The exact count matters: with an empty list the overlap loop below would pass without
        // comparing anything.
        ASSERT_EQ(kept.size(), 5u); // lander, two pads, floor and ceiling
        std::vector<Rect> parts{layout.card};
        for (const auto& zone : layout.zones) {
            // A missing zone is reported without stopping the test, so the card and the remaining
            // zones are still checked.
            EXPECT_TRUE(zone.has_value()) << "a zone left out" << at;
            if (zone) parts.push_back(*zone);
        }
        for (const Rect& part : parts) {
            ExpectInPlay(part, "hint part" + at);
            for (const Rect& k : kept)
                EXPECT_FALSE(Overlaps(part, k)) << "hint over " << Describe(k) << at;
        }
        // Of levels 0 to 20 this keeps pictures of 3 and 13.
        if (level % 10 == 3) Shot("mars_hint_" + std::to_string(level));
    }
}

TEST_P(ScreenShapes, ArchersCounterAndHintStayInPlayAtEveryLevel) {
    for (int level = 0; level <= 20; ++level) {
        Play("ArrowDuel", level, /*firstVisit=*/true);
        ArrowDuel::GameManager& gm = *ArrowDuel::GameManager::Instance();
        const std::string at = " at level " + std::to_string(level);
        auto* stage = engine::Engine::Current().GetWorld().FindComponent<ArrowDuel::Stage>();
        ASSERT_TRUE(stage);
        // The figures grow and shrink with the stage, so their rectangles must use the scale of
        // the level now loaded.
        const float k = stage->Current().figureScale;
        std::vector<Rect> archers;
        for (SceneObject* archer : {gm.player.Get(), gm.enemy.Get()}) {
            const Vec2 feet = archer->GetTransform().Position().xy();
            // An archer's position is at the feet, so the rectangle starts there and rises 3 units
            // times the scale, with 0.9 times the scale to either side.
            const Rect r = WorldRect(feet - Vec2{0.9f * k, 0}, feet + Vec2{0.9f * k, 3 * k});
            archers.push_back(r);
            ExpectInPlay(r, archer->Name() + at);
            // A sensible size: at least 130 reference units tall (174 on level ground at 9:16).
            EXPECT_GE(r.height / Scale(), 130) << archer->Name() << at;
        }
        env->engine->RunFrames(1); // the badge follows the counter after its first placing
        SceneObject& badge = *gm.canvasRect->Owner().Find("CounterBadge");
        ExpectInPlay(UiRect(badge), "arrow counter" + at);
        ExpectInPlay(UiRect(gm.arrowCount->Owner()), "arrow count" + at);

        // The hint has to be active here, or the overlap checks below would measure a card the
        // player does not see.
        ASSERT_TRUE(gm.tutorial->ActiveSelf());
        const Rect card = UiRect(*gm.tutorial->Find("Card"));
        ExpectInPlay(card, "hint card" + at);
        for (const Rect& archer : archers)
            EXPECT_FALSE(Overlaps(card, archer)) << "hint over an archer" << at;
        EXPECT_FALSE(Overlaps(card, UiRect(badge))) << "hint over the counter" << at;
        if (level % 10 == 2) Shot("duel_" + std::to_string(level));
    }
}

TEST_P(ScreenShapes, SlicerShapeTitleHintAndFailedSharesShow) {
    for (int level = 0; level < 10; ++level) {
        Play(SliceHalf::kSceneName, level, /*firstVisit=*/level == 0);
        const std::string at = " at level " + std::to_string(level);
        // The bounds start inside out, so the first outline point sets both corners. Points (-1,
        // 2) and (3, 0) would give lo (-1, 0) and hi (3, 2).
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        // The comma joins the two assignments into one loop body, so both corners are updated for
        // each point.
        for (Vec2 p : SliceHalf::ShapeTemplates()[level].outline)
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)},
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        ExpectInPlay(WorldRect(lo, hi), "shape" + at);
        SceneObject* decor = Root("Decor");
        ASSERT_TRUE(decor);
        SceneObject* title = decor->Find("Title");
        ASSERT_TRUE(title);
        const Vec3 t = title->GetTransform().Position();
        ExpectInPlay(WorldRect(t.xy() - Vec2{2.4f, 0.4f}, t.xy() + Vec2{2.4f, 0.4f}), "title" + at);
        // Only level 0 was loaded as a first visit, so only there is a bubble expected.
        if (level == 0) {
            SceneObject* bubble = SliceHalf::GameManager::Instance()->tutorial->Find("Bubble");
            const Vec3 b = bubble->GetTransform().Position();
            ExpectInPlay(WorldRect(b.xy() - Vec2{3.3f, 0.58f}, b.xy() + Vec2{3.3f, 0.58f}),
                         "hint bubble");
        }
    }
    // An uneven cut: the shares show over the fail overlay, beside its card.
    SliceHalf::GameManager& gm = *SliceHalf::GameManager::Instance();
    // The manager is fetched after the loop because each Play loads the scene again. The cut is
    // made on level 9, the last one loaded.
    gm.checkGameEnd(38.2f, 61.8f);
    env->engine->RunFrames(20);
    UIManager& ui = *UIManager::Instance();
    ASSERT_TRUE(ui.fail->ActiveSelf());
    ASSERT_TRUE(gm.failReadout->ActiveSelf());
    // The shares are shown as whole percents: 38.2 becomes 38 and 61.8 becomes 62, which still add
    // up to 100.
    EXPECT_EQ(gm.failShares->GetText(), "38%  \u00b7  62%");
    // The text's parent is measured if it has one, so that the whole readout counts and not just
    // its letters.
    const Rect readout = UiRect(gm.failShares->Owner().Parent() ? *gm.failShares->Owner().Parent()
                                                                : gm.failShares->Owner());
    ExpectInPlay(readout, "shares readout");
    EXPECT_FALSE(Overlaps(readout, UiRect(*ui.fail->Find("Card"))));
    // The readout has a canvas of its own, and the higher sorting order puts it in front of the
    // shell's canvas. Equal orders would not settle which is on top, so the comparison is strict.
    EXPECT_GT(gm.failReadout->GetComponent<engine::ui::Canvas>()->sortingOrder,
              ui.canvas->sortingOrder);
    Shot("slice_fail");
}

TEST_P(ScreenShapes, RollerGridLoads) {
    // Its own framing fits the board to the screen; here only that it plays on this shape.
    Play("RollerPaint", 0);
    // The scene's name shows that the load took effect and that the game is still running after
    // its first frames.
    EXPECT_EQ(env->Scene(), "RollerPaint");
    EXPECT_TRUE(engine::Camera::Main());
}

// Each test above runs once per shape, under names such as
// PhoneShapes/ScreenShapes.RollerGridLoads/4x3. A shape added to the table joins all of them
// without further changes.
INSTANTIATE_TEST_SUITE_P(PhoneShapes, ScreenShapes, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
