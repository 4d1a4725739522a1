#include "engine/net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"

namespace engine {

namespace {

// libcurl's global state, set up once before the first handle.
void EnsureCurlGlobal() {
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!ok) EngineLog::Error("libcurl could not be initialised");
}

struct EasyDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

bool IsTokenChar(char c) {
    // Header names are HTTP tokens: visible ASCII without separators.
    static constexpr std::string_view separators = "()<>@,;:\\\"/[]?={} \t";
    return c > 32 && c < 127 && separators.find(c) == std::string_view::npos;
}

// A CR or LF in a header would let the text smuggle extra headers or a second request.
std::string CheckHeaders(const HttpHeaders& headers) {
    for (const auto& [name, value] : headers) {
        if (name.empty() || !std::all_of(name.begin(), name.end(), IsTokenChar))
            return "invalid HTTP header name";
        if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            return "invalid HTTP header value for " + name;
    }
    return {};
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool HasHeader(const HttpHeaders& headers, std::string_view wanted) {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) {
        return std::equal(h.first.begin(), h.first.end(), wanted.begin(), wanted.end(),
                          [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
    });
}

} // namespace

namespace detail {

struct HttpMulti {
    CURLM* handle = nullptr;
    HttpMulti() : handle(curl_multi_init()) {}
    ~HttpMulti() {
        if (handle) curl_multi_cleanup(handle);
    }
    HttpMulti(const HttpMulti&) = delete;
    HttpMulti& operator=(const HttpMulti&) = delete;
};

struct HttpTransfer {
    HttpClient* client = nullptr; // set while the client lists it (until it completed)
    bool inMulti = false;         // libcurl still runs it
    std::shared_ptr<HttpResult> result = std::make_shared<HttpResult>();
    // What the network brought; handed to the result when the answer is due.
    bool finished = false;
    bool timedOut = false;
    bool tooLarge = false;
    long code = 0;
    std::string body;
    std::string error;
    std::size_t maxBody = HttpClient::kDefaultMaxBodyBytes;
    // Headless: the frames at which the answer and a time-out are delivered; -1 in real time.
    int64_t answerFrame = -1;
    int64_t deadlineFrame = -1;
    std::chrono::steady_clock::time_point realDeadline;
    double timeout = 0; // seconds
    // Members libcurl reads during the transfer are declared before the handle so they
    // outlive it.
    std::string requestBody;
    std::unique_ptr<curl_slist, SlistDeleter> headers;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::unique_ptr<CURL, EasyDeleter> easy;

    HttpTransfer() = default;
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;
    ~HttpTransfer() {
        if (client) client->Forget(*this);
        // A routine may still wait on the result: it resumes with this error.
        if (!result->done) Fail("HTTP request dropped before its answer arrived");
        Complete();
    }

    bool Virtual() const { return answerFrame >= 0; }

    // The network part is over (the handle is out of the multi handle): libcurl's part goes.
    void Finish(std::string why) {
        finished = true;
        error = std::move(why);
        easy.reset();
        headers.reset();
        requestBody = {};
    }
    // Over without an answer.
    void Fail(std::string why) {
        code = 0;
        body = {};
        Finish(std::move(why));
    }

    // Waiters see the answer from now on.
    void Complete() {
        if (result->done) return;
        if (!finished) Finish(error);
        result->response = HttpResponse{code, std::move(body), error};
        body = {};
        result->done = true;
    }
};

} // namespace detail

namespace {

// Keeps at most the transfer's cap; a longer answer stops the transfer.
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<detail::HttpTransfer*>(user);
    const size_t n = size * count;
    if (n > t->maxBody - t->body.size()) {
        t->tooLarge = true;
        return 0;
    }
    t->body.append(data, n);
    return n;
}

std::string TooLarge(std::size_t cap) {
    return "HTTP answer too large: more than " + std::to_string(cap) + " bytes";
}

std::string TimedOut(double seconds) {
    std::ostringstream text;
    text << "HTTP request timed out after " << seconds << " s";
    return text.str();
}

std::unique_ptr<detail::HttpTransfer> Failed(std::string error) {
    auto t = std::make_unique<detail::HttpTransfer>();
    t->Fail(std::move(error));
    t->Complete();
    return t;
}

constexpr const char* kOffline = "no internet connection: the device is offline";

bool Offline() {
    return AppInfo::InternetReachability() == Reachability::NotReachable;
}

// The frame the next pump belongs to: pumps run at the input step, before the clock advances.
int64_t UpcomingFrame() {
    return Engine::HasCurrent() ? Engine::Current().GetClock().frameCount + 1 : 0;
}

// Whole frames covering `seconds` of virtual time, at least one.
int64_t FramesFor(double seconds, double frameTime) {
    if (!(frameTime > 0)) return 1;
    return std::max<int64_t>(1, static_cast<int64_t>(std::ceil(seconds / frameTime - 1e-6)));
}

} // namespace

// ---- HttpRequest ----

