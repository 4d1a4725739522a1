/*
 * Each test builds its own scene for the quiz named by the type parameter, loads a level, drags
 * cards with simulated presses and reads the outcome from the live controller, its slots and its
 * cards. The traits decide what differs between quizzes: whether a number shows and which data
 * texts are refused. The static readers go through the controller's current instance, so a scene
 * must be loaded before they are called. The replacement data file's name is static for each
 * traits type, so the tests that change it put the shipped name back at the end.
 */
#pragma once
// A sorting quiz played headless on the virtual clock: the deal, the drops and their colours,
// the win, the hint, and a data file the quiz must refuse. A quiz's test folder adds it with
//   INSTANTIATE_TYPED_TEST_SUITE_P(InstagramQuiz, SortScene, InstagramSortTraits);
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/quiz/common/SortFixture.h"

namespace quiztest {
// Compared exactly with a card's image colour: green for a card locked in its slot, red for one
// lying on a wrong slot, gray for one sent home.
inline const engine::Color kGreen{0, 1, 0, 1};
inline const engine::Color kRed{1, 0, 0, 1};
inline const engine::Color kGray{0.5f, 0.5f, 0.5f, 1};
// A tag no quiz uses: its classes share no state with the quiz under test.
struct OtherSortingQuiz {};
} // namespace quiztest

// An empty fixture that shares its name with quiztest::SortScene, so each test reaches the scene
// helper through the qualified alias Play.
template <class Traits> class SortScene : public ::testing::Test {};
TYPED_TEST_SUITE_P(SortScene);

TYPED_TEST_P(SortScene, SlotsTakeThreeEntriesInFileOrderAndEachNameIsOnOneCard) {
    using Play = quiztest::SortScene<TypeParam>;
    for (uint64_t seed : {1, 2, 3, 17, 99}) {
        SCOPED_TRACE(seed);
        Play play({.seed = seed});
        play.Load(0);
        auto& c = Play::Controller();
        ASSERT_TRUE(c.Playable()) << c.DataError();
        // Starts below the first valid index, so a slot filled from entry 0 still counts as
        // rising.
        int last = -1;
        std::multiset<std::string> onCards;
        for (int i = 0; i < 3; ++i) {
            const auto& slot = c._Slots[size_t(i)];
            // Stays -1 when no entry has the slot's name, and the check below then fails too,
            // since last is never under -1.
            int index = -1;
            for (size_t k = 0; k < c.followerData.size(); ++k)
                if (c.followerData[k].first == slot.Name) index = int(k);
            // Strictly rising indices prove both file order and no entry used twice: 2, 5, 9
            // passes, 2, 2, 5 does not.
            EXPECT_GT(index, last) << "slot " << i;
            last = index;
            if (TypeParam::kShowsNumber) {
                ASSERT_TRUE(slot.Data);
                EXPECT_EQ(*slot.Data, c.followerData[size_t(index)].second);
            } else {
                EXPECT_FALSE(slot.Data) << "the numbers are not shown";
            }
            onCards.insert(Play::Card(i).data);
            EXPECT_EQ(Play::Card(i).NameText()->GetText(), Play::Card(i).data);
        }
        // A multiset keeps repeats, so a name dealt to two cards counts 2 here and a name left out
        // counts 0.
        for (const auto& slot : c._Slots)
            EXPECT_EQ(onCards.count(slot.Name), 1u) << slot.Name;
    }
}

