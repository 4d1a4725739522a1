/*
 * Logs each start attempt with its key masked, then marks the SDK started only if the attempt was
 * not refused.
 */
#include "engine/services/AdSdk.h"

#include "engine/core/Engine.h"

namespace engine {

AdSdk::AdSdk(std::shared_ptr<ServiceLog> log) : _log(std::move(log)) {}
AdSdk::~AdSdk() = default;

AdSdk* AdSdk::Current() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().GetSystem<AdSdk>();
}

bool AdSdk::Start(std::string_view appKey) {
    // An empty key outranks the failing switch as the recorded reason; an empty outcome means
    // success.
    const char* outcome = appKey.empty() ? "no app key" : _failing ? "start refused" : "";
    if (_log)
        _log->Append(ServiceTable::AdSdk, "start", Json{{"app_key", MaskSecret(appKey)}}, outcome);
    if (*outcome) return false;
    _started = true;
    return true;
}

} // namespace engine
