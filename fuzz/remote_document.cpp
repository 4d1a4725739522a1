// The remote configuration document (a JSON object of values).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/services/RemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    engine::RemoteConfigService::ParseDocument(
        std::string_view(reinterpret_cast<const char*>(data), size), &error);
    return 0;
}
