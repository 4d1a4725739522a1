/*
 * Decides whether the rating prompt may appear and opens the panel when it may. Awake registers
 * the live object and loads the stored values into RateData, so it has to run before Ready or
 * Request can succeed. Request records the new date and version in memory and in the preferences,
 * while the length of the wait comes from RatePanel when it finishes closing.
 */
#include "ui/Review.h"

#include <chrono>

#include "engine/core/EngineState.h"
#include "engine/core/Time.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/PlayerPrefs.h"
#include "ui/RateData.h"

namespace Orra::Acclaim {

using engine::PlayerPrefs;
using Internal::RateData;

namespace {
struct Current {
    engine::ObjectRef<Review> instance;
    bool hasInstance = false;
};
Current& Live() {
    return engine::EngineState<Current>();
}
} // namespace

Review* Review::_Instance() {
    return Live().instance.Get();
}

bool Review::_HasInstance() {
    return Live().hasInstance && Live().instance.Get();
}

void Review::Awake() {
    Live().instance = engine::ObjectRef<Review>(this);
    Live().hasInstance = true;
    RateData& data = RateData::Current();
    // A stored date that does not read (hand-edited, another format) counts as none.
    std::optional<std::chrono::system_clock::time_point> last;
    if (PlayerPrefs::HasKey(RateData::kLastRateTimeKey))
        last = RateData::ParseDate(PlayerPrefs::GetString(RateData::kLastRateTimeKey));
    if (last) {
        data.lastRateDateTime = *last;
    } else {
        // With no usable date the wait starts now, and saving it at once lets later runs measure
        // from the same moment.
        data.lastRateDateTime = engine::Time::Now();
        PlayerPrefs::SetString(RateData::kLastRateTimeKey,
                               RateData::FormatDate(data.lastRateDateTime));
    }
    data.lastRateVersion = PlayerPrefs::GetString(RateData::kLastRateVersionKey, "");
    data.rateStatus = PlayerPrefs::GetInt(RateData::kRateStatusKey, 0);
}

void Review::OnDestroy() {
    // Another copy may have become the live one since; its statics stay.
    if (Live().instance.Get() != this) return;
    Live().instance = {};
    Live().hasInstance = false;
}

bool Review::Ready() {
    if (!_HasInstance()) return false;
    const RateData& data = RateData::Current();
    const double elapsed =
        std::chrono::duration<double>(engine::Time::Now() - data.lastRateDateTime).count();
    // The wait must be exceeded, not just reached: after a three-star rating, 1728000 seconds is
    // still too early. A clock set back before the last prompt makes `elapsed` negative, which
    // also refuses.
    return elapsed > data.rateStatus && data.lastRateVersion != engine::AppInfo::Version() &&
           engine::AppInfo::InternetReachability() != engine::Reachability::NotReachable;
}

bool Review::Request() {
    if (!Ready()) return false;
    RateData& data = RateData::Current();
    // Recorded before the panel opens, not when the player answers, so a second Request in the
    // same version returns false however the first prompt ends.
    data.lastRateDateTime = engine::Time::Now();
    data.lastRateVersion = engine::AppInfo::Version();
    PlayerPrefs::SetString(RateData::kLastRateTimeKey, RateData::FormatDate(data.lastRateDateTime));
    PlayerPrefs::SetString(RateData::kLastRateVersionKey, data.lastRateVersion);
    // _Instance() cannot be null here, since Ready has just checked it.
    if (RatePanel* panel = _Instance()->ratePanel.Get()) panel->Open();
    return true;
}

} // namespace Orra::Acclaim
