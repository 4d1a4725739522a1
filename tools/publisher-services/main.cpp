// The publisher's services on the loopback interface, for running beside the game and in tests.
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <iostream>

#include "tools/publisher-services/PublisherServer.h"

int main(int argc, char** argv) {
    pubsvc::PublisherOptions options;
    bool help = false;
    std::string error;
    if (!pubsvc::ParseCommandLine({argv + 1, argv + argc}, options, help, error)) {
        std::cerr << "publisher-services: " << error << "\n" << pubsvc::Usage();
        return 2;
    }
    if (help) {
        std::cout << pubsvc::Usage();
        return 0;
    }

    // Blocked before any thread starts, so every thread inherits the mask and the signals
    // reach only the sigwait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    pubsvc::PublisherServer server(options);
    if (!server.Start(error)) {
        std::cerr << "publisher-services: " << error << "\n";
        return 1;
    }
    // The only line on standard output, so a script can read the port of --port 0.
    std::cout << server.Port() << std::endl;
    std::cerr << "publisher-services: serving " << server.BaseUrl() << ", impressions in "
              << server.Store().Path() << "\n";

    int received = 0;
    sigwait(&stopSignals, &received);
    std::cerr << "publisher-services: " << (received == SIGINT ? "SIGINT" : "SIGTERM")
              << ", stopping\n";
    server.Stop();
    return 0;
}
