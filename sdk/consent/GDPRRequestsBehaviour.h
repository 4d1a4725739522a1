#pragma once
// Carries the consent service's requests on a scene object of its own, kept for the run, so a
// request outlives the scene that asked for it. Only a 200 without a transport error succeeds.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/net/Http.h"

class GDPRRequestsBehaviour : public engine::Behaviour,
                              public engine::Singleton<GDPRRequestsBehaviour> {
  public:
    static constexpr const char* kTag = "GDPRRequestsBehaviour";
    static constexpr double kGetTimeoutSeconds = 3;
    static constexpr double kPostTimeoutSeconds = 5;

    using Handler = std::function<void(const engine::HttpResponse&)>;

    // The live instance, made (kept across scene loads) on first use.
    static GDPRRequestsBehaviour& Obtain();

    void MakeGetRequest(std::string url, Handler onSuccess, Handler onError);
    void MakePostRequest(std::string url, std::string data, Handler onSuccess, Handler onError);

    void Awake() override;

  private:
    engine::Routine GetRoutine(std::string url, Handler onSuccess, Handler onError);
    engine::Routine PostRoutine(std::string url, std::string data, Handler onSuccess,
                                Handler onError);
    static bool Succeeded(const engine::HttpResponse& response);
};
