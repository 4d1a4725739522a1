// The game-configuration record from the publisher's service.
#include <cstddef>
#include <cstdint>
#include <string>

#include "sdk/config/VexGameConfig.h"

// Gives the parser arbitrary bytes as text and ignores both result and error, since a refused
// record is a normal outcome.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VexGameData out;
    std::string error;
    VexGameConfig::ParseGameData(std::string(reinterpret_cast<const char*>(data), size), out,
                                 &error);
    return 0;
}
