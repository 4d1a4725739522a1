// The version gate's reading of a version text ("1.4.1"): a piece that is no whole number is an
// argument error, which the gate catches; anything else must not crash.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "shell/GameManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        GameManager::VersionNumber(std::string_view(reinterpret_cast<const char*>(data), size),
                                   "actual version");
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
