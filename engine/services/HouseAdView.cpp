/*
 * Draws whatever ad MediationSdk has on screen and passes presses back to it. Update compares two
 * string keys, one for the full-screen ad and one for the banner, with the keys of what is built;
 * a key that differs destroys the old canvas and builds a new one. An open full-screen ad then
 * gets its countdown and buttons set from the SDK's clock. The buttons only call the SDK, and a
 * later Refresh picks up the result, so the ad's state has one owner.
 */
#include "engine/services/HouseAdView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/platform/AppInfo.h"
#include "engine/render/Glyphs.h"
#include "engine/render/Pictures.h"
#include "engine/services/MediationSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"

namespace engine {

using ui::RectTransform;

namespace {
constexpr float kReferenceWidth = 720; // the canvases match this width

const Color kInk = Color::RGBA8(30, 34, 48);
const Color kNight = Color::RGBA8(20, 24, 38);
const Color kGold = Color::RGBA8(255, 196, 66);

MediationSdk* Sdk() {
    return MediationSdk::Current();
}

// The callers here switch raycastTarget off, so that the icon does not take a press meant for what
// lies under it.
ui::Image& Emoji(const std::string& name, SceneObject* parent, const std::string& emoji,
                 float size) {
    ui::Image& img = ui::CreateImage(name, parent);
    img.sprite = Glyphs::Emoji(emoji);
    img.preserveAspect = true;
    RectTransform::Of(img.Owner()).SetSizeDelta({size, size});
    return img;
}

ui::Text& Label(const std::string& name, SceneObject* parent, const std::string& text, int size,
                Color color, bool bold = false) {
    ui::Text& t = ui::CreateText(name, parent, text, size, color);
    t.bold = bold;
    return t;
}

// A round close button with a cross, top right of a full-screen ad.
ui::Button& MakeCloseButton(SceneObject* parent, Color plate, Color cross) {
    ui::Image& img = ui::CreateImage("Close", parent, plate);
    img.sprite = Pictures::Circle(128, 200);
    // The interstitial's Wait label has this same place and size, so the number gives way to the
    // cross in one spot.
    RectTransform::Of(img.Owner()).Place({1, 1}, {-70, -70}, {84, 84});
    auto& button = img.Owner().AddComponent<ui::Button>();
    button.targetGraphic = &img;
    ui::Image& x = ui::CreateImage("Cross", &img.Owner(), cross);
    x.sprite = Glyphs::Icon("times", 96);
    x.preserveAspect = true;
    x.raycastTarget = false;
    RectTransform::Of(x.Owner()).SetSizeDelta({40, 40});
    return button;
}
} // namespace

// The SDK argument is not kept: the methods look up the current SDK each time, so the view holds
// no pointer to it.
ObjectRef<HouseAdView> HouseAdView::Create(MediationSdk&) {
    SceneObject& root = SceneObject::Create("HouseAds");
    root.SetPersistent(true);
    return ObjectRef<HouseAdView>(root.AddComponent<HouseAdView>());
}

HouseAdView* HouseAdView::Find() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().GetWorld().FindComponent<HouseAdView>();
}

// Canvas height in units when 720 units span the screen's width: 1080 x 1920 pixels give 1280, 768
// x 1024 give 960. A width below 1 counts as 1, which keeps the division defined.
float HouseAdView::CanvasHeight() const {
    const int w = std::max(1, AppInfo::ScreenWidth());
    return kReferenceWidth * static_cast<float>(AppInfo::ScreenHeight()) / static_cast<float>(w);
}

void HouseAdView::Update() {
    Refresh();
}

