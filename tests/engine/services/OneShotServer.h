/*
 * Construction binds and listens before the serving thread starts, so Url can be used as soon as
 * the object exists. The thread takes one connection at a time and stores what it saw under a
 * mutex, while the test thread steps the engine through StepUntil and reads the lines afterwards.
 * Destruction raises the stop flag and joins the thread before closing the socket.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: answers every request on its own thread with one
// fixed status and body, and remembers the request lines it saw.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"

class OneShotServer {
  public:
    OneShotServer(int status, std::string body) : _status(status), _body(std::move(body)) {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and the system picks a free one; getsockname then reads back
        // which.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        listen(_fd, 8);
        // Members declared after _thread are already initialised here, because the thread is only
        // started in the constructor's body.
        _thread = std::thread([this] { Serve(); });
    }
    ~OneShotServer() {
        _stop = true;
        // Joining comes before close, so Serve cannot poll a descriptor that is already closed.
        _thread.join();
        close(_fd);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    // HTTP answers take real time while headless frames take almost none.
    template <class P> static void StepUntil(engine::Engine& e, P done) {
        // The limit ends the loop even if done never turns true, so callers must check their flag
        // afterwards.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            e.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::vector<std::string> RequestLines() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _lines;
    }

  private:
    void Serve() {
        while (!_stop) {
            pollfd p{_fd, POLLIN, 0};
            // The 20 ms timeout brings an idle loop back to look at _stop.
            if (poll(&p, 1, 20) <= 0) continue;
            const int c = accept(_fd, nullptr, nullptr);
            if (c < 0) continue;
            std::string request;
            char buf[2048];
            // The blank line ending the headers may be split between two reads, so the whole text
            // gathered so far is searched.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = read(c, buf, sizeof buf);
                if (n <= 0) break;
                request.append(buf, static_cast<size_t>(n));
            }
            {
                // The extra scope releases the lock before the reply is written.
                std::lock_guard<std::mutex> lock(_mutex);
                _lines.push_back(request.substr(0, request.find("\r\n")));
            }
            const std::string reply = "HTTP/1.1 " + std::to_string(_status) +
                                      " X\r\nContent-Type: application/json\r\nContent-Length: " +
                                      std::to_string(_body.size()) +
                                      "\r\nConnection: close\r\n\r\n" + _body;
            (void)!write(c, reply.data(), reply.size());
            close(c);
        }
    }

    int _status;
    std::string _body;
    int _fd = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::thread _thread;
    std::mutex _mutex;
    std::vector<std::string> _lines;
};
