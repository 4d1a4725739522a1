// The room kept for the banner at the bottom of the screen.
#include <gtest/gtest.h>

#include "SdkTestEnv.h"
#include "engine/core/SceneObject.h"
#include "engine/services/MediationSdk.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "sdk/ads/VexBannerAd.h"
#include "sdk/ads/VexBannerBehaviour.h"

namespace {

using engine::PlatformKind;

TEST(VexBannerArea, HeightFollowsDensityScreenAndSafeArea) {
    // Heights are in pixels: density / 160 gives the scale, which multiplies a base of 54, 32 on
    // short screens or 60 on tablets. The inset is added afterwards without scaling, so the third
    // row is 3 x 54 + 48 = 210. The tablet base does not apply on a desktop, where the 8-inch
    // screen gets 2 x 54 = 108.
    struct Case {
        float dpi;
        int width, height;
        float inset;
        PlatformKind platform;
        float expected;
    } cases[] = {
        {480, 1080, 1920, 0, PlatformKind::Android, 162},  // a phone: 3 x 54
        {320, 480, 800, 0, PlatformKind::Android, 64},     // short: 2 x 32 (800 <= 2 x 400)
        {480, 1080, 1920, 48, PlatformKind::Android, 210}, // plus the safe area's bottom inset
        {320, 1536, 2048, 0, PlatformKind::Android, 120},  // an 8-inch tablet: 2 x 60
        {320, 1536, 2048, 0, PlatformKind::Desktop, 108},  // the same screen on a desktop
        {0, 720, 1280, 0, PlatformKind::Desktop, 54},      // no density counts as 160
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(
            VexBannerBehaviour::BannerHeight(c.dpi, c.width, c.height, c.inset, c.platform),
            c.expected)
            << c.dpi << " " << c.width << "x" << c.height;
    // The size in inches is the diagonal in pixels divided by the density. For 1280 x 720 at 160
    // that is about 1469 / 160 = 9.2, and for 1080 x 1920 at 480 about 2203 / 480 = 4.6. The last
    // row is large enough in inches but fails on its pixel count.
    struct Tablet {
        float dpi;
        int width, height;
        PlatformKind platform;
        bool tablet;
    } tablets[] = {
        {160, 1280, 720, PlatformKind::IPhone, true},    // 9.2 inches
        {480, 1080, 1920, PlatformKind::Android, false}, // 4.6 inches
        {100, 700, 600, PlatformKind::Android, false},   // 9.2 inches, but under 800 pixels
    };
    for (const Tablet& t : tablets)
        EXPECT_EQ(VexBannerBehaviour::IsTablet(t.dpi, t.width, t.height, t.platform), t.tablet)
            << t.width << "x" << t.height;
}

TEST(VexBannerArea, ShowsWithTheBannerAtTheLoadedBannersHeight) {
    SdkTestEnv env;
    VexBannerBehaviour& area = VexBannerBehaviour::Create();
    // The area has to live through a frame before it is registered and hidden as checked below.
    env.engine->Step();
    EXPECT_EQ(VexBannerBehaviour::Instance(), &area);
    EXPECT_FALSE(area.Owner().ActiveSelf()) << "hidden until a banner shows";
    area.SetColor(engine::Color{0.1f, 0.2f, 0.3f, 1});
    EXPECT_EQ(area.Owner().GetComponent<engine::ui::Image>()->color,
              (engine::Color{0.1f, 0.2f, 0.3f, 1}));
    engine::MediationNotice loaded{engine::MediationEvent::BannerLoaded, "b"};
    loaded.height = 100;
    // The notice is sent first and then a frame is run, so the area knows its height before the
    // banner is announced as showing.
    engine::MediationSdk::Current()->Send(loaded);
    env.engine->Step();
    // Raised by hand in place of a real banner, which keeps the test to the area's own reaction.
    VexBannerAd::OnBannerShowing().Invoke();
    EXPECT_TRUE(area.Owner().ActiveSelf());
    // The band that takes up the room is the parent of the area's object, so size and position are
    // read there and not on the object that is switched on and off.
    const auto* band =
        area.Owner().GetTransform().Parent()->Owner().GetComponent<engine::ui::RectTransform>();
    EXPECT_FLOAT_EQ(band->SizeDelta().y, area.CalculatedBannerHeight());
    // Half the height is the offset that puts the lower edge of a band with a centred pivot on its
    // anchor.
    EXPECT_FLOAT_EQ(band->AnchoredPosition().y, area.CalculatedBannerHeight() / 2);
    EXPECT_FLOAT_EQ(engine::ui::ReservedBottom(), area.CalculatedBannerHeight())
        << "the games keep above the band while it shows";
    VexBannerAd::OnBannerHiding().Invoke();
    EXPECT_FALSE(area.Owner().ActiveSelf());
    // The reserved room is read through a free function, not from the area, so hiding has to give
    // it back explicitly or the games would stay raised.
    EXPECT_EQ(engine::ui::ReservedBottom(), 0);
}

TEST(VexBannerArea, ReservesNothingUntilABannerHasLoaded) {
    SdkTestEnv env;
    VexBannerBehaviour& area = VexBannerBehaviour::Create();
    env.engine->Step();
    // The reverse order of the test above: showing is announced before any height is known.
    VexBannerAd::OnBannerShowing().Invoke();
    EXPECT_EQ(engine::ui::ReservedBottom(), 0) << "the band has no height yet";
    engine::MediationNotice loaded{engine::MediationEvent::BannerLoaded, "b"};
    loaded.height = 100;
    engine::MediationSdk::Current()->Send(loaded);
    env.engine->Step();
    // Checked apart from the equality below, which would also hold if both numbers were still 0.
    EXPECT_GT(engine::ui::ReservedBottom(), 0);
    EXPECT_FLOAT_EQ(engine::ui::ReservedBottom(), area.CalculatedBannerHeight());
    // Destroyed while the banner still counts as showing, so the room has to be released without
    // any hiding event.
    area.Owner().Destroy();
    env.engine->Step();
    EXPECT_EQ(engine::ui::ReservedBottom(), 0) << "a band that is gone keeps nothing";
}

} // namespace
