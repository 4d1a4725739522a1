/*
 * Serves text values by key, with fetched values taking precedence over registered defaults.
 * FetchAsync only starts a fetch or joins the running one; OnEndOfFrame finishes it, from the web
 * request or by reading the file, and Complete records the outcome and runs the waiting callbacks.
 * Fetched values wait apart until Activate puts them in force, so a successful fetch alone changes
 * nothing that GetValue returns.
 */
#include "engine/services/RemoteConfig.h"

#include <algorithm>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/EnumName.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/Json.h"
#include "engine/platform/AppInfo.h"

namespace engine {

const char* RemoteFetchStatusName(RemoteFetchStatus status) {
    static const char* const names[] = {"Success", "Failure", "Pending"};
    return EnumName(status, names);
}

RemoteConfigService::RemoteConfigService(RemoteConfigSettings settings)
    : _settings(std::move(settings)) {}

RemoteConfigService::~RemoteConfigService() = default;

RemoteConfigService* RemoteConfigService::Current() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().GetSystem<RemoteConfigService>();
}

bool RemoteConfigService::IsAddress() const {
    return Http::IsWebAddress(_settings.source);
}

void RemoteConfigService::SetDefaults(RemoteValues defaults) {
    // Replaces the whole set of defaults instead of merging; activated values are untouched.
    _defaults = std::move(defaults);
    _ready = true;
}

void RemoteConfigService::FetchAsync(double cacheExpirationSeconds,
                                     std::function<void()> onComplete) {
    _ready = true;
    if (onComplete) _callbacks.push_back(std::move(onComplete));
    // The joining caller's callback is already queued, but its cache expiration is ignored.
    if (_inFlight) return;
    _inFlight = true;
    _requestStarted = false;
    // Same clock as lastSuccessTime, where -1 means no success yet. After a success at 100 s with
    // an expiration of 60 s, a call at 130 s is a cache hit and one at 170 s fetches again.
    const double now = Engine::HasCurrent() ? Engine::Current().GetClock().realTime : 0;
    // A recent enough fetch answers from what it brought; nothing goes to the source.
    _cacheHit = _info.lastSuccessTime >= 0 && now - _info.lastSuccessTime < cacheExpirationSeconds;
    if (_cacheHit || !IsAddress()) return; // completed at the end of the frame
    // Leaves _requestStarted false, by which OnEndOfFrame recognises a fetch that was offline from
    // the start.
    if (AppInfo::InternetReachability() == Reachability::NotReachable) return;
    _request = Http::Get(_settings.source, {{"Accept", "application/json"}},
                         _settings.timeoutSeconds, kMaxDocumentBytes);
    _requestStarted = true;
}

