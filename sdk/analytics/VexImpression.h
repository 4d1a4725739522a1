#pragma once
// One ad impression as the publisher's tracking service takes it: a flat JSON object of 24
// string members in a fixed order, posted to <base>/analytics/impression.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Routine.h"

enum class VexImpressionEventType : int32_t { Online = 0, Offline = 1 };

// "Online" or "Offline".
const char* VexImpressionEventTypeName(VexImpressionEventType type);

struct VexImpressionModel {
    std::string APIKey;
    std::string EventType;
    std::string BundleId;
    std::string AppVersion;
    std::string SDKVersion;
    std::string DeviceId;
    std::string UserAdvertiserId;
    std::string Platform;
    std::string TrackerToken;
    std::string TrackerName;
    std::string Network;
    std::string Campaign;
    std::string Adgroup;
    std::string Creative;
    std::string ClickLabel;
    std::string Adid;
    std::string AdUnitFormat;
    std::string ImpressionId;
    std::string Currency;
    std::string PublisherRevenue;
    std::string Country;
    std::string Precision;
    std::string NetworkName;
    std::string NetworkPlacementId;

    // The body as posted: every member present, in the order above.
    std::string ToJson() const;
};

class VexImpression {
  public:
    static constexpr const char* kTag = "VexImpression";

    // The tracking service's base address and the tracker API key, settings of the
    // application for the run (kept with the engine; empty until set).
    static void SetService(std::string baseUrl, std::string apiKey);
    static const std::string& BaseUrl();

    // Posts the record (its APIKey set first). Success is no transport error and the code 200
    // exactly; anything else is logged and handed to `onError`. A routine for the caller to
    // run; the request is released when it ends, also when it is stopped early.
    static engine::Routine Send(VexImpressionModel impression, std::function<void()> onSuccess,
                                std::function<void(const VexImpressionModel&)> onError);

  private:
    struct State {
        std::string baseUrl;
        std::string apiKey;
    };
    static State& Service();
};
