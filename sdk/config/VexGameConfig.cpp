/*
 * Downloads one JSON settings record over HTTP and hands it to the caller as a VexGameData. The
 * base address is kept in engine state and must be set before Fetch runs, because Fetch builds its
 * URL from it. The routine suspends on the request, checks the outcome, and passes the body to
 * ParseGameData. A run that reaches its end calls either onSuccess or onError, whichever was
 * supplied.
 */
#include "sdk/config/VexGameConfig.h"

#include "engine/core/EngineState.h"
#include "engine/net/Http.h"
#include "engine/net/Json.h"
#include "sdk/bootstrap/VexLog.h"

MG_JSON_RECORD(VexGameData, id, ios_bundle, android_bundle, vex_sdk_log_level,
               delay_first_interstitial, delay_between_interstitials,
               amount_of_games_between_interstitials, delay_interstitial_after_rewarded,
               force_log_level, force_ad_conditions, use_sr_debugger, log_custom_network_events,
               log_network_load, log_vex_impression, vex_impression_event_cache)

void VexGameConfig::SetBaseUrl(std::string url) {
    engine::EngineState<State>()._baseUrl = std::move(url);
}

const std::string& VexGameConfig::BaseUrl() {
    return engine::EngineState<State>()._baseUrl;
}

// The record is built in a separate optional and moved into `out` on success, so a bad body leaves
// the caller's `out` as it was.
bool VexGameConfig::ParseGameData(const std::string& body, VexGameData& out, std::string* error) {
    std::optional<VexGameData> data = engine::FromJson<VexGameData>(body, error);
    if (!data) return false;
    out = std::move(*data);
    return true;
}

// The strings and callbacks are taken by value because a coroutine copies its parameters into its
// frame; references could dangle once the routine is suspended.
engine::Routine VexGameConfig::Fetch(std::string gameId, std::string idfa,
                                     std::function<void(const VexGameData&)> onSuccess,
                                     std::function<void()> onError) {
    const std::string url = BaseUrl() + "/" + engine::Http::PercentEncode(gameId) + "/" +
                            engine::Http::PercentEncode(idfa);
    // Owned by this routine's frame: dropped (and the transfer aborted) when it ends or stops.
    engine::HttpRequest request = engine::Http::Get(url);
    co_await request;
    const engine::HttpResponse& response = request.Response();
    // A server can answer without a transport error and still refuse, so both are checked. A 404
    // with an empty error text is logged as "HTTP 404".
    if (!response.error.empty() || response.code != 200) {
        VexLog::D(kTag, "Error in GameConfig request!");
        VexLog::D(kTag, !response.error.empty() ? response.error
                                                : "HTTP " + std::to_string(response.code));
        if (onError) onError();
        co_return;
    }
    VexGameData data;
    std::string error;
    // A body that is not the record is a failed request, not a silent stop.
    if (!ParseGameData(response.body, data, &error)) {
        VexLog::D(kTag, "Error in GameConfig request!");
        VexLog::D(kTag, error);
        if (onError) onError();
        co_return;
    }
    if (onSuccess) onSuccess(data);
}
