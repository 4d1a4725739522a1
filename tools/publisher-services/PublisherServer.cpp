/*
 * Runs an HTTP server on its own thread and lets each named route be switched between a normal
 * answer and various faults. Handlers of those routes pass through Answer, which records the
 * request and applies the route's mode; the handler writes its normal answer only when Answer
 * returns true. The control routes change and report the same state that SetMode, Reset and State
 * reach from the program. _mutex guards that state, since requests and callers run on different
 * threads. Start opens the store and registers the routes before listening, and Stop wakes delayed
 * answers before it joins.
 */
#include "tools/publisher-services/PublisherServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace pubsvc {

namespace {

// The first half of a record: what a service sends when it dies mid-answer.
constexpr const char* kMalformedJson = R"({"id":"local-game","vex_sdk_log_level":2,"force_)";
constexpr const char* kHtmlPage =
    "<!DOCTYPE html>\n<html><head><title>Service unavailable</title></head>"
    "<body><h1>Down for maintenance</h1><p>Please try again later.</p></body></html>\n";

// HTTP allows no content in a 204 or 304 answer.
bool StatusHasBody(int status) {
    return status != 204 && status != 304;
}

// Ports are stored in network byte order, hence ntohs. The -1 for other families, such as Unix
// sockets, matches no real port, so FindConnection passes over them.
int PortOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

// Gives the numeric text form that is compared with the request's remote address; other families
// give an empty string. INET6_ADDRSTRLEN is large enough for IPv4 too.
std::string AddressOf(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text,
                  sizeof text);
    else if (address.ss_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text,
                  sizeof text);
    return text;
}

// The server's end of the connection a request came on. httplib gives handlers no socket, but
// that end is the one descriptor whose local port is ours and whose peer is the request's sender.
int FindConnection(int localPort, const std::string& peerAddress, int peerPort) {
    std::error_code ec;
    // Linux lists the process's open descriptors here, each entry named by its number. If the
    // folder cannot be opened the range is empty and the result is -1.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        int fd = -1;
        try {
            fd = std::stoi(entry.path().filename().string());
        } catch (const std::exception&) {
            continue;
        }
        sockaddr_storage local{}, peer{};
        socklen_t localLength = sizeof local, peerLength = sizeof peer;
        // Descriptors that are not sockets fail the first call, and the listening socket fails the
        // second because it has no peer.
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 ||
            getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0)
            continue;
        // Checking both ports matters when the client lives in this same process. With the server
        // on 8080 and a client on 51000, the server's end is local 8080, peer 51000, while the
        // client's own end is the reverse and must not be picked.
        if (PortOf(local) == localPort && PortOf(peer) == peerPort &&
            AddressOf(peer) == peerAddress)
            return fd;
    }
    return -1;
}

} // namespace

bool IsRouteName(const std::string& name) {
    for (const char* route : kRouteNames)
        if (name == route) return true;
    return false;
}

// Gives every known route an entry up front; the lookups in SetMode, State and the others treat a
// name without an entry as unknown.
PublisherServer::PublisherServer(PublisherOptions options) : _options(std::move(options)) {
    for (const char* route : kRouteNames)
        _routes[route].mode = RouteMode{};
    // The count check keeps operator[] from adding an entry for a name that is no route.
    for (const auto& [route, mode] : _options.modes)
        if (_routes.count(route)) _routes[route].mode = mode;
}

PublisherServer::~PublisherServer() {
    // Destroying a std::thread that is still joinable would end the process, and handlers use this
    // object's members.
    Stop();
}

