/*
 * Imitates an attribution tracker: each call is checked, recorded in the service log when there is
 * one, and answered through the callbacks in the start configuration. Answers are never given
 * inside the call; they are queued in _pending and delivered by OnEndOfFrame in the order they
 * were queued. Events and ad revenue are refused until Start has succeeded, while an attribution
 * may be set earlier and is announced once Start runs.
 */
#include "engine/services/Attribution.h"

#include "engine/core/Engine.h"
#include "engine/core/EnumName.h"

namespace engine {
namespace {

// The device's identifier at the tracker; fixed so runs stay alike.
constexpr const char* kLocalAdid = "local-adid-0000";

Json RecordJson(const AttributionRecord& r) {
    return Json{{"trackerToken", r.trackerToken}, {"trackerName", r.trackerName},
                {"network", r.network},           {"campaign", r.campaign},
                {"adgroup", r.adgroup},           {"creative", r.creative},
                {"clickLabel", r.clickLabel},     {"adid", r.adid}};
}

} // namespace

const char* AttributionEnvironmentName(AttributionEnvironment environment) {
    return environment == AttributionEnvironment::Production ? "Production" : "Sandbox";
}

const char* AttributionLogLevelName(AttributionLogLevel level) {
    static const char* const names[] = {"Verbose", "Debug", "Info", "Warn", "Error"};
    return EnumName(level, names, "");
}

AttributionSdk::AttributionSdk(std::shared_ptr<ServiceLog> log) : _log(std::move(log)) {}
AttributionSdk::~AttributionSdk() = default;

AttributionSdk* AttributionSdk::Current() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().GetSystem<AttributionSdk>();
}

void AttributionSdk::Record(std::string_view call, const Json& args, std::string_view outcome) {
    if (_log) _log->Append(ServiceTable::Attribution, call, args, outcome);
}

void AttributionSdk::Answer(const AttributionResponseHandler& handler,
                            AttributionResponse response) {
    if (!handler) return;
    // Read now rather than at delivery, so a later change of the switch does not affect answers
    // already queued. The response lives inside the queued closure, so the handler may use the
    // pointer only during its call.
    const bool noRecord = _noRecord;
    _pending.push_back([handler, noRecord, response = std::move(response)] {
        handler(noRecord ? nullptr : &response);
    });
}

bool AttributionSdk::Start(AttributionConfig config) {
    // Built before the checks so that refused starts are recorded with their settings too, and
    // before the configuration is moved away.
    const Json args{{"app_token", MaskSecret(config.appToken)},
                    {"environment", AttributionEnvironmentName(config.environment)},
                    {"allow_suppress_log_level", config.allowSuppressLogLevel},
                    {"log_level", AttributionLogLevelName(config.logLevel)},
                    {"launch_deferred_deeplink", config.launchDeferredDeeplink},
                    {"event_buffering", config.eventBufferingEnabled},
                    {"send_in_background", config.sendInBackground}};
    if (_started) {
        Record("start", args, "already started");
        return false;
    }
    if (config.appToken.empty()) {
        Record("start", args, "no app token");
        return false;
    }
    // A refused session still counts as started and returns true; the refusal shows only in the
    // recorded outcome and the failure callback.
    Record("start", args, _failing ? "session refused" : "");
    // Has to come before the answers below, which take their handlers from _config.
    _config = std::move(config);
    _started = true;
    if (_failing) {
        Answer(_config.onSessionFailure, {"session refused by the tracker", kLocalAdid, {}, true});
    } else {
        Answer(_config.onSessionSuccess, {"session tracked", kLocalAdid, {}, false});
    }
    // An install attributed before the start is told once the session is up.
    if (_attribution && _config.onAttributionChanged) {
        auto handler = _config.onAttributionChanged;
        // Queued after the session answer, so the session callback runs first. The record is
        // copied, so a later SetAttribution cannot alter it.
        _pending.push_back([handler, record = *_attribution] { handler(record); });
    }
    return true;
}

bool AttributionSdk::TrackEvent(const AttributionEvent& event) {
    Json params = Json::object();
    for (const auto& [key, value] : event.callbackParameters)
        params[key] = value;
    Json args{{"token", event.token}, {"callback_parameters", params}};
    // Currency is recorded only together with a revenue.
    if (event.revenue) {
        args["revenue"] = *event.revenue;
        args["currency"] = event.currency;
    }
    // Checked before the token: an event sent too early gets a row but no callback, whereas an
    // empty token after the start also gets a failure answer.
    if (!_started) {
        Record("track_event", args, "not started");
        return false;
    }
    if (event.token.empty()) {
        Record("track_event", args, "no event token");
        Answer(_config.onEventFailure, {"event token is empty", kLocalAdid, {}, false});
        return false;
    }
    Record("track_event", args, _failing ? "event refused" : "");
    if (_failing)
        Answer(_config.onEventFailure,
               {"event refused by the tracker", kLocalAdid, event.token, true});
    else
        Answer(_config.onEventSuccess, {"event tracked", kLocalAdid, event.token, false});
    // True means the event was accepted for sending. With the failing switch on it is still true,
    // and the refusal arrives through onEventFailure.
    return true;
}

bool AttributionSdk::TrackAdRevenue(std::string_view source, std::string_view json) {
    Json args{{"source", std::string(source)}};
    // Text that parses is stored as structured JSON, and other text as a plain string. Malformed
    // text is therefore still accepted; only an empty source or empty text is refused.
    if (auto parsed = ParseJson(json))
        args["json"] = *parsed;
    else
        args["json"] = std::string(json);
    if (!_started) {
        Record("track_ad_revenue", args, "not started");
        return false;
    }
    if (source.empty() || json.empty()) {
        Record("track_ad_revenue", args, source.empty() ? "no source" : "no JSON");
        return false;
    }
    Record("track_ad_revenue", args);
    return true;
}

void AttributionSdk::SetAttribution(const AttributionRecord& record) {
    // Setting the same record again writes no row and calls no handler.
    if (_attribution == record) return;
    _attribution = record;
    Record("attribution_changed", RecordJson(record));
    // Before the start the record is only stored and logged, and Start announces it. Two different
    // records set in one frame are both delivered, in order, since each closure has its own copy.
    if (_started && _config.onAttributionChanged) {
        auto handler = _config.onAttributionChanged;
        _pending.push_back([handler, record] { handler(record); });
    }
}

void AttributionSdk::OnEndOfFrame() {
    if (_pending.empty()) return;
    // Handlers may call back into the SDK. What they queue goes into the emptied _pending and
    // waits for the next frame, so this loop walks a fixed list.
    auto due = std::move(_pending);
    _pending.clear();
    for (auto& deliver : due)
        deliver();
}

void AttributionSdk::OnShutdown() {
    // Answers still waiting are dropped without being called.
    _pending.clear();
}

} // namespace engine