TYPED_TEST_P(SortScene, ARightDropTurnsTheCardGreenLocksItAndShowsTheNumberWhereTheQuizDoes) {
    using Play = quiztest::SortScene<TypeParam>;
    Play play;
    play.Load(0);
    auto& card = Play::Card(0);
    // Looked up by name, because the slot a card belongs to depends on the deal.
    const int slot = Play::RightSlot(card);
    play.DragToSlot(card, slot);
    const auto& s = Play::Controller()._Slots[size_t(slot)];
    EXPECT_TRUE(card.inCorrectPos);
    EXPECT_EQ(Play::CardColor(card), quiztest::kGreen);
    EXPECT_EQ(card.Rect().AnchoredPosition(), s.Rect->AnchoredPosition());
    // Only a right drop makes the slot hold the card; the wrong drop in the next test leaves this
    // empty.
    EXPECT_EQ(s.ChildObject.Get(), &card);
    if (TypeParam::kShowsNumber) {
        ASSERT_TRUE(card.NumberText()->Owner().ActiveSelf());
        // An entry with the number 30 reads "30M" on its card.
        EXPECT_EQ(card.NumberText()->GetText(), std::to_string(*s.Data) + "M");
    } else {
        EXPECT_FALSE(card.NumberText()->Owner().ActiveSelf());
    }

    // A locked card does not move.
    const engine::Vec2 at = card.Rect().AnchoredPosition();
    play.DragCard(card, {360, 200});
    EXPECT_EQ(card.Rect().AnchoredPosition(), at);
    EXPECT_EQ(play.Passes(), 0);
}

TYPED_TEST_P(SortScene, AWrongDropTurnsTheCardRedOnTheFreeSlotAndItCanBeDraggedAgain) {
    using Play = quiztest::SortScene<TypeParam>;
    Play play;
    play.Load(0);
    auto& card = Play::Card(1);
    // The slot after the right one, wrapping round: right slot 2 gives slot 0.
    const int wrong = Play::WrongSlot(card);
    play.DragToSlot(card, wrong);
    EXPECT_FALSE(card.inCorrectPos);
    EXPECT_EQ(Play::CardColor(card), quiztest::kRed);
    EXPECT_EQ(card.Rect().AnchoredPosition(),
              Play::Controller()._Slots[size_t(wrong)].Rect->AnchoredPosition());
    // The red card lies on the slot without being held by it, which keeps the slot open to its
    // rightful card.
    EXPECT_FALSE(Play::Controller()._Slots[size_t(wrong)].ChildObject);

    play.DragToSlot(card, Play::RightSlot(card));
    EXPECT_TRUE(card.inCorrectPos);
    EXPECT_EQ(Play::CardColor(card), quiztest::kGreen);
}

TYPED_TEST_P(SortScene, ADropOnASlotHoldingARedCardSendsTheRedCardHomeGray) {
    using Play = quiztest::SortScene<TypeParam>;
    Play play;
    play.Load(0);
    // The card owning slot 0 takes it from a wrong card lying there.
    auto& owner = Play::CardNamed(Play::Controller()._Slots[0].Name);
    typename Play::CardType* wrong = nullptr;
    // Two of the three cards are not the owner, so this always finds one; the last such card is
    // kept.
    for (int i = 0; i < 3; ++i)
        if (&Play::Card(i) != &owner) wrong = &Play::Card(i);
    play.DragToSlot(*wrong, 0);
    // Must hold before the owner arrives, or the gray checked below would not show a change.
    ASSERT_EQ(Play::CardColor(*wrong), quiztest::kRed);
    play.DragToSlot(owner, 0);
    EXPECT_TRUE(owner.inCorrectPos);
    EXPECT_TRUE(Play::AtHome(*wrong));
    EXPECT_EQ(Play::CardColor(*wrong), quiztest::kGray);
    EXPECT_FALSE(wrong->inCorrectPos);
}

