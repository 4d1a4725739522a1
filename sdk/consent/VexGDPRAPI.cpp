/*
 * Builds the consent service's requests and hands them to GDPRRequestsBehaviour. The two consent
 * exchanges are GETs with their fields in the query, and the raw response goes straight to the
 * caller's handler. The access request is a JSON POST whose answer is judged here before the
 * caller hears of success. When the address or the identifier is unusable, the error handler runs
 * before the call returns, so callers must be ready for it to run inside their own call.
 */
#include "sdk/consent/VexGDPRAPI.h"

#include "engine/platform/AppInfo.h"
#include "sdk/bootstrap/VexLog.h"
#include "sdk/bootstrap/VexServices.h"
#include "sdk/consent/GDPRRequestsBehaviour.h"
#include "sdk/consent/VexGDPRUtils.h"

namespace {

// A failure that never reached the network, answered like one that did.
void FailAtOnce(const VexGDPRAPI::Handler& onError, const std::string& why) {
    engine::HttpResponse response;
    response.error = why;
    if (onError) onError(response);
}

// Nothing is put between path and query, so the request's ToString has to bring its own separator.
// False means nothing was sent and onError has already run.
bool Get(const std::string& path, const std::string& query, VexGDPRAPI::Handler onSuccess,
         VexGDPRAPI::Handler onError) {
    const std::string base = VexGDPRAPI::BaseUrl();
    if (!engine::Http::IsWebAddress(base)) {
        FailAtOnce(onError, "no consent service address is set");
        return false;
    }
    // The handlers are moved only here, after the address check, because the failure path above
    // still needs onError.
    GDPRRequestsBehaviour::Obtain().MakeGetRequest(base + path + query, std::move(onSuccess),
                                                   std::move(onError));
    return true;
}

} // namespace

std::string VexGDPRAPI::BaseUrl() {
    std::string url = VexServices::Current().ConsentBaseUrl;
    // The paths appended later start with a slash, so every trailing one goes: a base ending in
    // "//" loses both. The empty test keeps back() off an empty string.
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url;
}

GetConsentRequest VexGDPRAPI::DeviceRequest(const std::string& idfa) {
    GetConsentRequest r;
    r.BundleId = engine::AppInfo::Identifier();
    r.DeviceId = engine::AppInfo::DeviceUniqueIdentifier();
    r.SdkVersion = VexGDPRUtils::GetSDKVersion();
    r.Os = VexGDPRUtils::GetOs();
    r.AppVersion = engine::AppInfo::Version();
    r.Locale = VexGDPRUtils::GetLocale();
    r.Idfa = idfa;
    return r;
}

void VexGDPRAPI::GetConsent(const GetConsentRequest& request, Handler onSuccess, Handler onError) {
    Get("/v2/consent", request.ToString(), std::move(onSuccess), std::move(onError));
}

void VexGDPRAPI::SetConsent(const SetConsentRequest& request, Handler onSuccess, Handler onError) {
    Get("/set_consent", request.ToString(), std::move(onSuccess), std::move(onError));
}

void VexGDPRAPI::SendAccessRequest(const std::string& idfa, const std::string& email,
                                   const std::string& name, const std::string& message,
                                   std::function<void()> onSuccess,
                                   std::function<void(const AccessModifyResponse&)> onError) {
    AccessModifyRequest request;
    // Assigning through the base type fills the shared device fields and leaves the access
    // request's own fields to the lines below.
    static_cast<GetConsentRequest&>(request) = DeviceRequest(idfa);
    request.UserStatus = VexGDPRUtils::GetUserStatus();
    request.Name = name;
    request.Email = email;
    request.Message = message;
    // A reason for every failure: the service's own, else what was wrong with its answer.
    auto reasonOf = [](const engine::HttpResponse& response, std::string& reason) {
        // Writes to reason only when something is wrong, so a reason still empty afterwards means
        // success. The service's own words win over the status: code 500 with errorReason "busy"
        // gives "busy", and "HTTP 500" appears only when a readable answer names no reason and
        // there is no transport error.
        AccessModifyResponse answer;
        std::string why;
        if (!AccessModifyResponse::Parse(response.body, answer, &why))
            reason = !response.error.empty() ? response.error
                     : response.body.empty()
                         ? "The service sent an empty answer"
                         : "The service's answer is not a response record: " + why;
        else if (!answer.errorReason.empty())
            reason = answer.errorReason;
        else if (!response.error.empty())
            reason = response.error;
        else if (response.code != 200)
            reason = "HTTP " + std::to_string(response.code);
        else if (!answer.success)
            reason = "The service refused the request without a reason";
    };
    // Captures copies, because the answer can arrive after this function has returned.
    auto failed = [onError, reasonOf](const engine::HttpResponse& response) {
        AccessModifyResponse answer;
        reasonOf(response, answer.errorReason);
        VexLog::D(kTag, "Access modify request error!");
        if (onError) onError(answer);
    };
    // Empty, or the all-zero identifier of every player who limits tracking: it would
    // address all of them at once.
    if (idfa.empty() || idfa.find_first_not_of("0-") == std::string::npos) {
        VexLog::D(kTag, "Access modify request error!");
        if (onError) onError(AccessModifyResponse{false, "Invalid IDFA"});
        return;
    }
    const std::string base = BaseUrl();
    if (!engine::Http::IsWebAddress(base)) {
        // Goes through the same handler as a network failure, so the caller gets an
        // AccessModifyResponse with this text as its reason.
        engine::HttpResponse none;
        none.error = "no consent service address is set";
        failed(none);
        return;
    }
    GDPRRequestsBehaviour::Obtain().MakePostRequest(
        base + "/access", request.ToJson(),
        [onSuccess, reasonOf, failed](const engine::HttpResponse& response) {
            // A 200 that is empty, a page, or a refusal did not take the request.
            std::string reason;
            // Reaching the success handler is not enough: a readable 200 with success false and no
            // reason still ends in failed, which works out the same reason again.
            reasonOf(response, reason);
            if (!reason.empty()) return failed(response);
            VexLog::D(kTag, "Access modify request successfully sent.");
            if (onSuccess) onSuccess();
        },
        failed);
}
