// Headless engines run on a virtual clock that races real time; answers keep to it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TestServer.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Http.h"
#include "engine/platform/AppInfo.h"

using namespace engine;

namespace {

class HttpHeadlessTest : public ::testing::Test {
  protected:
    nettest::TestServer server;
    Engine engine{EngineConfig{}};
    HttpClient& client = engine.AddSystem(std::make_unique<HttpClient>());
    SceneObject& host = SceneObject::Create("host");

    struct Outcome {
        int64_t frame = -1;
        HttpResponse response;
    };
    // Starts a GET in the update of frame `startFrame` and runs until it resumed (or a limit).
    Outcome Fetch(const std::string& path, double timeout, int64_t startFrame = 4) {
        Outcome out;
        auto fetch = [&]() -> Routine {
            co_await WaitUntil{[&] { return Time::FrameCount() >= startFrame; }};
            out.response = co_await Http::Get(server.Url(path), {}, timeout);
            out.frame = Time::FrameCount();
        };
        host.StartRoutine(fetch());
        for (int i = 0; i < 200 && out.frame < 0; ++i)
            engine.Step();
        return out;
    }
    // Whole frames of 1/60 s covering `seconds`.
    static int64_t Frames(double seconds) { return std::lround(std::ceil(seconds * 60 - 1e-6)); }
};

struct TimingCase {
    const char* path;
    double timeout;
    int64_t afterFrames; // from the frame the request started in
    bool succeeds;
};

TEST_F(HttpHeadlessTest, AnAnswerArrivesAtAFrameFixedByItsStartNotByTheServersSpeed) {
    const int64_t latency = Frames(HttpClient::kHeadlessLatencySeconds);
    const TimingCase cases[] = {
        {"/ok", 5, latency, true},
        {"/delay?ms=200", 5, latency, true}, // the client waits for it at that frame
        {"/missing", 5, latency, false},
        {"/slow", 0.4, Frames(0.4), false}, // a time-out lands at its virtual deadline
        {"/ok", 0.08, Frames(0.08), true},  // an answer never comes after the deadline
    };
    int64_t start = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Outcome o = Fetch(c.path, c.timeout, start);
        EXPECT_EQ(o.frame, start + c.afterFrames);
        EXPECT_EQ(o.response.Succeeded(), c.succeeds) << o.response.error;
        if (std::string(c.path) == "/slow") {
            EXPECT_EQ(o.response.error, "HTTP request timed out after 0.4 s");
        }
        start = o.frame + 3;
    }
}

TEST_F(HttpHeadlessTest, SwitchingTheNetworkOffFailsRunningRequestsAtTheNextFrame) {
    HttpRequest running = Http::Get(server.Url("/delay?ms=50"));
    engine.RunFrames(2);
    AppInfo::SetReachability(Reachability::NotReachable);
    engine.Step();
    ASSERT_TRUE(running.IsDone());
    EXPECT_EQ(running.Response().error, "no internet connection: the device is offline");
    AppInfo::SetReachability(Reachability::ViaLocalArea);
}

} // namespace
