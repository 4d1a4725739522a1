/*
 * Runs HTTP GET and POST requests as routines on one shared component and reports each outcome
 * through a pair of handlers. Obtain creates the component on first use, and Awake removes a
 * second one that appears by another way. The Make methods start a routine and return; the routine
 * waits for the transfer, applies the common success test, and calls one handler if it was given.
 */
#include "sdk/consent/GDPRRequestsBehaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "sdk/bootstrap/VexLog.h"

GDPRRequestsBehaviour& GDPRRequestsBehaviour::Obtain() {
    if (GDPRRequestsBehaviour* live = Instance()) return *live;
    engine::SceneObject& host = engine::SceneObject::Create("GDPRRequestsBehaviour");
    GDPRRequestsBehaviour& made = host.AddComponent<GDPRRequestsBehaviour>();
    // Claimed at once: a request may be made before the next frame wakes new objects.
    made.ClaimInstance(made);
    // Awake still runs later for this object; it finds itself as the instance and passes its
    // duplicate check.
    return made;
}

void GDPRRequestsBehaviour::Awake() {
    if (GDPRRequestsBehaviour* first = Instance(); first && first != this) {
        VexLog::Warn(kTag, "GDPRRequestsBehaviour is already initialized! Please avoid creating "
                           "multiple instance of GDPRRequestsBehaviour. This object will be "
                           "destroyed: " +
                               Owner().Name());
        // This destroys the owning scene object, not just the component, so other components on a
        // duplicate's object go with it. Returning before ClaimInstance leaves the first instance
        // in place.
        Owner().Destroy();
        return;
    }
    ClaimInstance(*this);
}

bool GDPRRequestsBehaviour::Succeeded(const engine::HttpResponse& response) {
    return response.error.empty() && response.code == 200;
}

void GDPRRequestsBehaviour::MakeGetRequest(std::string url, Handler onSuccess, Handler onError) {
    StartRoutine(GetRoutine(std::move(url), std::move(onSuccess), std::move(onError)));
}

void GDPRRequestsBehaviour::MakePostRequest(std::string url, std::string data, Handler onSuccess,
                                            Handler onError) {
    StartRoutine(
        PostRoutine(std::move(url), std::move(data), std::move(onSuccess), std::move(onError)));
}

// Parameters are by value so that they live in the coroutine frame while the transfer is pending.
engine::Routine GDPRRequestsBehaviour::GetRoutine(std::string url, Handler onSuccess,
                                                  Handler onError) {
    // Owned by the routine's frame: released when it ends, also when it is stopped early.
    engine::HttpRequest request = engine::Http::Get(std::move(url), {}, kGetTimeoutSeconds);
    co_await request;
    const engine::HttpResponse& response = request.Response();
    if (Succeeded(response)) {
        // The response belongs to `request` in this frame, so a handler must copy what it wants to
        // keep after returning.
        if (onSuccess) onSuccess(response);
        co_return;
    }
    VexLog::Error(kTag, "GDPR request failed!");
    if (onError) onError(response);
}

// Follows the same path as GetRoutine, but labels the body as JSON and allows 5 seconds instead of
// 3.
engine::Routine GDPRRequestsBehaviour::PostRoutine(std::string url, std::string data,
                                                   Handler onSuccess, Handler onError) {
    engine::HttpRequest request =
        engine::Http::Post(std::move(url), std::move(data), {{"Content-Type", "application/json"}},
                           kPostTimeoutSeconds);
    co_await request;
    const engine::HttpResponse& response = request.Response();
    if (Succeeded(response)) {
        if (onSuccess) onSuccess(response);
        co_return;
    }
    VexLog::Error(kTag, "Post request failed!");
    // The handler gets the full response, so it can tell a transport error from a refused status
    // by whether response.error is empty.
    if (onError) onError(response);
}
