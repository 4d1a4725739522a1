/*
 * Gives the network tests fixed answers to ask for, together with a log of what arrived. The
 * constructor registers the routes, binds a free port and returns once the server is listening;
 * the destructor ends waiting handlers before it stops the server and joins its thread. Handlers
 * run on the server's threads, so the log is guarded by a mutex and the stop flag is atomic. Two
 * helpers complete the set: one finds a port that refuses connections, the other pumps a client
 * until a request is done.
 */
#pragma once
// A real HTTP server on 127.0.0.1, run on its own thread for the duration of a test.
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "engine/net/Http.h"

namespace nettest {

// Header names may repeat, hence the multimap. Its lookup is case-sensitive, so a test must spell
// a name as it was sent.
struct ReceivedRequest {
    std::string method;
    std::string path;
    std::string body;
    std::multimap<std::string, std::string> headers;
};

class TestServer {
  public:
    TestServer() {
        // One request per connection: a kept-alive socket would hold up stop().
        _server.set_keep_alive_max_count(1);
        Route(&httplib::Server::Get, "/ok",
              [](const auto&, auto& res) { res.set_content("hello", "text/plain"); });
        Route(&httplib::Server::Get, "/missing", [](const auto&, auto& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        Route(&httplib::Server::Get, "/broken", [](const auto&, auto& res) { res.status = 500; });
        Route(&httplib::Server::Get, "/created", [](const auto&, auto& res) { res.status = 201; });
        Route(&httplib::Server::Get, "/redirect",
              [](const auto&, auto& res) { res.set_redirect("/ok"); });
        Route(&httplib::Server::Get, "/redirect-file",
              [](const auto&, auto& res) { res.set_redirect("file:///etc/hostname"); });
        Route(&httplib::Server::Get, "/record", [](const auto&, auto& res) {
            res.set_content(R"({"name":"ann","points":7})", "application/json");
        });
        Route(&httplib::Server::Get, "/notjson",
              [](const auto&, auto& res) { res.set_content("<html>busy</html>", "text/html"); });
        // Waits in slices of 5 ms, so that a test ending early does not have to sit out the whole
        // 3 seconds in the destructor.
        Route(&httplib::Server::Get, "/slow", [this](const auto&, auto& res) {
            auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            while (!_stopping && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            res.set_content("late", "text/plain");
        });
        // Answers after ?ms= milliseconds of real time.
        Route(&httplib::Server::Get, "/delay", [this](const auto& req, auto& res) {
            // The ms parameter must be present and numeric, because std::stoi throws on other
            // text.
            const auto until = std::chrono::steady_clock::now() +
                               std::chrono::milliseconds(std::stoi(req.get_param_value("ms")));
            while (!_stopping && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            res.set_content("late", "text/plain");
        });
        // A body without end, sent in chunks until the client gives up.
        Route(&httplib::Server::Get, "/endless", [this](const auto&, auto& res) {
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                static const std::string chunk(16 * 1024, 'x');
                // Returning false ends the answer, either because the server is stopping or
                // because the client has closed the connection.
                return !_stopping && sink.write(chunk.data(), chunk.size());
            });
        });
        // Announces a gigabyte.
        Route(&httplib::Server::Get, "/huge", [this](const auto&, auto& res) {
            // The length of 2^30 bytes is sent in the header before any body data, so a client can
            // refuse the answer on that alone.
            res.set_content_provider(
                size_t{1} << 30, "text/plain",
                [this](size_t, size_t length, httplib::DataSink& sink) {
                    static const std::string chunk(16 * 1024, 'y');
                    // The provider is called again for what is left; the minimum keeps the last
                    // piece from running past the announced length.
                    return !_stopping && sink.write(chunk.data(), std::min(length, chunk.size()));
                });
        });
        Route(&httplib::Server::Post, "/echo",
              [](const auto& req, auto& res) { res.set_content(req.body, "text/plain"); });
        // Binding happens here and not on the thread, so the port is known before anyone can call
        // Url.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Waits for the listening loop, so that a very short test cannot reach stop() before the
        // server has started.
        while (!_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TestServer() {
        // The flag comes first: handlers still looping must see it, or stopping would wait for
        // them. The join must follow stop(), which is what lets the thread's function return.
        _stopping = true;
        _server.stop();
        _thread.join();
    }
    // The handlers and the thread hold a pointer to this object, so it must not be copied.
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    std::vector<ReceivedRequest> Received() const {
        // Returns a copy made under the lock, so the caller can read it while further requests
        // arrive.
        std::lock_guard lock(_mutex);
        return _received;
    }

  private:
    // Registers a handler that first notes the request (before any answer goes out).
    template <class F>
    void Route(httplib::Server& (httplib::Server::*add)(const std::string&,
                                                        httplib::Server::Handler),
               const std::string& path, F handler) {
        (_server.*add)(path, [this, handler](const httplib::Request& req, httplib::Response& res) {
            {
                // The lock covers only the log entry. Holding it during the handler would block
                // other requests and Received() for as long as a slow answer takes.
                std::lock_guard lock(_mutex);
                // The path is stored without its query string, so a request for /delay?ms=5 is
                // logged as /delay.
                _received.push_back({req.method, req.path, req.body, {}});
                // Copied one by one because the library's header map has a different type, one
                // that ignores case.
                for (const auto& [k, v] : req.headers)
                    _received.back().headers.emplace(k, v);
            }
            handler(req, res);
        });
    }

    httplib::Server _server;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::thread _thread;
    mutable std::mutex _mutex;
    std::vector<ReceivedRequest> _received;
};

// A port on 127.0.0.1 that nothing listens on.
inline int ClosedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which asks the system to pick a free one;
    // getsockname then reads which it was. The socket never listens and is closed before the port
    // is returned.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

// Pumps until the request completes (or a generous limit passes).
inline const engine::HttpResponse& Await(engine::HttpClient& client, engine::HttpRequest& req,
                                         double limitSeconds = 10) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!req.IsDone() && std::chrono::steady_clock::now() < until) {
        client.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // After the limit has passed this is the response of an unfinished request, so callers check
    // IsDone or the result before relying on it.
    return req.Response();
}

} // namespace nettest
