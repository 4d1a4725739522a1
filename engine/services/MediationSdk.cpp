/*
 * Acts as an ad network inside the process: calls change local state, and their outcomes reach
 * listeners as queued notices. A request puts its outcome and due time into a slot keyed by format
 * and ad unit. OnEndOfFrame then finishes the loads that are due, settles the reward, sees that a
 * view exists and delivers the queue. One full-screen ad at a time sits in _showing, from Show,
 * which stops the game's time scale, to EndShowing, which restores it. Initialize takes effect
 * only when its notice is delivered, so loads requested before that fail.
 */
#include "engine/services/MediationSdk.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/EnumName.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AppInfo.h"
#include "engine/services/HouseAdView.h"

namespace engine {

namespace {
// Draws of the ad network never come from the games' generator.
constexpr uint64_t kDrawsSalt = 0x686f7573652d6164ull;

// Real time, because Show sets the time scale to 0 and an open ad's delays must still run out.
double Now() {
    return Engine::HasCurrent() ? Time::RealTimeDouble() : 0.0;
}

// The names follow the order of AdFormat's values, as do the tables in AdFormatName and
// BaseRevenue; a new format needs an entry in all three.
const char* ImpressionFormat(AdFormat format) {
    static const char* const names[] = {"Fullscreen", "Rewarded Video", "Banner"};
    return EnumName(format, names, "");
}

// Revenue of one impression in dollars, before the network's spread.
double BaseRevenue(AdFormat format) {
    static const double values[] = {0.012, 0.018, 0.0006};
    const auto i = static_cast<size_t>(format);
    return i < 3 ? values[i] : 0.0;
}
} // namespace

const char* AdFormatName(AdFormat format) {
    static const char* const names[] = {"interstitial", "rewarded", "banner"};
    return EnumName(format, names, "unknown");
}

const char* MediationEventName(MediationEvent event) {
    static const char* const names[] = {"sdk_initialized",
                                        "impression_tracked",
                                        "interstitial_loaded",
                                        "interstitial_failed",
                                        "interstitial_shown",
                                        "interstitial_clicked",
                                        "interstitial_dismissed",
                                        "interstitial_expired",
                                        "rewarded_loaded",
                                        "rewarded_failed",
                                        "rewarded_failed_to_play",
                                        "rewarded_expired",
                                        "rewarded_shown",
                                        "rewarded_clicked",
                                        "rewarded_closed",
                                        "rewarded_leaving_application",
                                        "rewarded_received_reward",
                                        "banner_loaded",
                                        "banner_failed",
                                        "banner_clicked"};
    return EnumName(event, names, "unknown");
}

MediationSdk::MediationSdk(std::shared_ptr<ServiceLog> log, HouseAdSettings settings)
    : _log(std::move(log)), _settings(settings) {}

MediationSdk::~MediationSdk() = default;

MediationSdk* MediationSdk::Current() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().GetSystem<MediationSdk>();
}

Subscription MediationSdk::Subscribe(std::function<void(const MediationNotice&)> handler) {
    return _listeners.Subscribe(std::move(handler));
}

void MediationSdk::Record(const char* call, const Json& args, const std::string& outcome) {
    if (_log) _log->Append(ServiceTable::Mediation, call, args, outcome);
}

void MediationSdk::Queue(MediationNotice notice) {
    _queue.push_back(std::move(notice));
}

// Seeded at the first draw, from the engine's seed or from 1 without an engine. Loads and
// impressions share this one sequence, so an added or dropped draw shifts the later fills, delays
// and revenues of the same seed.
RandomGenerator& MediationSdk::Draws() {
    if (!_draws) {
        const uint64_t seed = Engine::HasCurrent() ? Engine::Current().Config().seed : 1;
        _draws.emplace(seed ^ kDrawsSalt);
    }
    return *_draws;
}

void MediationSdk::Initialize(MediationConfig config) {
    Json networks = Json::array();
    for (const MediatedNetwork& n : config.networks) {
        // Network keys are the publisher's secrets: only their names are kept.
        Json keys = Json::array();
        for (const auto& [key, value] : n.configuration)
            keys.push_back(key);
        networks.push_back(Json{{"name", n.name}, {"configuration_keys", keys}});
    }
    Record("initialize", Json{{"ad_unit", config.adUnitId},
                              {"log_level", config.logLevel},
                              {"legitimate_interest", config.allowLegitimateInterest},
                              {"networks", networks}});
    // Moved only after the row has been written from it. _initialized is not set here but when
    // OnEndOfFrame delivers the notice, so a request made before then still fails with
    // SDK_NOT_INITIALIZED.
    _config = std::move(config);
    Queue({MediationEvent::SdkInitialized});
}

