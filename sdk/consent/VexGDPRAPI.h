#pragma once
// The consent service's three exchanges. The base address is a setting of the application
// (the run's "ConsentBaseUrl"); without an http(s) base a request fails at once, so a build
// without a consent service goes straight to the failure path.
#include <functional>
#include <string>

#include "engine/net/Http.h"
#include "sdk/consent/GDPRRecords.h"

class VexGDPRAPI {
  public:
    static constexpr const char* kTag = "VexGDPRAPI";

    using Handler = std::function<void(const engine::HttpResponse&)>;

    static void GetConsent(const GetConsentRequest& request, Handler onSuccess, Handler onError);
    static void SetConsent(const SetConsentRequest& request, Handler onSuccess, Handler onError);
    // POSTs the request as JSON; a failure hands over the service's reason (or one of ours when
    // the answer was not the record).
    static void SendAccessRequest(const std::string& idfa, const std::string& email,
                                  const std::string& name, const std::string& message,
                                  std::function<void()> onSuccess,
                                  std::function<void(const AccessModifyResponse&)> onError);

    // The base address in use, without a trailing slash.
    static std::string BaseUrl();
    // The request fields read from the device, shared by the three requests.
    static GetConsentRequest DeviceRequest(const std::string& idfa);
};
