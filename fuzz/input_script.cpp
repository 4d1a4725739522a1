// The scripted input file (--input).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/input/InputScript.h"

// The view is not zero-terminated, so the parser has to stop at its length.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::ParseInputScript(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
