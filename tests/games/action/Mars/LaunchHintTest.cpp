// Where the first-visit hint goes: its card and the two rocket zones stay in the room under the
// menu bar and clear of what the player must see, wherever the pads stand.
#include <gtest/gtest.h>

#include <vector>

#include "games/action/Mars/LaunchHint.h"

namespace Mars {
namespace {

using engine::Rect;
using engine::Vec2;

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool Inside(const Rect& r, const Rect& room) {
    return r.x >= room.x && r.y >= room.y && r.x + r.width <= room.x + room.width &&
           r.y + r.height <= room.y + room.height;
}

// A 9:16 screen at one pixel per reference unit, the bar over its top 160.
constexpr Vec2 kScreen{720, 1280};
constexpr Rect kRoom{0, 0, 720, 1120};

// What the scene keeps clear for pads at these deck heights (pixels from the bottom): the
// left deck with the lander on it, the right deck with the marker above it, the floor.
std::vector<Rect> Kept(float left, float right) {
    return {{80, left - 20, 180, 150}, {460, right - 20, 180, 245}, {0, 0, 720, 70}};
}

void ExpectClear(const HintLayout& layout, const std::vector<Rect>& kept, const std::string& at) {
    std::vector<Rect> parts{layout.card};
    for (const auto& zone : layout.zones)
        if (zone) parts.push_back(*zone);
    for (const Rect& part : parts) {
        EXPECT_TRUE(Inside(part, kRoom)) << at;
        for (const Rect& k : kept)
            EXPECT_FALSE(Overlaps(part, k)) << at;
    }
}

TEST(MarsLaunchHint, WithNothingInTheWayTheCardTopsTheRoomAndTheZonesStandSideBySide) {
    const HintLayout layout = PlaceLaunchHint(kScreen, 1, kRoom, {});
    EXPECT_FALSE(layout.narrow);
    EXPECT_FLOAT_EQ(layout.card.y + layout.card.height, kRoom.height);
    EXPECT_FLOAT_EQ(layout.card.width, kHintCardSize.x);
    ASSERT_TRUE(layout.zones[0] && layout.zones[1]);
    EXPECT_FLOAT_EQ(layout.zones[0]->y, layout.zones[1]->y);
    EXPECT_LT(layout.zones[0]->x + layout.zones[0]->width, kScreen.x / 2);
    EXPECT_GT(layout.zones[1]->x, kScreen.x / 2);
    EXPECT_FALSE(Overlaps(layout.card, *layout.zones[0]));
}

TEST(MarsLaunchHint, EveryPadLayoutLeavesTheLanderPadsAndMarkerUncovered) {
    // Deck heights over the whole range a level can draw (115 to 855 pixels on this screen).
    for (float left = 115; left <= 855; left += 37) {
        for (float right = 115; right <= 855; right += 37) {
            const std::vector<Rect> kept = Kept(left, right);
            const HintLayout layout = PlaceLaunchHint(kScreen, 1, kRoom, kept);
            const std::string at =
                "pads at " + std::to_string(int(left)) + ", " + std::to_string(int(right));
            ExpectClear(layout, kept, at);
            EXPECT_TRUE(layout.zones[0] && layout.zones[1]) << at;
        }
    }
}

TEST(MarsLaunchHint, ABlockedWidthPutsTheCardInOneHalf) {
    // Bands across the screen leave no row for the wide card, but the left half has room.
    const std::vector<Rect> kept = {{0, 0, 720, 300}, {360, 300, 360, 820}, {0, 600, 720, 40}};
    const HintLayout layout = PlaceLaunchHint(kScreen, 1, kRoom, kept);
    EXPECT_TRUE(layout.narrow);
    EXPECT_LE(layout.card.x + layout.card.width, 360);
    ExpectClear(layout, kept, "blocked");
}

TEST(MarsLaunchHint, ScalesWithTheScreen) {
    // A 4:3 screen at 1.6 pixels per unit: the same layout, larger.
    const Rect room{0, 0, 1536, 1792};
    const HintLayout layout = PlaceLaunchHint({1536, 2048}, 1.6f, room, {});
    EXPECT_FLOAT_EQ(layout.card.width, kHintCardSize.x * 1.6f);
    ASSERT_TRUE(layout.zones[0]);
    EXPECT_FLOAT_EQ(layout.zones[0]->height, kHintZoneSize.y * 1.6f);
    // The zones keep their 9:16 distance from the middle rather than moving out to the walls.
    EXPECT_NEAR(layout.zones[0]->Center().x, 768 - 180 * 1.6f, 1e-3f);
}

} // namespace
} // namespace Mars