// The full-screen key joins format and start time, such as "rewarded/12.500000", so a second ad of
// the same format gets a new canvas. Without an SDK or an ad the key is empty, which takes the old
// canvas down and builds nothing.
void HouseAdView::Refresh() {
    MediationSdk* sdk = Sdk();
    // Full-screen ad.
    std::string fullKey;
    if (sdk && sdk->Showing())
        fullKey = std::string(AdFormatName(sdk->Showing()->format)) + "/" +
                  std::to_string(sdk->Showing()->shownAt);
    if (fullKey != _fullKey) {
        // The refs are cleared before the build sets its own: an interstitial sets no _check, and
        // CloseButton must not find buttons of the last ad.
        if (SceneObject* c = _fullCanvas.Get()) c->Destroy();
        _fullCanvas.Reset();
        _full.Reset();
        _close.Reset();
        _action.Reset();
        _check.Reset();
        _fullKey = fullKey;
        if (!fullKey.empty()) BuildFullScreen();
    }
    if (!_fullKey.empty()) UpdateFullScreen();
    // Banner.
    const MediationSdk::Banner* banner = sdk ? sdk->VisibleBanner() : nullptr;
    // The screen size is in the key because BuildBanner converts pixels to canvas units only once;
    // after a rotation the strip has to be built again.
    const std::string bannerKey = banner ? banner->adUnit + "/" + banner->creative.title + "/" +
                                               std::to_string(AppInfo::ScreenWidth()) + "x" +
                                               std::to_string(AppInfo::ScreenHeight())
                                         : std::string();
    if (bannerKey != _bannerKey) {
        if (SceneObject* c = _bannerCanvas.Get()) c->Destroy();
        _bannerCanvas.Reset();
        _banner.Reset();
        _bannerKey = bannerKey;
        if (!bannerKey.empty()) BuildBanner();
    }
}

// Call it only from Refresh with a non-empty _fullKey: that proves an SDK with an ad showing,
// which this method and the two it calls use without a check.
void HouseAdView::BuildFullScreen() {
    ui::Canvas& canvas = ui::CreateCanvas("FullScreenAd", kFullScreenOrder, &Owner());
    _fullCanvas = &canvas.Owner();
    // The backdrop takes every press meant for the game below.
    ui::Image& back = ui::CreateBackdrop("Ad", &canvas.Owner(), kNight);
    RectTransform::Of(back.Owner()).Stretch();
    _full = &back.Owner();
    if (Sdk()->Showing()->format == AdFormat::Interstitial)
        BuildInterstitial(back.Owner());
    else
        BuildRewarded(back.Owner());
}

// The close button and the waiting count share a corner, and UpdateFullScreen decides which one
// shows. `c` refers into the SDK's showing ad, so the listeners, which outlive this call, capture
// nothing from it.
void HouseAdView::BuildInterstitial(SceneObject& root) {
    const HouseAdCreative& c = Sdk()->Showing()->creative;
    ui::Image& sky = ui::CreateImage("Gradient", &root);
    sky.sprite = Pictures::Gradient(8, 256, c.top, c.bottom);
    sky.raycastTarget = false;
    RectTransform::Of(sky.Owner()).Stretch();

    ui::Image& badge = ui::CreateImage("Badge", &root, Color{0, 0, 0, 0.28f});
    badge.sprite = Pictures::RoundedRect(96, 56, 20, 200);
    RectTransform::Of(badge.Owner()).Place({0, 1}, {68, -70}, {76, 40});
    Label("Text", &badge.Owner(), "AD", 24, Color::White(), true);

    const float h = CanvasHeight();
    // The card keeps its layout and shrinks as a whole on short screens (4:3).
    const float cardH = 720;
    ui::Image& card = ui::CreatePanel("Card", &root, {560, cardH});
    RectTransform::Of(card.Owner()).Place({0.5f, 0.5f}, {0, 0}, {560, cardH});
    // The card may take 70% of the canvas height: at 1280 units 896 / 720 is capped at 1, at 960
    // units 672 / 720 gives about 0.93. The children scale with it, so the offsets below stay in
    // units of the full 720 card.
    const float fit = std::min(1.f, h * 0.7f / cardH);
    card.Owner().GetTransform().SetLocalScale({fit, fit, 1});

    ui::Image& halo =
        ui::CreateImage("Halo", &card.Owner(), Color::LerpUnclamped(c.top, Color::White(), 0.55f));
    halo.sprite = Pictures::Circle(256, 200);
    halo.raycastTarget = false;
    RectTransform::Of(halo.Owner()).Place({0.5f, 1}, {0, -cardH * 0.3f}, {250, 250});
    ui::Image& icon = Emoji("Icon", &halo.Owner(), c.emoji, 150);
    icon.raycastTarget = false;

    ui::Text& title = Label("Title", &card.Owner(), c.title, 56, kInk, true);
    RectTransform::Of(title.Owner()).Place({0.5f, 1}, {0, -cardH * 0.3f - 190}, {500, 72});
    title.resizeTextForBestFit = true;
    title.resizeTextMaxSize = 56;
    ui::Text& line =
        Label("Line", &card.Owner(), "Free to play. Try it now!", 30, Color::RGBA8(110, 116, 134));
    RectTransform::Of(line.Owner()).Place({0.5f, 1}, {0, -cardH * 0.3f - 250}, {500, 44});

    ui::Button& play = ui::CreateButton("Play", &card.Owner(), "Play now", {380, 104}, c.bottom);
    RectTransform::Of(play.Owner()).Place({0.5f, 0}, {0, 90}, {380, 104});
    // ClickAd only reports the click; the ad stays up until Close.
    play.onClick.AddListener(play.Owner(), [] {
        if (MediationSdk* sdk = Sdk()) sdk->ClickAd();
    });
    _action = &play.Owner();

    ui::Button& close = MakeCloseButton(&root, Color{0, 0, 0, 0.35f}, Color::White());
    close.onClick.AddListener(close.Owner(), [] {
        if (MediationSdk* sdk = Sdk()) sdk->Close();
    });
    _close = &close.Owner();
    ui::Text& wait = Label("Wait", &root, "", 34, Color::White(), true);
    RectTransform::Of(wait.Owner()).Place({1, 1}, {-70, -70}, {84, 84});
    _countdown = &wait;
}

