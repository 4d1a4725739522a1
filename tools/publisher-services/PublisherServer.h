#pragma once
// A loopback stand-in for the publisher's services: the game-configuration record, the
// impression tracker and the consent service, each route with a switchable answer so clients
// can be tried against faults.
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/publisher-services/ImpressionStore.h"
#include "tools/publisher-services/RouteMode.h"

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace pubsvc {

// The routes whose answers can be switched.
inline constexpr const char* kConfigRoute = "config";
inline constexpr const char* kImpressionRoute = "impression";
// GET {base}/v2/consent, GET {base}/set_consent and POST {base}/access.
inline constexpr const char* kConsentRoute = "consent";
inline constexpr const char* kSetConsentRoute = "set_consent";
inline constexpr const char* kAccessRoute = "access";
inline constexpr const char* kRouteNames[] = {kConfigRoute, kImpressionRoute, kConsentRoute,
                                              kSetConsentRoute, kAccessRoute};
bool IsRouteName(const std::string& name);

struct PublisherOptions {
    std::string host = "127.0.0.1";
    int port = 0; // 0: any free port
    // Path in front of both routes ("" or e.g. "/v1"); the control routes stay at the root.
    std::string basePath;
    std::string dataDir = "out/pub";
    // The game-configuration document served as it is; empty serves DefaultGameConfig().
    std::string gameConfig;
    std::map<std::string, RouteMode> modes;
};

// A record with every member the game reads, impression reporting switched on.
std::string DefaultGameConfig();
// The consent route's answers: outside the rules, a first-time user inside them (with the
// English screen texts), and a user who chose before.
std::string ConsentAnswer(const RouteMode& mode);
// The 52 screen texts of a first-time user's answer, in English.
std::string EnglishConsentTexts();

// Reads the program's arguments into `options` (a --config file is read and checked here).
// False with a message in `error` on a bad argument; `help` is set for --help.
bool ParseCommandLine(const std::vector<std::string>& args, PublisherOptions& options, bool& help,
                      std::string& error);
std::string Usage();

struct RouteState {
    std::string mode;
    int requests = 0;
};

class PublisherServer {
  public:
    explicit PublisherServer(PublisherOptions options);
    ~PublisherServer();
    PublisherServer(const PublisherServer&) = delete;
    PublisherServer& operator=(const PublisherServer&) = delete;

    // Opens the store, binds and serves on a thread of its own; false with a message on failure.
    bool Start(std::string& error);
    // Ends waits in progress, stops listening and joins the thread; safe to call twice.
    void Stop();
    int Port() const { return _port; }
    std::string BaseUrl() const;

    bool SetMode(const std::string& route, const std::string& mode, std::string* error = nullptr);
    RouteState State(const std::string& route);
    // Every route back to ok and its request count to zero; stored records stay.
    void Reset();
    // Game id and advertising id of the last game-configuration request.
    std::pair<std::string, std::string> LastConfigRequest();
    // Query parameters of the last request on a GET route, and the body of the last one on a
    // POST route; empty before any.
    std::map<std::string, std::string> LastQuery(const std::string& route);
    std::string LastBody(const std::string& route);

    ImpressionStore& Store() { return _store; }

  private:
    struct Route {
        RouteMode mode;
        int requests = 0;
        std::map<std::string, std::string> lastQuery;
        std::string lastBody;
    };

    void AddRoutes();
    // Counts the request and applies the route's mode; true when the normal answer should follow.
    // `used` (when given) receives the mode the answer followed.
    bool Answer(const std::string& route, const httplib::Request& req, httplib::Response& res,
                RouteMode* used = nullptr);
    bool Wait(double seconds);
    void Drop(const httplib::Request& req, httplib::Response& res);
    void ServeConfig(httplib::Response& res);
    void AcceptImpression(const httplib::Request& req, httplib::Response& res);
    static void AcceptAccessRequest(const httplib::Request& req, httplib::Response& res);
    std::string StateJson();

    PublisherOptions _options;
    std::unique_ptr<httplib::Server> _server;
    ImpressionStore _store;
    std::thread _thread;
    std::atomic<bool> _stopping{false};
    int _port = 0;
    std::mutex _mutex;
    std::condition_variable _wake; // ends slow answers early at shutdown
    std::map<std::string, Route> _routes;
    std::pair<std::string, std::string> _lastConfig;
};

} // namespace pubsvc