HttpRequest::HttpRequest() = default;
HttpRequest::HttpRequest(std::unique_ptr<detail::HttpTransfer> transfer)
    : _transfer(std::move(transfer)) {}
HttpRequest::~HttpRequest() = default;
HttpRequest::HttpRequest(HttpRequest&& other) noexcept = default;
HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept = default;

bool HttpRequest::IsDone() const {
    return !_transfer || _transfer->result->done;
}

namespace {
const std::shared_ptr<const detail::HttpResult>& EmptyResult() {
    static const auto empty = std::make_shared<const detail::HttpResult>(
        detail::HttpResult{true, {0, {}, "empty HTTP request"}});
    return empty;
}
} // namespace

std::shared_ptr<const detail::HttpResult> HttpRequest::Result() const {
    if (_transfer) return _transfer->result;
    return EmptyResult();
}

const HttpResponse& HttpRequest::Response() const {
    return _transfer ? _transfer->result->response : EmptyResult()->response;
}

void HttpRequestAwaiter::await_suspend(Routine::Handle h) const {
    WaitUntil{[r = result] { return r->done; }}.await_suspend(h);
}

void HttpRequestOwningAwaiter::await_suspend(Routine::Handle h) const {
    HttpRequestAwaiter{request.Result()}.await_suspend(h);
}

// ---- HttpClient ----

HttpClient::HttpClient() {
    EnsureCurlGlobal();
    _multi = std::make_unique<detail::HttpMulti>();
    if (!_multi->handle) EngineLog::Error("HTTP client: libcurl multi handle unavailable");
}

HttpClient::~HttpClient() {
    AbortAll();
}

double HttpClient::EffectiveTimeout(double timeoutSeconds) {
    if (!std::isfinite(timeoutSeconds) || timeoutSeconds <= 0) return kDefaultTimeoutSeconds;
    // A day is far beyond any real exchange and keeps the milliseconds inside a long.
    return std::min(timeoutSeconds, 86400.0);
}

HttpRequest HttpClient::Send(HttpMethod method, std::string url, std::string body,
                             HttpHeaders headers, double timeoutSeconds, std::size_t maxBodyBytes) {
    if (std::string bad = CheckHeaders(headers); !bad.empty()) return HttpRequest(Failed(bad));
    if (Offline()) return HttpRequest(Failed(kOffline));
    if (!_multi->handle) return HttpRequest(Failed("HTTP client unavailable"));

    auto t = std::make_unique<detail::HttpTransfer>();
    t->easy.reset(curl_easy_init());
    if (!t->easy) return HttpRequest(Failed("could not create an HTTP transfer"));
    CURL* h = t->easy.get();
    t->maxBody = maxBodyBytes > 0 ? maxBodyBytes : kDefaultMaxBodyBytes;

    // Without this header libcurl would wait for a "100 Continue" before larger bodies.
    if (method == HttpMethod::Post && !HasHeader(headers, "Expect"))
        headers.emplace_back("Expect", "");
    curl_slist* list = nullptr;
    for (const auto& [name, value] : headers) {
        // "Name;" is libcurl's way to send a header with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        curl_slist* grown = curl_slist_append(list, line.c_str());
        if (!grown) {
            curl_slist_free_all(list);
            return HttpRequest(Failed("out of memory for HTTP headers"));
        }
        list = grown;
    }
    t->headers.reset(list);
    t->requestBody = std::move(body);

    const double timeout = EffectiveTimeout(timeoutSeconds);
    t->timeout = timeout;
    const long timeoutMs = std::lround(timeout * 1000);
    const long connectMs = std::lround(std::min(timeout, kConnectTimeoutSeconds) * 1000);
    t->realDeadline = std::chrono::steady_clock::now() +
                      std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                          std::chrono::duration<double>(timeout));
    if (Engine::HasCurrent() && Engine::Current().Config().headless) {
        Engine& e = Engine::Current();
        const double frameTime = e.Config().frameTime;
        const int64_t start = e.GetClock().frameCount;
        t->deadlineFrame = start + FramesFor(timeout, frameTime);
        t->answerFrame =
            std::min(start + FramesFor(kHeadlessLatencySeconds, frameTime), t->deadlineFrame);
    }

    CURLcode rc = CURLE_OK;
    auto set = [&rc, h](CURLoption option, auto value) {
        if (rc == CURLE_OK) rc = curl_easy_setopt(h, option, value);
    };
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_PRIVATE, static_cast<void*>(t.get()));
    set(CURLOPT_ERRORBUFFER, t->errorBuffer);
    set(CURLOPT_WRITEFUNCTION, &AppendBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(t.get()));
    // A declared length over the cap is refused before any of the body is read.
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBody));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_TIMEOUT_MS, timeoutMs);
    set(CURLOPT_CONNECTTIMEOUT_MS, connectMs);
    // Only web addresses, also after a redirect (no file:, no other schemes).
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_HTTPHEADER, t->headers.get());
    if (method == HttpMethod::Post) {
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDS, t->requestBody.data());
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->requestBody.size()));
    } else {
        set(CURLOPT_HTTPGET, 1L);
    }
    if (rc != CURLE_OK) return HttpRequest(Failed(curl_easy_strerror(rc)));

    if (CURLMcode mc = curl_multi_add_handle(_multi->handle, h); mc != CURLM_OK)
        return HttpRequest(Failed(curl_multi_strerror(mc)));
    t->inMulti = true;
    t->client = this;
    _active.push_back(t.get());
    return HttpRequest(std::move(t));
}