// Builds both states at once: the running count with the close button, and the check mark with
// Continue. The second pair starts inactive, and UpdateFullScreen swaps them when the reward is
// due, so nothing has to be built at that moment.
void HouseAdView::BuildRewarded(SceneObject& root) {
    const HouseAdCreative& c = Sdk()->Showing()->creative;
    Color glowColor = c.bottom;
    glowColor.a = 0.22f;
    ui::Image& glow = ui::CreateImage("Glow", &root, glowColor);
    glow.sprite = Pictures::Circle(256, 200);
    glow.raycastTarget = false;
    RectTransform::Of(glow.Owner()).Place({0.5f, 0.5f}, {0, 120}, {500, 500});

    ui::Image& track = ui::CreateImage("Track", &root, Color{1, 1, 1, 0.14f});
    track.sprite = Pictures::Ring(256, 18, 200);
    track.raycastTarget = false;
    RectTransform::Of(track.Owner()).Place({0.5f, 0.5f}, {0, 120}, {340, 340});
    // Same sprite, place and size as the track, so the gold arc grows exactly over the pale ring.
    ui::Image& ring = ui::CreateImage("Ring", &root, kGold);
    ring.sprite = Pictures::Ring(256, 18, 200);
    ring.type = ui::ImageType::Filled;
    ring.fillMethod = ui::FillMethod::Radial360;
    ring.fillOrigin = 2;
    ring.fillClockwise = true;
    ring.raycastTarget = false;
    RectTransform::Of(ring.Owner()).Place({0.5f, 0.5f}, {0, 120}, {340, 340});
    _ring = &ring;
    ui::Text& count = Label("Count", &ring.Owner(), "5", 120, Color::White(), true);
    RectTransform::Of(count.Owner()).Stretch();
    _countdown = &count;
    ui::Image& check = ui::CreateImage("Check", &ring.Owner(), kGold);
    check.sprite = Glyphs::Icon("check", 128);
    check.preserveAspect = true;
    check.raycastTarget = false;
    RectTransform::Of(check.Owner()).SetSizeDelta({150, 150});
    check.Owner().SetActive(false);
    _check = &check.Owner();

    ui::Text& status = Label("Status", &root, "", 40, Color::White(), true);
    RectTransform::Of(status.Owner()).Place({0.5f, 0.5f}, {0, -140}, {640, 60});
    _status = &status;
    ui::Image& icon = Emoji("Icon", &root, c.emoji, 72);
    icon.raycastTarget = false;
    RectTransform::Of(icon.Owner()).Place({0.5f, 0.5f}, {-170, -250}, {72, 72});
    ui::Text& promo =
        Label("Promo", &root, "Brought to you by " + c.title, 28, Color{1, 1, 1, 0.7f});
    promo.alignment = ui::TextAnchor::MiddleLeft;
    RectTransform::Of(promo.Owner()).Place({0.5f, 0.5f}, {40, -250}, {340, 44});

    ui::Button& done = ui::CreateButton("Continue", &root, "Continue", {380, 104}, kGold);
    RectTransform::Of(done.Owner()).Place({0.5f, 0}, {0, 180}, {380, 104});
    done.onClick.AddListener(done.Owner(), [] {
        if (MediationSdk* sdk = Sdk()) sdk->Close();
    });
    done.Owner().SetActive(false);
    _action = &done.Owner();

    ui::Button& close = MakeCloseButton(&root, Color{1, 1, 1, 0.16f}, Color::White());
    close.onClick.AddListener(close.Owner(), [] {
        if (MediationSdk* sdk = Sdk()) sdk->Close();
    });
    _close = &close.Owner();
}

