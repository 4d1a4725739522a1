#pragma once
// Stand-in for the remote-configuration service: the game registers default values, fetches
// the publisher's values from a source and activates them. The source is a JSON file or an
// http(s) address answering a JSON object from key to value; numbers and booleans are served
// as their text. A document larger than 1 MB, nested deeper than 64 levels or with more than
// 10,000 keys is refused (the fetch fails, the values in force stay). Like the hosted service it
// cannot be read before it was set up (defaults registered or a fetch started), so callers keep a
// fallback path.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"
#include "engine/net/Http.h"

namespace engine {

enum class RemoteFetchStatus : int32_t { Success = 0, Failure = 1, Pending = 2 };
enum class RemoteFetchFailureReason : int32_t { None = 0, Error = 1 };

const char* RemoteFetchStatusName(RemoteFetchStatus status);

struct RemoteFetchInfo {
    // Of the last completed fetch; Pending until one completed.
    RemoteFetchStatus lastFetchStatus = RemoteFetchStatus::Pending;
    RemoteFetchFailureReason lastFetchFailureReason = RemoteFetchFailureReason::None;
    std::string failureText;     // why the last fetch failed; empty after a success
    double lastSuccessTime = -1; // real time (seconds) of the last successful fetch
};

struct RemoteConfigSettings {
    // A file path or an http(s) address; empty: every fetch fails.
    std::string source;
    double timeoutSeconds = 10;
};

using RemoteValues = std::map<std::string, std::string>;

class RemoteConfigService : public EngineSystem {
  public:
    // Bounds of a served document.
    static constexpr std::size_t kMaxDocumentBytes = 1u << 20;
    static constexpr int kMaxDocumentDepth = 64; // the outer object is level 1
    static constexpr std::size_t kMaxDocumentKeys = 10000;

    explicit RemoteConfigService(RemoteConfigSettings settings = {});
    ~RemoteConfigService() override;

    // The service of the current engine, or null.
    static RemoteConfigService* Current();

    const RemoteConfigSettings& Settings() const { return _settings; }
    // Set up: defaults were registered or a fetch was started.
    bool IsReady() const { return _ready; }

    // Values served for keys that have no activated value.
    void SetDefaults(RemoteValues defaults);
    // Fetches the source, unless the last successful fetch is younger than
    // `cacheExpirationSeconds`. `onComplete` runs at the end of the frame in which the fetch
    // completed (never inside this call); read Info() there. A fetch while another is running
    // joins it.
    void FetchAsync(double cacheExpirationSeconds, std::function<void()> onComplete);
    bool FetchInFlight() const { return _inFlight; }
    const RemoteFetchInfo& Info() const { return _info; }
    // Makes the last fetched values the ones served; false when there was nothing new.
    bool Activate();

    // The value of `key` as text: the activated value, else the default, else the empty
    // text. Fails (nullopt, reason in `error`) while the service is not set up.
    std::optional<std::string> GetValue(std::string_view key, std::string* error = nullptr) const;
    // Keys that have a default or an activated value.
    std::vector<std::string> Keys() const;

    // A JSON object as key -> text; nullopt (reason in `error`) for anything else, also for a
    // document beyond the bounds above.
    static std::optional<RemoteValues> ParseDocument(std::string_view text,
                                                     std::string* error = nullptr);

    void OnEndOfFrame() override;
    void OnShutdown() override;

  private:
    void Complete(std::optional<RemoteValues> values, std::string failure);
    bool IsAddress() const;

    RemoteConfigSettings _settings;
    bool _ready = false;
    RemoteValues _defaults;
    RemoteValues _active;
    std::optional<RemoteValues> _fetched; // fetched and not yet activated
    RemoteFetchInfo _info;
    bool _inFlight = false;
    bool _cacheHit = false;
    HttpRequest _request;
    bool _requestStarted = false;
    std::vector<std::function<void()>> _callbacks;
};

} // namespace engine