void MediationSdk::LoadPlugins(AdFormat format, const std::vector<std::string>& adUnits) {
    Record("load_plugins", Json{{"format", AdFormatName(format)}, {"ad_units", adUnits}});
}

// Settles the outcome now and leaves it to FinishLoads to announce it at dueAt. A second request
// for the same unit starts the slot afresh, so an ad that was ready or a load under way is
// dropped.
void MediationSdk::StartLoad(AdFormat format, const std::string& adUnit) {
    Slot& slot = _slots[{format, adUnit}];
    slot = Slot{};
    slot.loading = true;
    RandomGenerator& draws = Draws();
    // Both draws come before the checks below, so a forced or early failure uses up as many as a
    // normal load. With latencies from 0.5 to 1.5 s, a draw of 0.25 makes the load due after 0.75
    // s.
    slot.dueAt = Now() + _settings.minLatency +
                 (_settings.maxLatency - _settings.minLatency) * draws.Value();
    slot.willFill = draws.Value() < _settings.fillRate;
    if (!slot.willFill) slot.error = "NO_FILL";
    if (!_initialized) {
        slot.willFill = false;
        slot.error = "SDK_NOT_INITIALIZED";
        slot.dueAt = Now();
    }
    // Comes last, so a forced error replaces the other two. It is spent on the next load of the
    // format, whichever unit asks, and a banner's retry counts as one.
    if (auto forced = _failLoad.find(format); forced != _failLoad.end()) {
        slot.willFill = false;
        slot.error = forced->second;
        _failLoad.erase(forced);
    }
}

void MediationSdk::RequestInterstitial(const std::string& adUnit, const std::string& keywords,
                                       const std::string& userDataKeywords) {
    Record("request_interstitial", Json{{"ad_unit", adUnit},
                                        {"keywords", keywords},
                                        {"user_data_keywords", userDataKeywords}});
    StartLoad(AdFormat::Interstitial, adUnit);
}

bool MediationSdk::IsInterstitialReady(const std::string& adUnit) const {
    auto it = _slots.find({AdFormat::Interstitial, adUnit});
    return it != _slots.end() && it->second.ready;
}

// The first refusal that applies wins. A forced one is tested first, so it is spent even when no
// ad is ready. Refusals go out as InterstitialFailed, which failed loads use too; the error text
// tells them apart.
void MediationSdk::ShowInterstitial(const std::string& adUnit) {
    std::string refused;
    if (auto forced = _failShow.find(AdFormat::Interstitial); forced != _failShow.end()) {
        refused = forced->second;
        _failShow.erase(forced);
    } else if (_showing) {
        refused = "ANOTHER_AD_SHOWING";
    } else if (!IsInterstitialReady(adUnit)) {
        refused = "NOT_READY";
    }
    Record("show_interstitial", Json{{"ad_unit", adUnit}}, refused);
    if (!refused.empty()) {
        Queue({MediationEvent::InterstitialFailed, adUnit, refused});
        return;
    }
    Show(AdFormat::Interstitial, adUnit);
}

void MediationSdk::RequestRewardedVideo(const std::string& adUnit) {
    Record("request_rewarded_video", Json{{"ad_unit", adUnit}});
    StartLoad(AdFormat::Rewarded, adUnit);
}

bool MediationSdk::HasRewardedVideo(const std::string& adUnit) const {
    auto it = _slots.find({AdFormat::Rewarded, adUnit});
    return it != _slots.end() && it->second.ready;
}

void MediationSdk::ShowRewardedVideo(const std::string& adUnit, const std::string& customData) {
    std::string refused;
    if (auto forced = _failShow.find(AdFormat::Rewarded); forced != _failShow.end()) {
        refused = forced->second;
        _failShow.erase(forced);
        // A forced failure uses up the loaded ad: HasRewardedVideo answers false until another
        // load fills.
        _slots[{AdFormat::Rewarded, adUnit}].ready = false;
    } else if (_showing) {
        refused = "ANOTHER_AD_SHOWING";
    } else if (!HasRewardedVideo(adUnit)) {
        refused = "NOT_READY";
    }
    Record("show_rewarded_video", Json{{"ad_unit", adUnit}, {"custom_data", customData}}, refused);
    if (!refused.empty()) {
        Queue({MediationEvent::RewardedFailedToPlay, adUnit, refused});
        return;
    }
    Show(AdFormat::Rewarded, adUnit);
}

