// The shipped remote defaults file ("key;value" lines).
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "sdk/config/VexRemoteConfigManager.h"

// The map is new on each run, so no entry carries over between inputs; the pairs read are not
// checked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::map<std::string, std::string> out;
    VexRemoteConfigManager::ParseDefaults(
        std::string_view(reinterpret_cast<const char*>(data), size), out);
    return 0;
}