// Works from SecondsShown, which counts real time: Show sets the time scale to 0, so a countdown
// on game time would stand still.
void HouseAdView::UpdateFullScreen() {
    MediationSdk* sdk = Sdk();
    if (!sdk || !sdk->Showing()) return;
    const MediationSdk::OnScreen& shown = *sdk->Showing();
    const double t = sdk->SecondsShown();
    if (shown.format == AdFormat::Interstitial) {
        // The same limit as in CanClose, so the button appears just when a press on it starts to
        // work. Seconds are rounded up: 2.3 left shows 3, 0.2 shows 1, and at zero the label goes
        // blank.
        const double left = sdk->Settings().interstitialCloseDelay - t;
        if (SceneObject* close = _close.Get()) close->SetActive(left <= 0);
        if (ui::Text* wait = _countdown.Get())
            wait->SetText(left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "");
        return;
    }
    const double total = sdk->Settings().rewardSeconds;
    // With rewardSeconds 5 and t 1.2, left is 3.8: the ring fills to 1 - 3.8 / 5 = 0.24 and the
    // count reads 4. A total of zero counts as done at once, without dividing by it.
    const double left = std::max(0.0, total - t);
    // The time can run out before OnEndOfFrame has set rewardGranted, so either one is enough.
    const bool granted = shown.rewardGranted || left <= 0;
    if (ui::Image* ring = _ring.Get())
        ring->fillAmount = static_cast<float>(total > 0 ? 1 - left / total : 1);
    if (ui::Text* count = _countdown.Get())
        count->SetText(granted ? "" : std::to_string(static_cast<int>(std::ceil(left))));
    if (SceneObject* check = _check.Get()) check->SetActive(granted);
    if (ui::Text* status = _status.Get())
        status->SetText(granted ? "Reward granted!"
                                : "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) +
                                      " s");
    // Continue takes over from the corner button once the reward is due; both call Close.
    if (SceneObject* done = _action.Get()) done->SetActive(granted);
    if (SceneObject* close = _close.Get()) close->SetActive(!granted);
}

