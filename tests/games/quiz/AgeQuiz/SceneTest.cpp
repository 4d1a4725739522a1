// The age quiz played headless on the virtual clock: the keypad's digits, a miss and the meter,
// the win, and the first-visit hint.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "AgeFixture.h"
#include "engine/render/Glyphs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "games/quiz/AgeQuiz/AgeInput.h"

namespace AgeQuiz::testing {
namespace {

// Both digits start as empty text, not "0", because a typed zero is a real digit.
TEST(AgeScene, StartsWithOnePersonAndAnEmptyGuess) {
    AgeScene play;
    play.Load(0);
    GameManager& m = AgeScene::Manager();
    ASSERT_TRUE(m.currentCeleb);
    EXPECT_EQ(m.celebHolder->GetTransform().Children().size(), 1u);
    EXPECT_GE(m.CurrentAge(), 0);
    EXPECT_EQ(AgeScene::Tens(), "");
    EXPECT_EQ(AgeScene::Ones(), "");
    EXPECT_FALSE(AgeScene::IconShown());
    EXPECT_FALSE(AgeScene::PointerShown());
    EXPECT_TRUE(AgeScene::KeypadShown());
}

TEST(AgeScene, ALeadingZeroIsATensDigit) {
    AgeScene play;
    play.Load(0);
    // The person is drawn at random, so the age is fixed to know how the guess will be judged.
    AgeScene::SetAge(40);
    play.TapKey(0);
    EXPECT_EQ(AgeScene::Tens(), "0");
    EXPECT_EQ(AgeScene::Ones(), "");
    EXPECT_FALSE(play.FailShown());
    play.TapKey(7);
    EXPECT_EQ(AgeScene::Ones(), "7");
    // 7 is 33 years short: the pointer pins to the left end.
    EXPECT_TRUE(play.FailShown());
    // -33 * 40 would be -1320, far beyond the end of the meter.
    EXPECT_FLOAT_EQ(AgeScene::PointerX(), -400);
}

// The banner's strip at the bottom of the screen: the whole keypad stays above it and its 0 key
// takes a press.
TEST(AgeScene, TheKeypadStaysAboveTheBannersStrip) {
    AgeScene play;
    play.Load(0);
    // The reserved strip is set through a free function rather than on this scene, so it has to be
    // put back to 0 at the end. The checks in between use EXPECT, which lets the test run on to
    // that reset even when one fails.
    engine::ui::SetReservedBottom(108); // as the banner's band sets it when it shows
    play.Frames(2);
    for (int digit = 0; digit <= 9; ++digit) {
        // The lambda returns a reference and so cannot report a missing key as null; it throws
        // instead.
        auto& key = [&]() -> engine::SceneObject& {
            for (auto& b : AgeScene::Manager().buttons)
                if (b->GetComponent<AgeInput>()->number == digit) return *b;
            throw std::runtime_error("no key");
        }();
        const auto corners = engine::ui::RectTransform::Of(key).GetWorldCorners();
        const engine::Vec2 low = engine::ui::Canvas::Find(key)->WorldToScreen(corners[0]);
        EXPECT_GT(low.y, 108) << "key " << digit;
    }
    AgeScene::SetAge(40);
    play.TapKey(0);
    EXPECT_EQ(AgeScene::Tens(), "0");
    engine::ui::SetReservedBottom(0);
}

// Each case builds its own scene, because a miss hides the keypad for a while and leaves the
// pointer moved. With the age at 40, a guess of 43 gives 3 * 40 = 120, while 55 would give 600 and
// stops at 400.
TEST(AgeScene, AMissMovesTheMeterByFortyUnitsAYear) {
    struct Case {
        int guess;
        float x;
        bool higherIcon;
    } cases[] = {{37, -120, true}, {43, 120, false}, {25, -400, true}, {55, 400, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guess);
        AgeScene play;
        play.Load(0);
        AgeScene::SetAge(40);
        play.Guess(c.guess);
        GameManager& m = AgeScene::Manager();
        EXPECT_TRUE(AgeScene::PointerShown());
        EXPECT_TRUE(AgeScene::IconShown());
        EXPECT_FLOAT_EQ(AgeScene::PointerX(), c.x);
        // The icon is told apart by its texture: the higher one when the guess was too low, the
        // lower one when it was too high.
        EXPECT_EQ(m.coldHot->sprite.texture, (c.higherIcon ? m.higher : m.lower).texture);
        EXPECT_FLOAT_EQ(m.CurrentGuess(), 0) << "the guess is cleared after the meter moved";
    }
}

// Follows one scene through two misses and a win, so it also shows that nothing from an earlier
// guess leaks into the next one.
TEST(AgeScene, AfterAMissTheKeypadRestsASecondThenTakesAFreshGuess) {
    AgeScene play;
    play.Load(0);
    AgeScene::SetAge(40);
    play.Guess(38);
    EXPECT_TRUE(play.FailShown());
    EXPECT_FALSE(AgeScene::KeypadShown());
    // A press on a hidden key does nothing, and a third digit is never taken.
    const engine::Vec2 key = AgeScene::KeyScreen(4);
    // The key's position can still be worked out while it is hidden, so this presses the spot
    // where it would be.
    play.Tap(key);
    // Calling the manager directly goes around the hidden keys and shows that it turns down a
    // third digit itself. The labels still read 38 here: the guess value is cleared at once, but
    // its text stays until the rest ends.
    AgeScene::Manager().AddAge(5);
    EXPECT_EQ(AgeScene::Tens(), "3");
    EXPECT_EQ(AgeScene::Ones(), "8");

    // 0.8 s falls short of the one-second rest, and the further 0.3 s goes past it.
    play.Seconds(0.8);
    EXPECT_FALSE(AgeScene::KeypadShown());
    play.Seconds(0.3);
    EXPECT_TRUE(AgeScene::KeypadShown());
    EXPECT_FALSE(AgeScene::IconShown());
    EXPECT_EQ(AgeScene::Tens(), "");
    EXPECT_EQ(AgeScene::Ones(), "");
    EXPECT_FLOAT_EQ(AgeScene::PointerX(), -80) << "the pointer stays where the miss put it";
    EXPECT_EQ(play.StoredLevel(), 0);

    play.Guess(41);
    // One year too high is 1 * 40, measured from the centre and not from the earlier -80.
    EXPECT_FLOAT_EQ(AgeScene::PointerX(), 40);
    // Outlasts the rest; keys pressed sooner would be hidden and the guess lost.
    play.Seconds(1.2);
    play.Guess(40);
    EXPECT_TRUE(AgeScene::Manager().Won());
}

TEST(AgeScene, TheRightAgeWinsOnceAndCentresThePointer) {
    AgeScene play;
    play.Load(3);
    AgeScene::SetAge(40);
    // A miss first moves the pointer to 120, so finding it at the centre later proves that the win
    // put it there.
    play.Guess(43);
    play.Seconds(1.2);
    play.Guess(40);
    GameManager& m = AgeScene::Manager();
    EXPECT_TRUE(m.Won());
    EXPECT_EQ(play.LogCount("GameWin"), 1);
    EXPECT_TRUE(AgeScene::IconShown());
    EXPECT_EQ(m.coldHot->sprite.texture, m.perfect.texture);
    EXPECT_TRUE(AgeScene::PointerShown());
    // The centre is checked both in world space and on the meter, with small tolerances because
    // the position passes through transforms.
    EXPECT_NEAR(m.pointer->GetTransform().Position().x, 0, 1e-4);
    EXPECT_NEAR(AgeScene::PointerX(), 0, 1e-3) << "the meter's centre is world x 0";
    // ActiveSelf shows that each key was switched off itself, as the holder around them is still
    // active at this point and goes away only later.
    for (auto& b : m.buttons)
        EXPECT_FALSE(b->ActiveSelf());
    EXPECT_TRUE(m.holder->ActiveSelf());
    play.Seconds(0.8);
    EXPECT_FALSE(m.holder->ActiveSelf());
    EXPECT_EQ(play.Passes(), 1);
    // The scene was loaded at level 3, and the win stores the next one.
    EXPECT_EQ(play.StoredLevel(), 4);
}

TEST(AgeScene, TheHintShowsOnTheFirstVisitUntilAPressThenTheKeypad) {
    {
        // The inner block destroys the first scene before the second is created, so the manager
        // singleton belongs to one scene at a time.
        AgeScene play;
        play.Load(0, /*firstVisit=*/true, 3);
        GameManager& m = AgeScene::Manager();
        EXPECT_TRUE(m.tutorialHolder->ActiveSelf());
        EXPECT_FALSE(m.holder->ActiveSelf());
        // The press lands while the keypad holder is still inactive. It swaps the two panels and
        // must not also count as a key.
        play.Tap({360, 300});
        EXPECT_FALSE(m.tutorialHolder->ActiveSelf());
        EXPECT_TRUE(m.holder->ActiveSelf());
        EXPECT_EQ(AgeScene::Tens(), "") << "the press that closes the hint types nothing";
    }
    AgeScene later;
    later.Load(0, /*firstVisit=*/false, 3);
    EXPECT_FALSE(AgeScene::Manager().tutorialHolder->ActiveSelf());
    EXPECT_TRUE(AgeScene::Manager().holder->ActiveSelf());
}

// Checks the table of people against the limits of the screen: an age must fit two digits, a
// portrait must have a real glyph, and a name must fit its label.
TEST(AgePeople, FifteenOrMoreWithNamesAgesThatCanBeTypedAndPortraits) {
    AgeScene play;
    play.Load(0);
    const std::vector<Person>& people = People();
    EXPECT_GE(people.size(), 15u);
    std::set<std::string> names;
    engine::ui::Text* label =
        AgeScene::Manager().currentCeleb->GetComponentInChildren<engine::ui::Text>();
    ASSERT_TRUE(label);
    for (const Person& p : people) {
        SCOPED_TRACE(p.name);
        // insert reports false in second when the name is already in the set.
        EXPECT_TRUE(names.insert(p.name).second) << "repeated";
        EXPECT_GE(p.age, 0);
        EXPECT_LE(p.age, 99) << "two digits cannot type it";
        EXPECT_FALSE(engine::Glyphs::IsPlaceholder(engine::Glyphs::Emoji(p.emoji)));
        // One label from the scene is reused to measure every name, so the widths come from the
        // font settings the game uses.
        label->SetText(p.name);
        EXPECT_LE(label->PreferredSize().x, engine::ui::RectTransform::Of(label->Owner()).Size().x);
    }
}

// Collects names over repeated loads and stops once all have been seen. The cap of 150 loads ends
// the loop if someone is never drawn, and the count below then fails. The set merges equal names,
// so each person needs a distinct one.
TEST(AgePeople, EveryPersonComesUp) {
    std::set<std::string> seen;
    AgeScene play;
    // The same engine draws on at every load.
    for (int load = 0; load < 150 && seen.size() < People().size(); ++load) {
        play.Load(0);
        seen.insert(AgeScene::Manager().currentCeleb->Name());
    }
    EXPECT_EQ(seen.size(), People().size());
}

} // namespace
} // namespace AgeQuiz::testing