void HttpClient::Perform() {
    if (!_multi->handle) return;
    int running = 0;
    if (CURLMcode mc = curl_multi_perform(_multi->handle, &running); mc != CURLM_OK)
        EngineLog::Error(std::string("HTTP client: ") + curl_multi_strerror(mc));

    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(_multi->handle, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // The message dies with the handle's removal: copy what is needed first.
        CURL* easy = msg->easy_handle;
        const CURLcode result = msg->data.result;
        void* priv = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &priv);
        auto* t = static_cast<detail::HttpTransfer*>(priv);
        if (!t) continue;

        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &t->code);
        const bool tooLarge = t->tooLarge || result == CURLE_FILESIZE_EXCEEDED;
        std::string error;
        if (result != CURLE_OK && !tooLarge)
            error = t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(result);
        else if (result == CURLE_OK && t->code >= 400)
            error = "HTTP " + std::to_string(t->code);
        t->timedOut = result == CURLE_OPERATION_TIMEDOUT;
        // libcurl names the real milliseconds; a headless run must read the same every time.
        if (t->timedOut && t->Virtual()) error = TimedOut(t->timeout);
        RemoveFromMulti(*t);
        if (tooLarge)
            t->Fail(TooLarge(t->maxBody));
        else
            t->Finish(std::move(error));
    }
}

void HttpClient::WaitForNetwork(const detail::HttpTransfer& t) {
    // libcurl ends the transfer at its own time-out; the margin only guards against a stall.
    const auto limit = t.realDeadline + std::chrono::seconds(1);
    while (!t.finished && std::chrono::steady_clock::now() < limit) {
        int ready = 0;
        curl_multi_poll(_multi->handle, nullptr, 0, 20, &ready);
        Perform();
    }
}

void HttpClient::Pump() {
    if (_active.empty()) return;
    const bool offline = Offline();
    if (!offline) Perform();
    const int64_t frame = UpcomingFrame();
    std::vector<detail::HttpTransfer*> due;
    for (auto* t : _active) {
        if (offline) {
            // The connection is gone: what was under way fails as a new request would.
            RemoveFromMulti(*t);
            t->Fail(kOffline);
        } else if (!t->Virtual()) {
            if (!t->finished) continue;
        } else {
            if (frame < t->answerFrame) continue;
            if (!t->finished) WaitForNetwork(*t);
            if (!t->finished) {
                RemoveFromMulti(*t);
                t->timedOut = true;
                t->Fail(TimedOut(t->timeout));
            }
            if (t->timedOut && frame < t->deadlineFrame) continue;
        }
        due.push_back(t);
    }
    for (auto* t : due) {
        Forget(*t);
        t->Complete();
    }
}

void HttpClient::RemoveFromMulti(detail::HttpTransfer& transfer) {
    if (!transfer.inMulti) return;
    transfer.inMulti = false;
    if (transfer.easy) curl_multi_remove_handle(_multi->handle, transfer.easy.get());
}

void HttpClient::Forget(detail::HttpTransfer& transfer) {
    if (transfer.client != this) return;
    transfer.client = nullptr;
    RemoveFromMulti(transfer);
    _active.erase(std::remove(_active.begin(), _active.end(), &transfer), _active.end());
}

void HttpClient::AbortAll() {
    while (!_active.empty()) {
        detail::HttpTransfer& t = *_active.back();
        Forget(t);
        t.Fail("HTTP client shut down before the answer arrived");
        t.Complete();
    }
}

// ---- Http ----

namespace {

HttpClient* CurrentClient() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<HttpClient>() : nullptr;
}

constexpr const char* kNoClient = "no HTTP client is registered in the engine";

} // namespace

HttpRequest Http::Get(std::string url, HttpHeaders headers, double timeoutSeconds,
                      std::size_t maxBodyBytes) {
    HttpClient* client = CurrentClient();
    if (!client) return HttpRequest(Failed(kNoClient));
    return client->Get(std::move(url), std::move(headers), timeoutSeconds, maxBodyBytes);
}

HttpRequest Http::Post(std::string url, std::string body, HttpHeaders headers,
                       double timeoutSeconds, std::size_t maxBodyBytes) {
    HttpClient* client = CurrentClient();
    if (!client) return HttpRequest(Failed(kNoClient));
    return client->Post(std::move(url), std::move(body), std::move(headers), timeoutSeconds,
                        maxBodyBytes);
}

void Http::Pump() {
    if (HttpClient* client = CurrentClient()) client->Pump();
}

std::string Http::PercentEncode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace engine