bool PublisherServer::Start(std::string& error) {
    // A client that hangs up (or a dropped connection) must not end the process on the next write.
    std::signal(SIGPIPE, SIG_IGN);
    // The store comes first, so no impression can arrive before there is a table for it.
    if (!_store.Open(_options.dataDir, &error)) return false;
    _server = std::make_unique<httplib::Server>();
    // One request per connection, so stopping never waits for an idle kept-alive socket.
    _server->set_keep_alive_max_count(1);
    // Without the library's default port sharing: a second server on a port in use must fail,
    // not take half of the first one's requests.
    _server->set_socket_options([](socket_t sock) {
        // SO_REUSEADDR alone still lets a restarted server bind while old connections on the port
        // linger in TIME_WAIT.
        int on = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    // Handlers are in place before the listening thread exists, so the list does not change while
    // requests are being matched.
    AddRoutes();
    // For port 0 the system picks the port and the call returns it, or a negative number on
    // failure. Both branches report failure as a value the check below catches.
    if (_options.port == 0)
        _port = _server->bind_to_any_port(_options.host);
    else
        _port = _server->bind_to_port(_options.host, _options.port) ? _options.port : -1;
    if (_port <= 0) {
        error = "cannot listen on " + _options.host + ":" + std::to_string(_options.port);
        _port = 0;
        return false;
    }
    // listen_after_bind blocks until the server is stopped, hence the thread. Start returns only
    // once the server is running, so a caller can send requests, or call Stop, straight away.
    _thread = std::thread([this] { _server->listen_after_bind(); });
    while (!_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void PublisherServer::Stop() {
    {
        // The flag is atomic, yet it is set under the mutex: Wait tests it with the mutex held,
        // and otherwise the notification could fall between that test and the sleep and be lost,
        // leaving a slow answer to run its full time.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    if (_server) _server->stop();
    // Joining waits for the listening loop to end, which is why sleeping handlers were woken
    // first. A thread never started or already joined is skipped.
    if (_thread.joinable()) _thread.join();
}

std::string PublisherServer::BaseUrl() const {
    return "http://" + _options.host + ":" + std::to_string(_port) + _options.basePath;
}

bool PublisherServer::SetMode(const std::string& route, const std::string& mode,
                              std::string* error) {
    // Parsed before locking, so a bad mode is reported ahead of an unknown route. On any failure
    // the route keeps its present mode.
    std::optional<RouteMode> parsed = RouteMode::Parse(mode, error);
    if (!parsed) return false;
    std::lock_guard lock(_mutex);
    auto found = _routes.find(route);
    if (found == _routes.end()) {
        if (error)
            *error =
                "unknown route '" + route + "' (config, impression, consent, set_consent, access)";
        return false;
    }
    if (parsed->IsConsentAnswer() && route != kConsentRoute) {
        if (error) *error = "mode '" + mode + "' is an answer of the consent route only";
        return false;
    }
    // Only the mode is replaced; the request count and the last query and body stay.
    found->second.mode = *parsed;
    return true;
}

RouteState PublisherServer::State(const std::string& route) {
    std::lock_guard lock(_mutex);
    auto found = _routes.find(route);
    // An unknown route gives an empty mode and a count of 0.
    if (found == _routes.end()) return {};
    return {found->second.mode.Describe(), found->second.requests};
}

// Overwrites the entries but keeps their names. The last query and body go as well, and modes
// given in the options at construction are not put back.
void PublisherServer::Reset() {
    std::lock_guard lock(_mutex);
    for (auto& [name, route] : _routes)
        route = Route{};
    _lastConfig = {};
}

// Returns a copy, since a new request may replace the stored pair once the lock is released.
std::pair<std::string, std::string> PublisherServer::LastConfigRequest() {
    std::lock_guard lock(_mutex);
    return _lastConfig;
}

std::map<std::string, std::string> PublisherServer::LastQuery(const std::string& route) {
    std::lock_guard lock(_mutex);
    auto found = _routes.find(route);
    return found == _routes.end() ? std::map<std::string, std::string>{} : found->second.lastQuery;
}

std::string PublisherServer::LastBody(const std::string& route) {
    std::lock_guard lock(_mutex);
    auto found = _routes.find(route);
    return found == _routes.end() ? std::string{} : found->second.lastBody;
}

// httplib tries handlers of a method in the order they were registered and takes the first match,
// so the order below matters.
void PublisherServer::AddRoutes() {
    // Registered first: with an empty base path the configuration route would match them too.
    _server->Post("/_control/mode", [this](const httplib::Request& req, httplib::Response& res) {
        // A missing parameter reads as an empty string, which Parse refuses as an unknown mode,
        // giving a 400.
        std::string mode = req.get_param_value("mode");
        // A body of any length and characters rides in the request body instead of the query.
        if (mode == "body") mode += ":" + req.body;
        std::string error;
        if (!SetMode(req.get_param_value("route"), mode, &error)) {
            res.status = 400;
            res.set_content(error + "\n", "text/plain");
            return;
        }
        res.set_content(StateJson(), "application/json");
    });
    _server->Post("/_control/reset", [this](const httplib::Request&, httplib::Response& res) {
        Reset();
        res.set_content(StateJson(), "application/json");
    });
    _server->Get("/_control/state", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(StateJson(), "application/json");
    });

    const std::string& base = _options.basePath;
    // Before the configuration route, whose pattern would take them too.
    _server->Get(base + "/v2/consent", [this](const httplib::Request& req, httplib::Response& res) {
        // Several modes make Answer return true on this route, and the text depends on which one
        // applied. Using the copy from Answer keeps the two in step even if the mode is switched
        // meanwhile.
        RouteMode mode;
        if (Answer(kConsentRoute, req, res, &mode))
            res.set_content(ConsentAnswer(mode), "application/json");
    });
    _server->Get(base + "/set_consent",
                 [this](const httplib::Request& req, httplib::Response& res) {
                     if (Answer(kSetConsentRoute, req, res))
                         res.set_content(R"({"acknowledged":true})", "application/json");
                 });
    _server->Post(base + "/access", [this](const httplib::Request& req, httplib::Response& res) {
        if (Answer(kAccessRoute, req, res)) AcceptAccessRequest(req, res);
    });
    _server->Post(base + "/analytics/impression",
                  [this](const httplib::Request& req, httplib::Response& res) {
                      if (Answer(kImpressionRoute, req, res)) AcceptImpression(req, res);
                  });
    // {base}/{gameId}/{idfa}; the advertising id is empty when the device has none.
    _server->Get(base + "/(.+)/([^/]*)",
                 [this](const httplib::Request& req, httplib::Response& res) {
                     {
                         // Noted whatever the answer, so a test can see what a failing client asked
                         // for.
                         std::lock_guard lock(_mutex);
                         // With base "/v1", a request for /v1/abc/123 notes "abc" and "123", and
                         // /v1/abc/ notes "abc" and "". The first group may hold slashes:
                         // /v1/a/b/c notes "a/b" and "c".
                         _lastConfig = {req.matches[1].str(), req.matches[2].str()};
                     }
                     // The lock above has to be released by now, because Answer takes the same
                     // non-recursive mutex.
                     if (Answer(kConfigRoute, req, res)) ServeConfig(res);
                 });
}

// Updates the route's record and copies its mode under the lock, then answers from the copy, so a
// slow answer does not hold up other requests.
bool PublisherServer::Answer(const std::string& route, const httplib::Request& req,
                             httplib::Response& res, RouteMode* used) {
    RouteMode mode;
    {
        std::lock_guard lock(_mutex);
        Route& state = _routes[route];
        ++state.requests;
        // Noted whatever the answer, so a test can see what a failing client sent.
        state.lastQuery.clear();
        // A parameter given more than once keeps its last value.
        for (const auto& [name, value] : req.params)
            state.lastQuery[name] = value;
        state.lastBody = req.body;
        mode = state.mode;
        // The copy was taken first, so it still says FailTimes while failures remain. With
        // fail:2:503, requests 1 and 2 get 503 and bring the count to 0; from the third on, the
        // copy becomes Ok while the stored mode stays at fail:0:503.
        if (state.mode.kind == RouteMode::Kind::FailTimes) {
            if (state.mode.remaining > 0)
                --state.mode.remaining;
            else
                mode.kind = RouteMode::Kind::Ok;
        }
    }
    if (used) *used = mode;
    switch (mode.kind) {
    case RouteMode::Kind::Ok:
    case RouteMode::Kind::NotApplicable:
    case RouteMode::Kind::NewUser:
    case RouteMode::Kind::Consented:
        return true;
    case RouteMode::Kind::Slow:
        // After the full delay the normal answer follows; a wait cut short by Stop gives 503
        // instead.
        if (Wait(mode.seconds)) return true;
        res.status = 503;
        res.set_content("shutting down\n", "text/plain");
        return false;
    case RouteMode::Kind::Status:
    case RouteMode::Kind::FailTimes:
        res.status = mode.status;
        if (StatusHasBody(mode.status))
            res.set_content("HTTP " + std::to_string(mode.status) + "\n", "text/plain");
        return false;
    case RouteMode::Kind::Body:
        // The text goes out labelled as JSON whatever it holds, so a client's handling of wrong
        // content can be tried.
        res.set_content(mode.body, "application/json");
        return false;
    case RouteMode::Kind::Malformed:
        res.set_content(kMalformedJson, "application/json");
        return false;
    case RouteMode::Kind::Html:
        res.set_content(kHtmlPage, "text/html");
        return false;
    case RouteMode::Kind::Drop:
        Drop(req, res);
        return false;
    }
    return true;
}

// True when the whole time passed, false when Stop ended it or had already been called. The wait
// gives up the mutex while sleeping, so other requests carry on.
bool PublisherServer::Wait(double seconds) {
    std::unique_lock lock(_mutex);
    return !_wake.wait_for(lock, std::chrono::duration<double>(seconds),
                           [this] { return _stopping.load(); });
}

void PublisherServer::Drop(const httplib::Request& req, httplib::Response& res) {
    // The socket is shut down rather than closed, because httplib still owns the descriptor and
    // closes it itself. Any write it tries afterwards just fails, as Start has SIGPIPE ignored.
    const int fd = FindConnection(_port, req.remote_addr, req.remote_port);
    if (fd >= 0) {
        // The client reads end of stream before any byte of an answer.
        shutdown(fd, SHUT_RDWR);
        return;
    }
    // Without the socket, cut the answer off after its headers: still a broken transfer.
    std::fprintf(stderr, "publisher-services: connection not found, cutting the answer short\n");
    // The headers promise 64 bytes and the provider gives up before sending one, so the client
    // sees a body shorter than announced.
    res.set_content_provider(64, "application/json",
                             [](size_t, size_t, httplib::DataSink&) { return false; });
}

void PublisherServer::ServeConfig(httplib::Response& res) {
    res.set_content(_options.gameConfig.empty() ? DefaultGameConfig() : _options.gameConfig,
                    "application/json");
}

void PublisherServer::AcceptImpression(const httplib::Request& req, httplib::Response& res) {
    int64_t rowId = 0;
    bool badRequest = false;
    std::string error;
    if (!_store.Add(req.body, rowId, badRequest, error)) {
        // A record the client got wrong is 400 and a store failure 500. For example
        // {"EventType":5} gives 400 with "member EventType is not a string".
        res.status = badRequest ? 400 : 500;
        res.set_content(nlohmann::json{{"error", error}}.dump(), "application/json");
        return;
    }
    res.set_content(nlohmann::json{{"status", "ok"}, {"id", rowId}}.dump(), "application/json");
}

void PublisherServer::AcceptAccessRequest(const httplib::Request& req, httplib::Response& res) {
    const auto refuse = [&res](const std::string& why) {
        res.status = 400;
        res.set_content(nlohmann::json{{"success", false}, {"errorReason", why}}.dump(),
                        "application/json");
    };
    const auto request = nlohmann::json::parse(req.body, nullptr, false);
    if (request.is_discarded() || !request.is_object())
        return refuse("The request is not a JSON object");
    // Reports the first member in this order that is absent, empty or not a string:
    // {"Idfa":"x","Name":""} is refused with "Missing Name".
    for (const char* member : {"Idfa", "Name", "Email", "Message"}) {
        const auto found = request.find(member);
        if (found == request.end() || !found->is_string() || found->get<std::string>().empty())
            return refuse(std::string("Missing ") + member);
    }
    res.set_content(R"({"success":true,"errorReason":""})", "application/json");
}

// Takes the lock itself, so the control handlers call it only after SetMode or Reset has returned.
std::string PublisherServer::StateJson() {
    nlohmann::json state = nlohmann::json::object();
    std::lock_guard lock(_mutex);
    for (const auto& [name, route] : _routes)
        state[name] = {{"mode", route.mode.Describe()}, {"requests", route.requests}};
    // Adds to the object the loop made for the config route, so it must come after the loop.
    state[kConfigRoute]["lastGameId"] = _lastConfig.first;
    state[kConfigRoute]["lastIdfa"] = _lastConfig.second;
    return state.dump();
}

} // namespace pubsvc
