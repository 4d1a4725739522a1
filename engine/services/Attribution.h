#pragma once
// Stand-in for the attribution SDK: it is started with an app token, tracks events (token,
// callback parameters, revenue) and ad revenue (source and the impression's JSON), knows an
// attribution record and answers through the handlers of its configuration. Answers are queued
// and delivered at the end of the frame, never inside the call. Nothing leaves the device:
// every call is a row of table `attribution` in the analytics file (ServiceLog.h), e.g.
//   sqlite3 prefs.analytics.sqlite3 "select call, args, outcome from attribution order by id"
// Calls: start (app_token masked), track_event, track_ad_revenue, attribution_changed.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/System.h"
#include "engine/services/ServiceLog.h"

namespace engine {

enum class AttributionEnvironment : int32_t { Sandbox = 0, Production = 1 };
const char* AttributionEnvironmentName(AttributionEnvironment environment);

enum class AttributionLogLevel : int32_t { Verbose = 0, Debug = 1, Info = 2, Warn = 3, Error = 4 };
const char* AttributionLogLevelName(AttributionLogLevel level);

// Where the tracker says the install came from; each member empty when unknown.
struct AttributionRecord {
    std::string trackerToken, trackerName, network, campaign, adgroup, creative, clickLabel, adid;
    bool operator==(const AttributionRecord&) const = default;
};

// What a session or event handler receives; the handlers get null when the tracker sent no
// record (see SetAnswersWithoutRecord).
struct AttributionResponse {
    std::string message;
    std::string adid;
    std::string eventToken; // events only
    bool willRetry = false; // failures only
};

using AttributionResponseHandler = std::function<void(const AttributionResponse*)>;

struct AttributionConfig {
    std::string appToken; // a secret: recorded masked
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    bool allowSuppressLogLevel = false;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    bool launchDeferredDeeplink = true;
    bool eventBufferingEnabled = false;
    bool sendInBackground = false;
    AttributionResponseHandler onSessionSuccess, onSessionFailure;
    AttributionResponseHandler onEventSuccess, onEventFailure;
    std::function<void(const AttributionRecord&)> onAttributionChanged;
};

struct AttributionEvent {
    explicit AttributionEvent(std::string eventToken = {}) : token(std::move(eventToken)) {}
    void AddCallbackParameter(std::string key, std::string value) {
        callbackParameters.emplace_back(std::move(key), std::move(value));
    }
    void SetRevenue(double amount, std::string currencyCode) {
        revenue = amount;
        currency = std::move(currencyCode);
    }

    std::string token;
    std::vector<std::pair<std::string, std::string>> callbackParameters; // in the order added
    std::optional<double> revenue;
    std::string currency;
};

class AttributionSdk : public EngineSystem {
  public:
    // Rows go to `log`; null keeps no record.
    explicit AttributionSdk(std::shared_ptr<ServiceLog> log);
    ~AttributionSdk() override;

    // The stand-in of the current engine, or null.
    static AttributionSdk* Current();

    // Starts the session: its success (or failure, see SetFailing) handler answers at the end
    // of the frame. False, with nothing started, for an empty token or a second start.
    bool Start(AttributionConfig config);
    bool IsStarted() const { return _started; }
    // An event: its success handler answers at the end of the frame; an empty token, or a
    // failing tracker, answers through the failure handler. Before Start nothing is answered.
    // False when the event was not accepted.
    bool TrackEvent(const AttributionEvent& event);
    // Ad revenue from `source` with the impression's JSON form (kept as JSON when it parses,
    // else as text). False before Start or for an empty source or JSON.
    bool TrackAdRevenue(std::string_view source, std::string_view json);
    // The attribution known so far.
    std::optional<AttributionRecord> Attribution() const { return _attribution; }

    // Device-side controls: the tracker attributes the install (a changed record is told to
    // the started SDK's handler at the end of the frame); the tracker refuses sessions and
    // events; the tracker answers without a record.
    void SetAttribution(const AttributionRecord& record);
    void SetFailing(bool failing) { _failing = failing; }
    void SetAnswersWithoutRecord(bool on) { _noRecord = on; }

    // Delivers the queued answers; answers queued meanwhile wait for the next frame.
    void OnEndOfFrame() override;
    void OnShutdown() override;

  private:
    void Answer(const AttributionResponseHandler& handler, AttributionResponse response);
    void Record(std::string_view call, const Json& args, std::string_view outcome = {});

    std::shared_ptr<ServiceLog> _log;
    AttributionConfig _config;
    bool _started = false;
    bool _failing = false;
    bool _noRecord = false;
    std::optional<AttributionRecord> _attribution;
    std::vector<std::function<void()>> _pending;
};

} // namespace engine