// Full-screen ads and banners take the house ads in turn from one counter: with three of them, a
// count of 4 gives index 1. The result is a copy, so an ad on screen keeps its creative when
// SetHouseAds replaces the list.
HouseAdCreative MediationSdk::NextCreative() {
    if (_creatives.empty()) return HouseAdCreative{"Mini Games", "🎮"};
    const HouseAdCreative& c = _creatives[_nextCreative % _creatives.size()];
    ++_nextCreative;
    return c;
}

void MediationSdk::SetHouseAds(std::vector<HouseAdCreative> creatives) {
    _creatives = std::move(creatives);
    _nextCreative = 0;
}

// Needs a ready slot and no ad on screen, which both callers check. A second Show over an open ad
// would save the time scale of 0 as the one to go back to.
void MediationSdk::Show(AdFormat format, const std::string& adUnit) {
    _slots[{format, adUnit}].ready = false;
    _showing = OnScreen{format, adUnit, Now(), NextCreative(), false};
    if (Engine::HasCurrent()) {
        _timeScaleBefore = Time::TimeScale();
        Time::SetTimeScale(0);
    }
    // Queued before the impression, so listeners hear of the ad before its revenue.
    Queue({format == AdFormat::Interstitial ? MediationEvent::InterstitialShown
                                            : MediationEvent::RewardedShown,
           adUnit});
    TrackImpression(format, adUnit);
}

void MediationSdk::TrackImpression(AdFormat format, const std::string& adUnit) {
    RandomGenerator& draws = Draws();
    char id[40];
    // 16 hex digits and the closing null take 17 of the 40 bytes.
    std::snprintf(id, sizeof id, "%016llx", static_cast<unsigned long long>(draws.NextU64()));
    AdImpressionData d;
    d.adUnitFormat = ImpressionFormat(format);
    d.impressionId = id;
    d.currency = "USD";
    // The spread is 0.8 + 0.4 * draw: a draw of 0.5 leaves an interstitial at 0.012 dollars, a
    // draw of 0 gives 0.0096.
    d.publisherRevenue = BaseRevenue(format) * (0.8 + 0.4 * draws.Value());
    d.country = AppInfo::SystemCountry();
    d.precision = "estimated";
    d.networkName = "house";
    d.networkPlacementId = "house-" + adUnit;
    d.jsonRepresentation = Json{
        {"adunit_id", adUnit},
        {"adunit_format", d.adUnitFormat},
        {"id", d.impressionId},
        {"currency", d.currency},
        {"publisher_revenue", *d.publisherRevenue},
        {"country", d.country},
        {"precision", d.precision},
        {"network_name", d.networkName},
        {"network_placement_id",
         d.networkPlacementId}}.dump();
    MediationNotice notice{MediationEvent::ImpressionTracked, adUnit};
    notice.impression = std::move(d);
    Queue(std::move(notice));
}

// An interstitial must stay up for its close delay. A rewarded ad may be left at any time, without
// the reward if that is not due yet.
bool MediationSdk::CanClose() const {
    if (!_showing) return false;
    if (_showing->format == AdFormat::Interstitial)
        return SecondsShown() >= _settings.interstitialCloseDelay;
    return true;
}

double MediationSdk::SecondsShown() const {
    return _showing ? Now() - _showing->shownAt : 0.0;
}

// While CanClose says no, nothing happens and no row is written. EndShowing must come last: it
// clears _showing, after which SecondsShown would give 0 for the row.
void MediationSdk::Close() {
    if (!CanClose()) return;
    const OnScreen shown = *_showing;
    Record("close", Json{{"ad_unit", shown.adUnit},
                         {"format", AdFormatName(shown.format)},
                         {"seconds", SecondsShown()},
                         {"reward", shown.rewardGranted}});
    Queue({shown.format == AdFormat::Interstitial ? MediationEvent::InterstitialDismissed
                                                  : MediationEvent::RewardedClosed,
           shown.adUnit});
    EndShowing();
}