// Sizes go from banner units to pixels by BannerScale, then to canvas units by toUnits. On a
// screen 1080 pixels wide at 480 dpi, a 320 x 50 banner has scale 3, so 960 x 150 pixels, and 720
// / 1080 turns that into 640 x 100 units.
void HouseAdView::BuildBanner() {
    const MediationSdk::Banner* banner = Sdk()->VisibleBanner();
    ui::Canvas& canvas = ui::CreateCanvas("BannerAd", kBannerOrder, &Owner());
    _bannerCanvas = &canvas.Owner();
    const float toUnits = kReferenceWidth / static_cast<float>(std::max(1, AppInfo::ScreenWidth()));
    const float maxWidth = std::min(banner->maxSize.x, 320.f);
    // FinishLoads reports the banner's height with this same scale and the same cap of 50, so the
    // two must change together.
    const float scale = MediationSdk::BannerScale(banner->maxSize.x);
    const Vec2 size{maxWidth * scale * toUnits,
                    std::min(banner->maxSize.y, 50.f) * scale * toUnits};
    const float inset = AppInfo::SafeArea().y * toUnits;
    const bool bottom = banner->position == BannerPosition::BottomCenter;

    ui::Image& strip = ui::CreateImage("Banner", &canvas.Owner(), Color::White());
    strip.sprite = Pictures::RoundedRect(64, 64, 10, 200);
    RectTransform::Of(strip.Owner())
        .Place({0.5f, bottom ? 0.f : 1.f}, {0, bottom ? inset + size.y / 2 : -size.y / 2}, size);
    _banner = &strip.Owner();
    auto& button = strip.Owner().AddComponent<ui::Button>();
    button.targetGraphic = &strip;
    // Copied for the listener, which outlives `banner`: that pointer leads into the SDK's list,
    // and DestroyBanner removes entries from it.
    const std::string unit = banner->adUnit;
    button.onClick.AddListener(strip.Owner(), [unit] {
        if (MediationSdk* sdk = Sdk()) sdk->Send({MediationEvent::BannerClicked, unit});
    });

    const HouseAdCreative& c = banner->creative;
    const float s = size.y; // everything scales with the strip's height
    ui::Image& tile = ui::CreateImage("Tile", &strip.Owner(), c.top);
    tile.sprite = Pictures::RoundedRect(64, 64, 14, 200);
    // Tile, icon and pill take no presses, so a press on them reaches the strip's button.
    tile.raycastTarget = false;
    RectTransform::Of(tile.Owner()).Place({0, 0.5f}, {s * 0.55f, 0}, {s * 0.8f, s * 0.8f});
    ui::Image& icon = Emoji("Icon", &tile.Owner(), c.emoji, s * 0.6f);
    icon.raycastTarget = false;
    ui::Text& title =
        Label("Title", &strip.Owner(), c.title, static_cast<int>(s * 0.34f), kInk, true);
    title.alignment = ui::TextAnchor::MiddleLeft;
    title.resizeTextForBestFit = true;
    title.resizeTextMinSize = 8;
    title.resizeTextMaxSize = static_cast<int>(s * 0.34f);
    // The centre is the left edge plus half the width. In a 640 x 100 strip the title runs from
    // 105 to about 387, between the tile, which ends at 95, and the pill, which begins near 467.
    RectTransform::Of(title.Owner())
        .Place({0, 0.5f}, {s * 1.05f + size.x * 0.22f, 0}, {size.x * 0.44f, s * 0.6f});
    ui::Image& pill = ui::CreateImage("Play", &strip.Owner(), c.bottom);
    pill.sprite = Pictures::RoundedRect(96, 48, 22, 200);
    pill.raycastTarget = false;
    RectTransform::Of(pill.Owner())
        .Place({1, 0.5f}, {-size.x * 0.15f, 0}, {size.x * 0.24f, s * 0.56f});
    Label("Text", &pill.Owner(), "PLAY", static_cast<int>(s * 0.26f), Color::White(), true);
    ui::Text& ad =
        Label("Ad", &strip.Owner(), "Ad", static_cast<int>(s * 0.2f), Color::RGBA8(150, 156, 170));
    RectTransform::Of(ad.Owner()).Place({1, 1}, {-s * 0.2f, -s * 0.16f}, {s * 0.4f, s * 0.24f});
}

// Finds what closes the ad right now: the corner button while active, else a rewarded ad's
// Continue. The format check keeps out the interstitial's Play, which reports a click and closes
// nothing. Null while an interstitial's delay still runs.
SceneObject* HouseAdView::CloseButton() const {
    SceneObject* close = _close.Get();
    if (close && close->ActiveInHierarchy()) return close;
    SceneObject* action = _action.Get();
    MediationSdk* sdk = Sdk();
    if (action && action->ActiveInHierarchy() && sdk && sdk->Showing() &&
        sdk->Showing()->format == AdFormat::Rewarded)
        return action;
    return nullptr;
}

// Play for an interstitial, Continue for a rewarded ad. Continue is returned even while it is
// inactive, so a caller that wants to press it has to check that first.
SceneObject* HouseAdView::ActionButton() const {
    return _action.Get();
}

} // namespace engine