std::optional<RemoteValues> RemoteConfigService::ParseDocument(std::string_view text,
                                                               std::string* error) {
    // Bounded before anything is built: writing a deep value back as text recurses.
    const std::string exceeded =
        CheckJsonLimits(text, {kMaxDocumentBytes, kMaxDocumentDepth, kMaxDocumentKeys});
    if (!exceeded.empty()) {
        if (error) *error = "the document is " + exceeded;
        return std::nullopt;
    }
    // Members in a sorted map: the ordered form searches its list on every insertion, which is
    // quadratic in a long document. (Nested objects are written back with sorted keys.)
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // Where it went wrong, as an editor shows it (the parser counts bytes from 1).
        const size_t at = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        size_t line = 1, column = 1;
        for (size_t i = 0; i < at; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        // An offset at the end of the text means the parser ran out of input, so no column is
        // given.
        if (error)
            *error = at >= text.size()
                         ? "not valid JSON: it ends early (line " + std::to_string(line) + ")"
                         : "not valid JSON at line " + std::to_string(line) + ", column " +
                               std::to_string(column);
        return std::nullopt;
    } catch (const std::exception& e) {
        if (error) *error = std::string("not valid JSON (") + e.what() + ")";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        if (error) *error = std::string("expected a JSON object, got ") + doc.type_name();
        return std::nullopt;
    }
    RemoteValues values;
    // The keys arrive sorted, so the end of the map is always the right hint and each insertion is
    // cheap.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& v = it.value();
        // Strings are taken as they are because dump would add quotes. So 1 becomes "1", true
        // becomes "true", null becomes the empty text, and a nested object its compact JSON.
        if (v.is_string())
            values.emplace_hint(values.end(), key, v.get<std::string>());
        else if (v.is_null())
            values.emplace_hint(values.end(), key, "");
        else // numbers, booleans, and nested values as their JSON text
            values.emplace_hint(values.end(), key,
                                v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    return values;
}

void RemoteConfigService::OnEndOfFrame() {
    if (!_inFlight) return;
    // Checked before the source and the network, so a recent fetch is answered even offline. No
    // values with no failure text means success with nothing new.
    if (_cacheHit) {
        Complete(std::nullopt, {});
        return;
    }
    if (_settings.source.empty()) {
        Complete(std::nullopt, "no remote configuration source is set");
        return;
    }
    // A request already sent is not cut short when the network drops; it ends with its own result.
    if (AppInfo::InternetReachability() == Reachability::NotReachable && !_requestStarted) {
        Complete(std::nullopt, "the device is offline");
        return;
    }
    std::string text;
    if (IsAddress()) {
        // Still running: the fetch stays in flight and is looked at again at the end of the next
        // frame.
        if (!_request.IsDone()) return;
        const HttpResponse& r = _request.Response();
        if (!r.error.empty() || r.code != 200) {
            // The reason is copied out before _request is reset, since r may refer into it; the
            // body below is handled the same way.
            std::string why = !r.error.empty() ? r.error : "HTTP " + std::to_string(r.code);
            _request = HttpRequest();
            Complete(std::nullopt, "request failed: " + why);
            return;
        }
        text = r.body;
        _request = HttpRequest();
    } else {
        std::ifstream in(_settings.source, std::ios::binary);
        if (!in) {
            Complete(std::nullopt, "cannot read '" + _settings.source + "'");
            return;
        }
        // One byte past the bound is enough to refuse the file; the rest is never read.
        text.resize(kMaxDocumentBytes + 1);
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        // A file shorter than the buffer ends the read early, which is no error here; a 200-byte
        // file leaves 200 bytes of text.
        text.resize(static_cast<std::size_t>(in.gcount()));
    }
    std::string error;
    std::optional<RemoteValues> values = ParseDocument(text, &error);
    if (!values) {
        Complete(std::nullopt,
                 "'" + _settings.source + "' is not a remote configuration document: " + error);
        return;
    }
    Complete(std::move(values), {});
}

void RemoteConfigService::Complete(std::optional<RemoteValues> values, std::string failure) {
    // Cleared before the callbacks run, so that one of them can start a new fetch instead of
    // joining this finished one.
    _inFlight = false;
    if (failure.empty()) {
        // New values overwrite fetched ones that were never activated; a cache hit brings none and
        // leaves those waiting.
        if (values) _fetched = std::move(values);
        _info.lastFetchStatus = RemoteFetchStatus::Success;
        _info.lastFetchFailureReason = RemoteFetchFailureReason::None;
        _info.failureText.clear();
        // A cache hit must not renew the time, or frequent calls would keep putting off the next
        // real fetch.
        if (!_cacheHit)
            _info.lastSuccessTime =
                Engine::HasCurrent() ? Engine::Current().GetClock().realTime : 0;
    } else {
        // A failure leaves lastSuccessTime, the waiting values and the active ones as they were.
        EngineLog::Info("remote configuration fetch failed: " + failure);
        _info.lastFetchStatus = RemoteFetchStatus::Failure;
        _info.lastFetchFailureReason = RemoteFetchFailureReason::Error;
        _info.failureText = std::move(failure);
    }
    _cacheHit = false;
    // Moved to a local list because a callback may call FetchAsync, which appends to _callbacks;
    // that new entry then waits for its own fetch.
    auto callbacks = std::move(_callbacks);
    _callbacks.clear();
    for (auto& cb : callbacks)
        cb();
}

bool RemoteConfigService::Activate() {
    if (!_fetched) return false;
    // Replaces the active set as a whole: a key absent from the new document falls back to its
    // default.
    _active = std::move(*_fetched);
    // A moved-from optional still holds a value, so without the reset a second call would activate
    // leftovers and return true.
    _fetched.reset();
    return true;
}

std::optional<std::string> RemoteConfigService::GetValue(std::string_view key,
                                                         std::string* error) const {
    if (!_ready) {
        if (error) *error = "remote configuration is not set up yet";
        return std::nullopt;
    }
    const std::string k(key);
    // Presence decides, not content: an activated empty text, such as one from a JSON null, still
    // hides the default. An unknown key also gives empty text, without an error.
    if (auto it = _active.find(k); it != _active.end()) return it->second;
    if (auto it = _defaults.find(k); it != _defaults.end()) return it->second;
    return std::string();
}

std::vector<std::string> RemoteConfigService::Keys() const {
    // Sorted within each group, not overall: defaults a and c with active b and c give a, c, b.
    std::vector<std::string> keys;
    for (auto& [k, v] : _defaults)
        keys.push_back(k);
    for (auto& [k, v] : _active)
        if (!_defaults.count(k)) keys.push_back(k);
    return keys;
}

void RemoteConfigService::OnShutdown() {
    // Callbacks still waiting are dropped without being run; the values and the ready state stay.
    _request = HttpRequest();
    _callbacks.clear();
    _inFlight = false;
}

} // namespace engine
