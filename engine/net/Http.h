#pragma once
// HTTP over libcurl's multi interface: transfers advance when the client is pumped, once per
// frame at the input step, so no thread is involved and answers reach routines on the main
// thread. A request is a move-only handle; dropping it (also when its routine is stopped)
// aborts the transfer. A routine waiting on a request keeps what it waits for (done flag and
// answer) alive by itself, so the handle may be replaced under the wait (a retry): the waiter
// then resumes with the dropped request's error.
//
//   auto req = Http::Get(url);
//   co_await req;                               // routine resumes once it completed
//   if (req.Response().Succeeded()) ...
//   HttpResponse r = co_await Http::Post(url, body, {{"Content-Type", "application/json"}});
//
// While the device is not reachable (AppInfo::InternetReachability), a new request fails at
// once and running ones fail at the next pump, as on a phone without network.
//
// Headless engines run on a virtual clock that races real time. There an answer is delivered
// a fixed virtual latency after the request started (kHeadlessLatencySeconds, rounded up to
// whole frames): at that frame the client blocks until the real transfer finished (bounded
// by its real time-out), and a time-out is delivered at its virtual deadline. The same
// server answers then give the same frames. Windowed, answers arrive as they come.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/System.h"

namespace engine {

// Request header lines, sent in this order.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpResponse {
    long code = 0;     // status code of the last answer; 0 when none arrived
    std::string body;  // raw response body
    std::string error; // transport error text, or "HTTP 404" for codes >= 400; empty if none
    // No error and a 2xx code.
    bool Succeeded() const { return error.empty() && code >= 200 && code < 300; }
};

class HttpClient;
class HttpRequest;
struct HttpRequestAwaiter;
struct HttpRequestOwningAwaiter;

namespace detail {
// What waiters see of a request; shared so a wait never outlives it.
struct HttpResult {
    bool done = false;
    HttpResponse response;
};
struct HttpTransfer;
struct HttpMulti;
} // namespace detail

class HttpRequest {
  public:
    // An empty handle: done, with an error.
    HttpRequest();
    ~HttpRequest();
    HttpRequest(HttpRequest&& other) noexcept;
    HttpRequest& operator=(HttpRequest&& other) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool IsDone() const;
    // The answer; meaningful once IsDone().
    const HttpResponse& Response() const;

    // `co_await req` waits for completion and yields a copy of the answer; `co_await
    // Http::Get(...)` keeps the temporary alive and yields its answer.
    HttpRequestAwaiter operator co_await() const&;
    HttpRequestOwningAwaiter operator co_await() &&;

  private:
    friend class HttpClient;
    friend class Http;
    friend struct HttpRequestOwningAwaiter;
    explicit HttpRequest(std::unique_ptr<detail::HttpTransfer> transfer);
    std::shared_ptr<const detail::HttpResult> Result() const;

    std::unique_ptr<detail::HttpTransfer> _transfer;
};

// Holds the awaited result itself, not the handle: replacing the handle under the wait is safe.
struct HttpRequestAwaiter {
    std::shared_ptr<const detail::HttpResult> result;
    bool await_ready() const { return result->done; }
    void await_suspend(Routine::Handle h) const;
    HttpResponse await_resume() const { return result->response; }
};

// Keeps the request alive in the awaiting routine's frame, so a temporary can be awaited.
struct HttpRequestOwningAwaiter {
    HttpRequest request;
    bool await_ready() const { return request.IsDone(); }
    void await_suspend(Routine::Handle h) const;
    HttpResponse await_resume() const { return request.Response(); }
};

enum class HttpMethod { Get = 0, Post = 1 };

class HttpClient : public EngineSystem {
  public:
    static constexpr double kDefaultTimeoutSeconds = 10;
    static constexpr double kConnectTimeoutSeconds = 5;
    static constexpr long kMaxRedirects = 10;
    // Largest answer body kept by default (bytes); a larger one fails as too large.
    static constexpr std::size_t kDefaultMaxBodyBytes = 8u << 20;
    // Virtual time from the start of a request to its answer in headless engines (seconds).
    static constexpr double kHeadlessLatencySeconds = 0.1;

    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a transfer; it advances at each Pump. The whole exchange is limited to the
    // time-out (seconds; a value <= 0 or not finite means the default), the answer body to
    // `maxBodyBytes` (0 means the default).
    HttpRequest Send(HttpMethod method, std::string url, std::string body, HttpHeaders headers,
                     double timeoutSeconds, std::size_t maxBodyBytes = kDefaultMaxBodyBytes);
    HttpRequest Get(std::string url, HttpHeaders headers = {},
                    double timeoutSeconds = kDefaultTimeoutSeconds,
                    std::size_t maxBodyBytes = kDefaultMaxBodyBytes) {
        return Send(HttpMethod::Get, std::move(url), {}, std::move(headers), timeoutSeconds,
                    maxBodyBytes);
    }
    HttpRequest Post(std::string url, std::string body, HttpHeaders headers = {},
                     double timeoutSeconds = kDefaultTimeoutSeconds,
                     std::size_t maxBodyBytes = kDefaultMaxBodyBytes) {
        return Send(HttpMethod::Post, std::move(url), std::move(body), std::move(headers),
                    timeoutSeconds, maxBodyBytes);
    }

    // Advances every transfer and completes those whose answer is due: without blocking in
    // real time; in a headless engine, at their virtual frame (waiting for the network then).
    void Pump();
    // Transfers started and not yet completed or dropped.
    std::size_t ActiveCount() const { return _active.size(); }

    // The time-out actually used for a requested one, in seconds.
    static double EffectiveTimeout(double timeoutSeconds);

    SystemPhase Phase() const override { return SystemPhase::Network; }
    void OnInput() override { Pump(); }
    // Transfers still running at exit complete with an error.
    void OnShutdown() override { AbortAll(); }

  private:
    friend struct detail::HttpTransfer;
    void Forget(detail::HttpTransfer& transfer);
    void RemoveFromMulti(detail::HttpTransfer& transfer);
    void Perform();
    void WaitForNetwork(const detail::HttpTransfer& transfer);
    void AbortAll();

    std::unique_ptr<detail::HttpMulti> _multi;
    std::vector<detail::HttpTransfer*> _active; // not yet completed, in start order
};

// Requests through the client registered in the current engine. Without one (or without an
// engine) the request completes at once with an error.
class Http {
  public:
    static HttpRequest Get(std::string url, HttpHeaders headers = {},
                           double timeoutSeconds = HttpClient::kDefaultTimeoutSeconds,
                           std::size_t maxBodyBytes = HttpClient::kDefaultMaxBodyBytes);
    static HttpRequest Post(std::string url, std::string body, HttpHeaders headers = {},
                            double timeoutSeconds = HttpClient::kDefaultTimeoutSeconds,
                            std::size_t maxBodyBytes = HttpClient::kDefaultMaxBodyBytes);
    // Pumps the current engine's client, for code that runs without frames (headless, answers
    // still wait for their frame).
    static void Pump();
    // An http:// or https:// address (the only schemes requests take).
    static bool IsWebAddress(std::string_view text) {
        return text.starts_with("http://") || text.starts_with("https://");
    }
    // Percent-encodes everything but the unreserved characters (A-Z a-z 0-9 - . _ ~), so the
    // text is safe as one URL path segment or query value.
    static std::string PercentEncode(std::string_view text);
};

inline HttpRequestAwaiter HttpRequest::operator co_await() const& {
    return {Result()};
}
inline HttpRequestOwningAwaiter HttpRequest::operator co_await() && {
    return {std::move(*this)};
}

} // namespace engine