void MediationSdk::ClickAd() {
    if (!_showing) return;
    Record("click",
           Json{{"ad_unit", _showing->adUnit}, {"format", AdFormatName(_showing->format)}});
    Queue({_showing->format == AdFormat::Interstitial ? MediationEvent::InterstitialClicked
                                                      : MediationEvent::RewardedClicked,
           _showing->adUnit});
}

void MediationSdk::EndShowing() {
    _showing.reset();
    if (_timeScaleBefore && Engine::HasCurrent()) Time::SetTimeScale(*_timeScaleBefore);
    _timeScaleBefore.reset();
}

// Keeps one entry per ad unit. A repeated request reuses it, and the strip goes away until the new
// load fills, because `loaded` is false again.
void MediationSdk::RequestBanner(const std::string& adUnit, BannerPosition position, Vec2 maxSize) {
    Record("request_banner",
           Json{{"ad_unit", adUnit},
                {"position",
                 position == BannerPosition::BottomCenter ? "bottom_center" : "top_center"},
                {"max_width", maxSize.x},
                {"max_height", maxSize.y}});
    Banner* banner = BannerOf(adUnit);
    if (!banner) banner = &_banners.emplace_back();
    banner->adUnit = adUnit;
    banner->position = position;
    banner->maxSize = maxSize;
    banner->visible = true;
    banner->loaded = false;
    banner->retryAt = -1;
    StartBannerLoad(*banner);
}

// Without clearing retryAt, FinishLoads would start the load again every frame, and each start
// moves the due time ahead.
void MediationSdk::StartBannerLoad(Banner& banner) {
    banner.retryAt = -1;
    StartLoad(AdFormat::Banner, banner.adUnit);
}

// Leaves the load alone: a hidden banner keeps its creative and goes on loading and retrying.
void MediationSdk::ShowBanner(const std::string& adUnit, bool shown) {
    Banner* banner = BannerOf(adUnit);
    Record("show_banner", Json{{"ad_unit", adUnit}, {"shown", shown}},
           banner ? "" : "no banner requested");
    if (banner) banner->visible = shown;
}

void MediationSdk::DestroyBanner(const std::string& adUnit) {
    const size_t before = _banners.size();
    std::erase_if(_banners, [&](const Banner& b) { return b.adUnit == adUnit; });
    // Also drops a load still under way, so no loaded or failed notice follows for a banner that
    // is gone.
    _slots.erase({AdFormat::Banner, adUnit});
    Record("destroy_banner", Json{{"ad_unit", adUnit}},
           before == _banners.size() ? "no banner requested" : "");
}

// Pixels per banner unit: the density over 160 dpi, lowered where the strip would be wider than
// the screen. With 1080 pixels and 320 units, 480 dpi gives min(3, 3.375) = 3, and 640 dpi gives
// min(4, 3.375) = 3.375, which fills the width exactly. A density that is not positive counts as
// 160, and a width of zero or less skips the division.
float MediationSdk::BannerScale(float maxWidth) {
    const float dpi = AppInfo::ScreenDpi() > 0 ? AppInfo::ScreenDpi() : 160.f;
    const float width = std::min(maxWidth, 320.f);
    const float screen = static_cast<float>(std::max(1, AppInfo::ScreenWidth()));
    return std::min(dpi / 160.f, width > 0 ? screen / width : dpi / 160.f);
}

MediationSdk::Banner* MediationSdk::BannerOf(const std::string& adUnit) {
    return const_cast<Banner*>(FindBanner(adUnit));
}

const MediationSdk::Banner* MediationSdk::FindBanner(const std::string& adUnit) const {
    for (const Banner& b : _banners)
        if (b.adUnit == adUnit) return &b;
    return nullptr;
}

// Takes the first match in the order the units were first requested, so one strip is drawn at a
// time; another can follow when that one is hidden or destroyed.
const MediationSdk::Banner* MediationSdk::VisibleBanner() const {
    for (const Banner& b : _banners)
        if (b.loaded && b.visible) return &b;
    return nullptr;
}

void MediationSdk::GrantConsent() {
    Record("grant_consent", Json::object());
    _consent = true;
}

void MediationSdk::RevokeConsent() {
    Record("revoke_consent", Json::object());
    _consent = false;
}

void MediationSdk::FailNextLoad(AdFormat format, std::string error) {
    _failLoad[format] = std::move(error);
}

