// The remote configuration getters' readings of a text value as a number.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sdk/config/VexRemoteConfigManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    VexRemoteConfigManager::ParseInt(text);
    VexRemoteConfigManager::ParseFloat(text);
    VexRemoteConfigManager::ParseDouble(text);
    return 0;
}
