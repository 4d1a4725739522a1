// The consent service's answers: the consent result with its screen texts, the set-consent
// acknowledgement and the access answer. A body of the wrong shape is refused, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "sdk/consent/GDPRRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    GetConsentResult consent;
    GetConsentResult::Parse(text, consent, &error);
    GetConsentResultGDPRText texts;
    GetConsentResultGDPRText::Parse(text, texts, &error);
    SetConsentResult acknowledged;
    SetConsentResult::Parse(text, acknowledged, &error);
    AccessModifyResponse access;
    AccessModifyResponse::Parse(text, access, &error);
    return 0;
}