// The error must not be empty: the Show methods read an empty one as no refusal and put the ad up.
void MediationSdk::FailNextShow(AdFormat format, std::string error) {
    _failShow[format] = std::move(error);
}

// Stays set until a rewarded ad runs its full time; one closed early does not use it up.
void MediationSdk::FailNextReward() {
    _failReward = true;
}

// Queues a notice as if the network had sent it, with no row and no check. The banner strip
// reports its clicks this way, and an SdkInitialized sent here marks the SDK as initialized on
// delivery.
void MediationSdk::Send(MediationNotice notice) {
    Queue(std::move(notice));
}

// A full-screen load ends in its slot's `ready` flag, while a banner's result goes into its Banner
// entry, which VisibleBanner reads.
void MediationSdk::FinishLoads(double now) {
    for (auto& [key, slot] : _slots) {
        if (!slot.loading || slot.dueAt > now) continue;
        slot.loading = false;
        const auto& [format, adUnit] = key;
        if (format == AdFormat::Banner) {
            Banner* banner = BannerOf(adUnit);
            if (!banner) continue;
            if (slot.willFill) {
                banner->loaded = true;
                banner->creative = NextCreative();
                MediationNotice loaded{MediationEvent::BannerLoaded, adUnit};
                loaded.height = BannerScale(banner->maxSize.x) * std::min(banner->maxSize.y, 50.f);
                Queue(std::move(loaded));
                TrackImpression(AdFormat::Banner, adUnit);
            } else {
                // A banner that did not fill tries again at the refresh interval.
                banner->loaded = false;
                // A load that fails at 10 s with a refresh of 30 s is asked for again at 40 s, and
                // the new latency comes on top. A filled banner sets no retry, so it keeps its
                // creative.
                banner->retryAt = now + _settings.bannerRefreshSeconds;
                Queue({MediationEvent::BannerFailed, adUnit, slot.error});
            }
            continue;
        }
        slot.ready = slot.willFill;
        if (slot.willFill)
            Queue({format == AdFormat::Interstitial ? MediationEvent::InterstitialLoaded
                                                    : MediationEvent::RewardedLoaded,
                   adUnit});
        else
            Queue({format == AdFormat::Interstitial ? MediationEvent::InterstitialFailed
                                                    : MediationEvent::RewardedFailed,
                   adUnit, slot.error});
    }
    // Retries start after the loop, so StartLoad does not write to _slots while they are being
    // walked. A negative retryAt means that none is waiting.
    for (Banner& b : _banners)
        if (!b.loaded && b.retryAt >= 0 && b.retryAt <= now) StartBannerLoad(b);
}

// The order counts: loads and rewards queue their notices before the queue is delivered, so they
// go out in this same frame.
void MediationSdk::OnEndOfFrame() {
    const double now = Now();
    FinishLoads(now);
    if (_showing && _showing->format == AdFormat::Rewarded && !_showing->rewardGranted &&
        SecondsShown() >= _settings.rewardSeconds) {
        // Set on both paths below, so the reward is settled once per ad and not again in the next
        // frame.
        _showing->rewardGranted = true;
        if (_failReward) {
            _failReward = false;
            Record("reward", Json{{"ad_unit", _showing->adUnit}}, "reward failed");
        } else {
            MediationNotice reward{MediationEvent::RewardedReceivedReward, _showing->adUnit};
            reward.label = "reward";
            reward.amount = 1;
            Queue(std::move(reward));
        }
    }
    UpdateView();
    // Notices queued while these are delivered wait for the next frame.
    std::deque<MediationNotice> now_;
    now_.swap(_queue);
    for (const MediationNotice& n : now_) {
        // Set before the handlers run, so one that requests an ad on this very notice gets past
        // the check in StartLoad.
        if (n.event == MediationEvent::SdkInitialized) _initialized = true;
        _listeners.ForEach([&](const auto& handler) { handler(n); });
    }
}

// The view is made for the first ad, and again if it has been destroyed. It is not removed here
// afterwards, since it takes down its own canvases when there is nothing to show.
void MediationSdk::UpdateView() {
    if (!Engine::HasCurrent()) return;
    if (!_view.Get() && (_showing || VisibleBanner())) _view = HouseAdView::Create(*this);
}

// Notices still waiting are dropped, and an open ad ends without a dismissed or closed notice.
void MediationSdk::OnShutdown() {
    _queue.clear();
    _showing.reset();
}

} // namespace engine
