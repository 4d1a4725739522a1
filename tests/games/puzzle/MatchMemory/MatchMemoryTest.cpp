/*
 * Plays the memory scene through scripted taps and stepped time, then checks the deal, the flips,
 * the judging of pairs, the win, the hint and the bot. A test builds a MemoryScene and loads it
 * before it asks for cards, because the cards are looked up in the loaded scene. Two kinds of
 * state are compared: what the rules hold at once (isOpen and the manager's static counters) and
 * what the player sees later (PictureShown and the slot's width). Game time moves only when the
 * test steps it, so the waits between checks choose the phase of a flip.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "SceneFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "games/puzzle/MatchMemory/Deck.h"
#include "shell/GameManager.h"

using namespace MatchMemory;
using MatchMemory::testing::MemoryScene;
using MatchMemory::testing::WinCount;

namespace {

// A missing manager or hint object counts as hidden. The namespace is spelled out because the
// shell has a GameManager too, and the bare name would be ambiguous here.
bool TutorialVisible() {
    MatchMemory::GameManager* manager = MatchMemory::GameManager::Instance();
    return manager && manager->tutorial && manager->tutorial->ActiveInHierarchy();
}

} // namespace

TEST(MatchMemoryScene, DealsSixPairsOfTheLevelsKindFaceDown) {
    struct Case {
        int passCount;
        bool fruits;
    };
    // The cases sit on both sides of the change at 5 and fit kinds that alternate in blocks of
    // five: 12 / 5 = 2 gives the same kind as 0, and 17 / 5 = 3 the same as 5.
    for (Case c : {Case{0, false}, Case{4, false}, Case{5, true}, Case{9, true}, Case{12, false},
                   Case{17, true}}) {
        MemoryScene scene(static_cast<uint64_t>(c.passCount) + 3);
        scene.Load(c.passCount);
        auto cards = scene.Cards();
        ASSERT_EQ(cards.size(), 12u) << "pass count " << c.passCount;
        std::map<int32_t, int> counts;
        for (Face* f : cards) {
            ++counts[f->id];
            // The id tells the kind: fruit pictures have ids above 100.
            EXPECT_EQ(f->id > 100, c.fruits) << "pass count " << c.passCount;
            EXPECT_FALSE(f->isOpen);
            EXPECT_FALSE(f->PictureShown());
            EXPECT_TRUE(f->Image()->sprite.IsValid()) << "ChangeSprite put the picture in";
        }
        // With twelve cards, six different ids at two cards each leave no room for a single or a
        // triple.
        EXPECT_EQ(counts.size(), static_cast<size_t>(kPairCount));
        for (auto [id, n] : counts)
            EXPECT_EQ(n, 2) << "picture " << id;
    }
}

TEST(MatchMemoryScene, ATapFlipsTheCardOpenInTwoHalves) {
    MemoryScene scene;
    scene.Load();
    Face& card = *scene.Cards()[4];
    scene.Tap(card);
    EXPECT_TRUE(card.isOpen);
    EXPECT_EQ(MatchMemory::GameManager::openedImageCount(), 1);
    // The rules treat the card as open from the tap on, while the picture waits until the squeeze
    // is over.
    EXPECT_FALSE(card.PictureShown());
    scene.Seconds(0.1);
    EXPECT_LT(MemoryScene::SlotWidth(card), 0.75f);
    EXPECT_FALSE(card.PictureShown());
    scene.Seconds(0.15); // the squeeze has ended: the picture shows, the card widens again
    EXPECT_TRUE(card.PictureShown());
    EXPECT_LT(MemoryScene::SlotWidth(card), 0.9f);
    // About 0.5 s after the tap both halves are over, so the width must be back at exactly 1.
    scene.Seconds(0.25);
    EXPECT_FLOAT_EQ(MemoryScene::SlotWidth(card), 1);
    EXPECT_TRUE(card.PictureShown());
}

TEST(MatchMemoryScene, TappingTheSameCardTwiceIsNotAPair) {
    MemoryScene scene;
    scene.Load();
    Face& card = *scene.Cards()[0];
    scene.Tap(card);
    // If this tap counted, the card would be compared with itself, and equal ids would score a
    // match.
    scene.Tap(card);
    EXPECT_EQ(MatchMemory::GameManager::openedImageCount(), 1);
    EXPECT_EQ(MatchMemory::GameManager::openedList().size(), 1u);
    EXPECT_EQ(MatchMemory::GameManager::matchCount(), 0);
}

TEST(MatchMemoryScene, AMismatchIsJudgedAtOnceAndTurnsBackAfterThePause) {
    MemoryScene scene;
    scene.Load();
    auto [a, b] = scene.Mismatch();
    scene.Tap(*a);
    // Lets the first card finish opening, so that only the turn-back moves it later.
    scene.Seconds(0.5);
    scene.Tap(*b);
    // Judged at the second tap: counters cleared, both cards closed for the rules already.
    EXPECT_EQ(MatchMemory::GameManager::openedImageCount(), 0);
    EXPECT_TRUE(MatchMemory::GameManager::openedList().empty());
    EXPECT_FALSE(a->isOpen);
    EXPECT_FALSE(b->isOpen);
    // 0.5 s is still inside the 0.6 s pause, so the pictures stay although isOpen is already
    // false.
    scene.Seconds(0.5);
    EXPECT_TRUE(a->PictureShown()) << "still showing during the pause";
    EXPECT_TRUE(b->PictureShown());
    scene.Seconds(0.4); // pause 0.6 s + squeeze 0.2 s have passed
    EXPECT_FALSE(a->PictureShown());
    EXPECT_FALSE(b->PictureShown());
    // Now 1.2 s after the second tap: the cards have widened again and rest face down.
    scene.Seconds(0.3);
    EXPECT_FLOAT_EQ(MemoryScene::SlotWidth(*a), 1);
    EXPECT_EQ(MatchMemory::GameManager::matchCount(), 0);
}

TEST(MatchMemoryScene, AThirdCardCanBeTurnedWhileThePairTurnsBack) {
    MemoryScene scene;
    scene.Load();
    auto [a, b] = scene.Mismatch();
    scene.Tap(*a);
    scene.Tap(*b);
    Face* third = nullptr;
    for (Face* f : scene.Cards())
        if (f != a && f != b) third = f;
    // No time is stepped after the mismatch. The counters were cleared at the second tap, so this
    // card counts as the first of a new pair.
    scene.Tap(*third);
    EXPECT_TRUE(third->isOpen);
    EXPECT_EQ(MatchMemory::GameManager::openedImageCount(), 1);
}

TEST(MatchMemoryScene, AMatchStaysOpen) {
    MemoryScene scene;
    scene.Load();
    auto pair = scene.CardsWithId(scene.Cards()[0]->id);
    scene.Tap(*pair[0]);
    scene.Tap(*pair[1]);
    EXPECT_EQ(MatchMemory::GameManager::matchCount(), 1);
    EXPECT_EQ(MatchMemory::GameManager::openedImageCount(), 0);
    // Longer than the pause and turn-back of a mismatch, so a close scheduled for a matched pair
    // would show up here.
    scene.Seconds(2);
    EXPECT_TRUE(pair[0]->isOpen && pair[1]->isOpen);
    EXPECT_TRUE(pair[0]->PictureShown() && pair[1]->PictureShown());
}

// A card tapped again before it has turned back is open for the rules; it must not end up
// hidden by the turn-back that was still pending.
TEST(MatchMemoryScene, ACardTappedAgainWhileTurningBackEndsFaceUp) {
    // Measured from the second tap, the pause ends at 0.6 s and the squeeze at 0.8 s, so each
    // value lands in a different phase.
    for (double retapAfter : {0.3, 0.7, 0.9}) { // in the pause, the squeeze, the widening
        MemoryScene scene;
        scene.Load();
        auto [a, b] = scene.Mismatch();
        scene.Tap(*a);
        scene.Seconds(0.5);
        scene.Tap(*b);
        scene.Seconds(retapAfter);
        scene.Tap(*a);
        EXPECT_TRUE(a->isOpen);
        scene.Seconds(2);
        EXPECT_TRUE(a->isOpen) << "retap after " << retapAfter;
        EXPECT_TRUE(a->PictureShown()) << "retap after " << retapAfter;
        EXPECT_FLOAT_EQ(MemoryScene::SlotWidth(*a), 1);
        // Tapping one card again rescues that card only; its partner still turns back.
        EXPECT_FALSE(b->PictureShown());
    }
}

TEST(MatchMemoryScene, TheSixthMatchPassesTheLevelOnceAndClearsTheCounters) {
    MemoryScene scene;
    scene.Load();
    // The pass count checked below is kept by the shell, so its manager has to exist.
    ASSERT_NE(::GameManager::Instance(), nullptr);
    const std::string levelKey = std::string(kSceneName) + "_level";
    // The set holds each picture once, so every pass of the loop below completes one new pair.
    std::set<int32_t> ids;
    for (Face* f : scene.Cards())
        ids.insert(f->id);
    int pairs = 0;
    for (int32_t id : ids) {
        auto pair = scene.CardsWithId(id);
        scene.Tap(*pair[0]);
        scene.Tap(*pair[1]);
        ++pairs;
        EXPECT_EQ(WinCount(scene.log), pairs == kPairCount ? 1 : 0) << "after pair " << pairs;
        // The shell counts the pass at once.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(levelKey), pairs == kPairCount ? 1 : 0);
    }
    EXPECT_EQ(MatchMemory::GameManager::matchCount(), 0);
    EXPECT_EQ(MatchMemory::GameManager::openedImageCount(), 0);
    EXPECT_TRUE(MatchMemory::GameManager::openedList().empty());
    // Taps after the win change nothing.
    scene.Tap(*scene.Cards()[0]);
    // Leaves time for a late second win to appear before the counts are checked again.
    scene.Seconds(1);
    EXPECT_EQ(WinCount(scene.log), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(levelKey), 1);
    EXPECT_EQ(MatchMemory::GameManager::openedImageCount(), 0);
}

TEST(MatchMemoryScene, ReturningAfterLeavingWithACardOpenStartsAtZero) {
    MemoryScene scene;
    scene.Load();
    scene.Tap(*scene.Cards()[0]);
    ASSERT_EQ(MatchMemory::GameManager::openedImageCount(), 1);
    // The counters are static and are not tied to one scene object, so a new play has to reset
    // them itself.
    scene.Reload();
    EXPECT_EQ(MatchMemory::GameManager::openedImageCount(), 0);
    EXPECT_TRUE(MatchMemory::GameManager::openedList().empty());
    EXPECT_EQ(MatchMemory::GameManager::matchCount(), 0);
    // The first tap of the new play is a first card, not the second of a stale pair.
    auto [a, b] = scene.Mismatch();
    // With a stale count of one, this tap would be judged as a second card and leave the count at
    // 0.
    scene.Tap(*a);
    EXPECT_EQ(MatchMemory::GameManager::openedImageCount(), 1);
    EXPECT_TRUE(a->isOpen);
}

TEST(MatchMemoryScene, TheHintShowsOnTheFirstVisitOnlyUntilTheFirstTap) {
    MemoryScene scene;
    scene.Load();
    EXPECT_TRUE(TutorialVisible());
    scene.Seconds(1);
    EXPECT_TRUE(TutorialVisible()) << "stays until a tap";
    scene.Tap(*scene.Cards()[2]);
    EXPECT_FALSE(TutorialVisible());
    scene.Reload();
    EXPECT_FALSE(TutorialVisible()) << "second visit";
}

// The hint goes when a card is tapped, whether or not the card turns.
TEST(MatchMemoryScene, AnIgnoredTapStillHidesTheHint) {
    MemoryScene scene;
    scene.Load();
    Face& card = *scene.Cards()[0];
    card.isOpen = true; // as if already face up: the tap is ignored
    scene.Tap(card);
    EXPECT_FALSE(TutorialVisible());
    EXPECT_EQ(MatchMemory::GameManager::openedImageCount(), 0);
}

TEST(MatchMemoryScene, ATapBesideTheCardsDoesNothing) {
    MemoryScene scene;
    scene.Load();
    // Screen y grows upward, so a large y lies near the top edge.
    scene.input->Tap(0, {360, 1240}); // the top margin
    scene.Frames(2);
    scene.input->Tap(0, {249, 640}); // the gap between two columns
    scene.Frames(2);
    EXPECT_EQ(MatchMemory::GameManager::openedImageCount(), 0);
    EXPECT_TRUE(TutorialVisible());
}

TEST(MatchMemoryBotTest, WinsEveryLevelThroughTaps) {
    for (int level = 0; level <= 12; ++level) {
        for (uint64_t seed : {1u, 29u, 977u}) {
            MemoryScene scene(seed);
            scene.Load(level);
            auto& bot = engine::SceneObject::Create("Bot").AddComponent<MatchMemoryBot>();
            // Ends at the win or after 1800 frames, so a bot that gets stuck fails the checks
            // below instead of looping forever.
            for (int i = 0; i < 60 * 30 && WinCount(scene.log) == 0; ++i)
                scene.Frames(1);
            EXPECT_EQ(WinCount(scene.log), 1) << "level " << level << " seed " << seed;
            // Twelve taps for twelve cards means that the bot turned each card once and made no
            // mismatch.
            EXPECT_EQ(bot.Taps(), 12) << "level " << level << " seed " << seed;
            // The win comes with the last tap, before that card's flip has shown its picture.
            scene.Seconds(1);
            for (Face* f : scene.Cards())
                EXPECT_TRUE(f->isOpen && f->PictureShown());
        }
    }
}

TEST(MatchMemoryBotTest, TheSceneBringsItsBotOnlyWhenBotsAreOn) {
    for (bool bots : {false, true}) {
        MemoryScene scene({.bots = bots});
        scene.Load();
        EXPECT_EQ(scene.engine->GetWorld().FindComponent<MatchMemoryBot>() != nullptr, bots);
        // Long enough for a bot to finish the level; without one nobody taps, so no win may be
        // logged.
        scene.Seconds(10);
        EXPECT_EQ(WinCount(scene.log), bots ? 1 : 0);
    }
}
