// The follower quiz played headless on the virtual clock: the deal, the drops and their
// colours, the win, the hint, and a data file the quiz must refuse.
#include <gtest/gtest.h>

#include <set>

#include "SortFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace InstagramQuiz::testing {
namespace {

const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kGray{0.5f, 0.5f, 0.5f, 1};

bool AtHome(const DraggableUI& card) {
    return card.Rect().AnchoredPosition() == card.firstPos;
}

TEST(SortScene, SlotsTakeThreeEntriesInFileOrderAndEachNameIsOnOneCard) {
    for (uint64_t seed : {1, 2, 3, 17, 99}) {
        SCOPED_TRACE(seed);
        SortScene play({.seed = seed});
        play.Load(0);
        SortingController& c = SortScene::Controller();
        ASSERT_TRUE(c.Playable()) << c.DataError();
        int last = -1;
        std::multiset<std::string> onCards;
        for (int i = 0; i < 3; ++i) {
            const auto& slot = c._Slots[size_t(i)];
            int index = -1;
            for (size_t k = 0; k < c.followerData.size(); ++k)
                if (c.followerData[k].first == slot.Name) index = int(k);
            EXPECT_GT(index, last) << "slot " << i;
            last = index;
            ASSERT_TRUE(slot.Data);
            EXPECT_EQ(*slot.Data, c.followerData[size_t(index)].second);
            onCards.insert(SortScene::Card(i).data);
            EXPECT_EQ(SortScene::Card(i).NameText()->GetText(), SortScene::Card(i).data);
        }
        for (const auto& slot : c._Slots)
            EXPECT_EQ(onCards.count(slot.Name), 1u) << slot.Name;
    }
}

TEST(SortScene, ARightDropTurnsTheCardGreenShowsTheNumberAndLocksIt) {
    SortScene play;
    play.Load(0);
    DraggableUI& card = SortScene::Card(0);
    const int slot = SortScene::RightSlot(card);
    play.DragToSlot(card, slot);
    const auto& s = SortScene::Controller()._Slots[size_t(slot)];
    EXPECT_TRUE(card.inCorrectPos);
    EXPECT_EQ(CardColor(card), kGreen);
    EXPECT_EQ(card.Rect().AnchoredPosition(), s.Rect->AnchoredPosition());
    EXPECT_EQ(s.ChildObject.Get(), &card);
    ASSERT_TRUE(card.NumberText()->Owner().ActiveSelf());
    EXPECT_EQ(card.NumberText()->GetText(), std::to_string(*s.Data) + "M");

    // A locked card does not move.
    const engine::Vec2 at = card.Rect().AnchoredPosition();
    play.DragCard(card, {360, 200});
    EXPECT_EQ(card.Rect().AnchoredPosition(), at);
    EXPECT_EQ(play.Passes(), 0);
}

TEST(SortScene, AWrongDropTurnsTheCardRedOnTheFreeSlotAndItCanBeDraggedAgain) {
    SortScene play;
    play.Load(0);
    DraggableUI& card = SortScene::Card(1);
    const int wrong = SortScene::WrongSlot(card);
    play.DragToSlot(card, wrong);
    EXPECT_FALSE(card.inCorrectPos);
    EXPECT_EQ(CardColor(card), kRed);
    EXPECT_EQ(card.Rect().AnchoredPosition(),
              SortScene::Controller()._Slots[size_t(wrong)].Rect->AnchoredPosition());
    EXPECT_FALSE(SortScene::Controller()._Slots[size_t(wrong)].ChildObject);

    play.DragToSlot(card, SortScene::RightSlot(card));
    EXPECT_TRUE(card.inCorrectPos);
    EXPECT_EQ(CardColor(card), kGreen);
}

TEST(SortScene, ADropOnASlotHoldingARedCardSendsTheRedCardHomeGray) {
    SortScene play;
    play.Load(0);
    // The card owning slot 0 takes it from a wrong card lying there.
    DraggableUI& owner = SortScene::CardNamed(SortScene::Controller()._Slots[0].Name);
    DraggableUI* wrong = nullptr;
    for (int i = 0; i < 3; ++i)
        if (&SortScene::Card(i) != &owner) wrong = &SortScene::Card(i);
    play.DragToSlot(*wrong, 0);
    ASSERT_EQ(CardColor(*wrong), kRed);
    play.DragToSlot(owner, 0);
    EXPECT_TRUE(owner.inCorrectPos);
    EXPECT_TRUE(AtHome(*wrong));
    EXPECT_EQ(CardColor(*wrong), kGray);
    EXPECT_FALSE(wrong->inCorrectPos);
}

TEST(SortScene, ADropBetweenSlotsOrOnAGreenSlotGoesOnOrHome) {
    SortScene play;
    play.Load(0);
    // Halfway between slots 0 and 1 lies farther than half a slot from both.
    DraggableUI& card = SortScene::Card(2);
    const engine::Vec2 between = (SortScene::SlotScreen(0) + SortScene::SlotScreen(1)) * 0.5f;
    play.DragCard(card, between);
    EXPECT_TRUE(AtHome(card));
    EXPECT_EQ(CardColor(card), kGray);

    // Slot 1 taken by its own card: another card dropped there goes home.
    DraggableUI& owner = SortScene::CardNamed(SortScene::Controller()._Slots[1].Name);
    play.DragToSlot(owner, 1);
    ASSERT_TRUE(owner.inCorrectPos);
    DraggableUI& other = SortScene::CardNamed(SortScene::Controller()._Slots[2].Name);
    play.DragToSlot(other, 1);
    EXPECT_TRUE(AtHome(other));
    EXPECT_EQ(CardColor(other), kGray);
    EXPECT_TRUE(owner.inCorrectPos);
    EXPECT_EQ(owner.Rect().AnchoredPosition(),
              SortScene::Controller()._Slots[1].Rect->AnchoredPosition());
}

TEST(SortScene, ACardFollowsThePointerKeepingWhereItWasHeld) {
    SortScene play;
    play.Load(0);
    DraggableUI& card = SortScene::Card(0);
    const engine::Vec2 grip = card.ScreenPosition() + engine::Vec2{120, 20};
    play.Press(grip);
    play.Frames(1);
    play.MoveTo(grip + engine::Vec2{-40, 300});
    play.Frames(1);
    const engine::Vec2 moved = card.ScreenPosition() - (grip + engine::Vec2{-40, 300});
    EXPECT_NEAR(moved.x, -120, 0.5f);
    EXPECT_NEAR(moved.y, -20, 0.5f);
    EXPECT_EQ(card.Owner().GetTransform().SiblingIndex(),
              int(card.Owner().Parent()->GetTransform().Children().size()) - 1)
        << "the held card is drawn over the others";
    play.Release();
    play.Frames(2);
}

TEST(SortScene, AllThreeRightPassesOnceAndFreezesTheCards) {
    SortScene play;
    play.Load(4);
    for (int slot = 0; slot < 3; ++slot)
        play.DragToSlot(SortScene::CardNamed(SortScene::Controller()._Slots[size_t(slot)].Name),
                        slot);
    EXPECT_TRUE(SortingController::GameOver());
    EXPECT_EQ(SortScene::Controller().quizCanvas->renderMode,
              engine::ui::RenderMode::ScreenSpaceCamera);
    play.Seconds(0.5);
    EXPECT_EQ(play.Passes(), 1);
    EXPECT_EQ(play.StoredLevel(), 5);
}

TEST(SortScene, TheHintShowsOnTheFirstVisitUntilAPress) {
    {
        SortScene play;
        play.Load(0, /*firstVisit=*/true, 3);
        engine::SceneObject* hint = SortScene::Controller().Tutorial.Get();
        ASSERT_TRUE(hint);
        EXPECT_TRUE(hint->ActiveSelf());
        play.DragToSlot(SortScene::Card(0), 0);
        EXPECT_FALSE(hint->ActiveSelf());
    }
    SortScene later;
    later.Load(0, /*firstVisit=*/false, 3);
    EXPECT_FALSE(SortScene::Controller().Tutorial->ActiveSelf());
}

TEST(SortScene, ARefusedDataFileIsLoggedAndLeavesTheCardsInert) {
    const char* files[] = {"A;3\nB;2", "A;3\nB\nC;1", "A;3\nA;2\nC;1", "A;3\nB;x\nC;1"};
    for (const char* text : files) {
        SCOPED_TRACE(text);
        AssetsWithData assets("data/broken.txt", text);
        OtherDataName() = "data/broken.txt";
        SortScene play({}, &RegisterWithOtherData);
        play.Load(0);
        SortingController& c = SortScene::Controller();
        EXPECT_FALSE(c.Playable());
        EXPECT_NE(c.DataError().find("data/broken.txt"), std::string::npos) << c.DataError();
        EXPECT_EQ(play.LogCount("Sorting quiz: " + c.DataError()), 1);
        DraggableUI& card = SortScene::Card(0);
        const engine::Vec2 home = card.Rect().AnchoredPosition();
        play.DragToSlot(card, 0);
        EXPECT_EQ(card.Rect().AnchoredPosition(), home);
        play.Seconds(1);
        EXPECT_EQ(play.Passes(), 0);
        EXPECT_FALSE(SortingController::GameOver());
    }
    OtherDataName() = kDataName;
}

TEST(SortScene, ExactlyThreeEntriesGoToTheSlotsInFileOrder) {
    AssetsWithData assets("data/three.txt", "First;30\nSecond;20\nThird;10\n");
    OtherDataName() = "data/three.txt";
    for (uint64_t seed : {1, 5, 9}) {
        SortScene play({.seed = seed}, &RegisterWithOtherData);
        play.Load(0);
        const auto& slots = SortScene::Controller()._Slots;
        EXPECT_EQ(slots[0].Name, "First");
        EXPECT_EQ(slots[1].Name, "Second");
        EXPECT_EQ(slots[2].Name, "Third");
    }
    OtherDataName() = kDataName;
}

} // namespace
} // namespace InstagramQuiz::testing
