// The sorting quizzes' data files ("name;number" lines).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "games/quiz/common/SortingData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quiz::ParseSortingData(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    return 0;
}