TYPED_TEST_P(SortScene, ADropBetweenSlotsOrOnAGreenSlotGoesOnOrHome) {
    using Play = quiztest::SortScene<TypeParam>;
    Play play;
    play.Load(0);
    // Halfway between slots 0 and 1 lies farther than half a slot from both.
    auto& card = Play::Card(2);
    const engine::Vec2 between = (Play::SlotScreen(0) + Play::SlotScreen(1)) * 0.5f;
    play.DragCard(card, between);
    EXPECT_TRUE(Play::AtHome(card));
    EXPECT_EQ(Play::CardColor(card), quiztest::kGray);

    // Slot 1 taken by its own card: another card dropped there goes home.
    auto& owner = Play::CardNamed(Play::Controller()._Slots[1].Name);
    // The owner has to lock first: a slot refuses other cards only once its own card holds it.
    play.DragToSlot(owner, 1);
    ASSERT_TRUE(owner.inCorrectPos);
    auto& other = Play::CardNamed(Play::Controller()._Slots[2].Name);
    play.DragToSlot(other, 1);
    EXPECT_TRUE(Play::AtHome(other));
    EXPECT_EQ(Play::CardColor(other), quiztest::kGray);
    EXPECT_TRUE(owner.inCorrectPos);
    EXPECT_EQ(owner.Rect().AnchoredPosition(),
              Play::Controller()._Slots[1].Rect->AnchoredPosition());
}

TYPED_TEST_P(SortScene, ACardFollowsThePointerKeepingWhereItWasHeld) {
    using Play = quiztest::SortScene<TypeParam>;
    Play play;
    play.Load(0);
    auto& card = Play::Card(0);
    // Held off centre on purpose. The pointer moves by (-40, 300) and the card must move by the
    // same, so its centre stays (-120, -20) from the pointer; a card that jumped to the pointer
    // would give (0, 0).
    const engine::Vec2 grip = card.ScreenPosition() + engine::Vec2{120, 20};
    play.Press(grip);
    play.Frames(1);
    play.MoveTo(grip + engine::Vec2{-40, 300});
    play.Frames(1);
    const engine::Vec2 moved = card.ScreenPosition() - (grip + engine::Vec2{-40, 300});
    EXPECT_NEAR(moved.x, -120, 0.5f);
    EXPECT_NEAR(moved.y, -20, 0.5f);
    // Later siblings are drawn on top, so the held card must have the last index, one less than
    // the number of children.
    EXPECT_EQ(card.Owner().GetTransform().SiblingIndex(),
              int(card.Owner().Parent()->GetTransform().Children().size()) - 1)
        << "the held card is drawn over the others";
    play.Release();
    play.Frames(2);
}

TYPED_TEST_P(SortScene, AllThreeRightPassesOnceAndFreezesTheCards) {
    using Play = quiztest::SortScene<TypeParam>;
    Play play;
    play.Load(4);
    for (int slot = 0; slot < 3; ++slot)
        play.DragToSlot(Play::CardNamed(Play::Controller()._Slots[size_t(slot)].Name), slot);
    EXPECT_TRUE(Play::ControllerType::GameOver());
    // The flag is kept per tag, so a win here must not show through another tag's controller.
    EXPECT_FALSE(quiz::SortingControllerT<quiztest::OtherSortingQuiz>::GameOver())
        << "the flag belongs to this quiz alone";
    EXPECT_EQ(Play::Controller().quizCanvas->renderMode, engine::ui::RenderMode::ScreenSpaceCamera);
    // Leaves time for the pass to be reported, and for a second, unwanted one to show up in the
    // count.
    play.Seconds(0.5);
    EXPECT_EQ(play.Passes(), 1);
    EXPECT_EQ(play.StoredLevel(), 5);
}

TYPED_TEST_P(SortScene, TheHintShowsOnTheFirstVisitUntilAPress) {
    using Play = quiztest::SortScene<TypeParam>;
    {
        // Scoped so that this scene is gone before the later visit is built; the hint pointer is
        // valid only inside the block.
        Play play;
        play.Load(0, /*firstVisit=*/true, 3);
        engine::SceneObject* hint = Play::Controller().Tutorial.Get();
        ASSERT_TRUE(hint);
        EXPECT_TRUE(hint->ActiveSelf());
        // Slot 0 may be right or wrong for this card; the hint must go either way, since the press
        // alone ends it.
        play.DragToSlot(Play::Card(0), 0);
        EXPECT_FALSE(hint->ActiveSelf());
    }
    Play later;
    later.Load(0, /*firstVisit=*/false, 3);
    EXPECT_FALSE(Play::Controller().Tutorial->ActiveSelf());
}

