/*
 * Turns an impression record into JSON and posts it to the tracking service set for this run.
 * SetService stores the address and key in engine-held state, and Send reads them when the routine
 * runs, then reports through exactly one of its two callbacks if it reaches the end.
 */
#include "sdk/analytics/VexImpression.h"

#include "engine/core/EngineState.h"
#include "engine/core/EnumName.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/net/Json.h"

// Keep this list in step with the struct, in both names and order, since the posted body is
// promised in that order.
MG_JSON_RECORD(VexImpressionModel, APIKey, EventType, BundleId, AppVersion, SDKVersion, DeviceId,
               UserAdvertiserId, Platform, TrackerToken, TrackerName, Network, Campaign, Adgroup,
               Creative, ClickLabel, Adid, AdUnitFormat, ImpressionId, Currency, PublisherRevenue,
               Country, Precision, NetworkName, NetworkPlacementId)

const char* VexImpressionEventTypeName(VexImpressionEventType type) {
    static const char* const names[] = {"Online", "Offline"};
    return engine::EnumName(type, names, "");
}

std::string VexImpressionModel::ToJson() const {
    return engine::ToJson(*this);
}

VexImpression::State& VexImpression::Service() {
    return engine::EngineState<State>();
}

void VexImpression::SetService(std::string baseUrl, std::string apiKey) {
    Service() = {std::move(baseUrl), std::move(apiKey)};
}

const std::string& VexImpression::BaseUrl() {
    return Service().baseUrl;
}

engine::Routine VexImpression::Send(VexImpressionModel impression, std::function<void()> onSuccess,
                                    std::function<void(const VexImpressionModel&)> onError) {
    // The key is stamped on the routine's own copy at each send, so a cached record that is resent
    // gets the current key.
    impression.APIKey = Service().apiKey;
    // Owned by this routine's frame: released (and the transfer aborted) however it ends.
    engine::HttpRequest request =
        BaseUrl().empty()
            ? engine::HttpRequest()
            : engine::Http::Post(BaseUrl() + "/analytics/impression", impression.ToJson(),
                                 {{"Content-Type", "application/json"}});
    co_await request;
    const engine::HttpResponse& response = request.Response();
    if (response.error.empty() && response.code == 200) {
        if (onSuccess) onSuccess();
        co_return;
    }
    // The missing address is tested first because no request was posted in that case, and the
    // response would not tell the real reason.
    std::string why = BaseUrl().empty()         ? "no tracking service address is set"
                      : !response.error.empty() ? response.error
                                                : "HTTP " + std::to_string(response.code);
    engine::EngineLog::Error(std::string(kTag) + ": impression not sent: " + why);
    if (onError) onError(impression);
}