TYPED_TEST_P(SortScene, ARefusedDataFileIsLoggedAndLeavesTheCardsInert) {
    using Play = quiztest::SortScene<TypeParam>;
    for (const std::string& text : TypeParam::RefusedFiles()) {
        SCOPED_TRACE(text);
        // Declared before the scene so that it is destroyed after it: the copied assets folder
        // must outlive the scene reading it.
        quiztest::AssetsWithData assets("data/broken.txt", text);
        // Set before the load, because the registered builder reads this name when it builds the
        // scene.
        Play::OtherDataName() = "data/broken.txt";
        Play play({}, &Play::RegisterWithOtherData);
        play.Load(0);
        auto& c = Play::Controller();
        EXPECT_FALSE(c.Playable());
        EXPECT_NE(c.DataError().find("data/broken.txt"), std::string::npos) << c.DataError();
        // The error is logged exactly once, neither swallowed nor repeated each frame.
        EXPECT_EQ(play.LogCount("Sorting quiz: " + c.DataError()), 1);
        auto& card = Play::Card(0);
        const engine::Vec2 home = card.Rect().AnchoredPosition();
        play.DragToSlot(card, 0);
        EXPECT_EQ(card.Rect().AnchoredPosition(), home);
        play.Seconds(1);
        EXPECT_EQ(play.Passes(), 0);
        EXPECT_FALSE(Play::ControllerType::GameOver());
    }
    // The name outlives this test, so it goes back to the shipped file for whatever uses it next.
    Play::OtherDataName() = TypeParam::kDataName;
}

// With only three entries the draw has nothing to choose, so every seed must give the same slots.
// The numbers fall from 30 to 10, so ordering the slots by rising number would put Third first and
// fail.
TYPED_TEST_P(SortScene, ExactlyThreeEntriesGoToTheSlotsInFileOrder) {
    using Play = quiztest::SortScene<TypeParam>;
    quiztest::AssetsWithData assets("data/three.txt", "First;30\nSecond;20\nThird;10\n");
    Play::OtherDataName() = "data/three.txt";
    for (uint64_t seed : {1, 5, 9}) {
        Play play({.seed = seed}, &Play::RegisterWithOtherData);
        play.Load(0);
        const auto& slots = Play::Controller()._Slots;
        EXPECT_EQ(slots[0].Name, "First");
        EXPECT_EQ(slots[1].Name, "Second");
        EXPECT_EQ(slots[2].Name, "Third");
    }
    Play::OtherDataName() = TypeParam::kDataName;
}

// GoogleTest needs every test of the suite listed here, so a new test or a renamed one must be
// changed in this list as well.
REGISTER_TYPED_TEST_SUITE_P(SortScene, SlotsTakeThreeEntriesInFileOrderAndEachNameIsOnOneCard,
                            ARightDropTurnsTheCardGreenLocksItAndShowsTheNumberWhereTheQuizDoes,
                            AWrongDropTurnsTheCardRedOnTheFreeSlotAndItCanBeDraggedAgain,
                            ADropOnASlotHoldingARedCardSendsTheRedCardHomeGray,
                            ADropBetweenSlotsOrOnAGreenSlotGoesOnOrHome,
                            ACardFollowsThePointerKeepingWhereItWasHeld,
                            AllThreeRightPassesOnceAndFreezesTheCards,
                            TheHintShowsOnTheFirstVisitUntilAPress,
                            ARefusedDataFileIsLoggedAndLeavesTheCardsInert,
                            ExactlyThreeEntriesGoToTheSlotsInFileOrder);
