/*
 * Load reads the shipped record and lays the base override over it; Apply then hands the trimmed
 * addresses to the clients and keeps a copy that Current returns. Until Apply has run, Current
 * gives a record with every field empty.
 */
#include "sdk/bootstrap/VexServices.h"

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/net/Json.h"
#include "engine/platform/Resources.h"
#include "sdk/analytics/VexImpression.h"
#include "sdk/config/VexGameConfig.h"

MG_JSON_RECORD(VexServices, GameConfigBaseUrl, ImpressionBaseUrl, ConsentBaseUrl, TrackerApiKey,
               SupportAddress, StoreAddress)

namespace {
struct Applied {
    VexServices services;
};

// "https://host/path/" and "https://host/path" name the same base.
std::string WithoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url;
}
} // namespace

bool VexServices::Parse(const std::string& text, VexServices& out, std::string* error) {
    std::optional<VexServices> s = engine::FromJson<VexServices>(text, error);
    if (!s) return false;
    out = std::move(*s);
    return true;
}

VexServices VexServices::Load(const std::string& baseOverride) {
    VexServices s;
    if (std::optional<std::string> text = engine::Resources::LoadText("VexServices")) {
        std::string error;
        if (!Parse(*text, s, &error)) {
            engine::EngineLog::Error("VexServices resource is not a services record: " + error);
            s = {};
        }
    }
    // Done after reading, so the override works without the resource as well; the key, support and
    // store values stay as loaded.
    if (!baseOverride.empty()) {
        const std::string base = WithoutTrailingSlash(baseOverride);
        s.GameConfigBaseUrl = s.ImpressionBaseUrl = s.ConsentBaseUrl = base;
    }
    return s;
}

void VexServices::Apply() const {
    VexGameConfig::SetBaseUrl(WithoutTrailingSlash(GameConfigBaseUrl));
    VexImpression::SetService(WithoutTrailingSlash(ImpressionBaseUrl), TrackerApiKey);
    // Stored as loaded, so addresses read through Current may still end in a slash.
    engine::EngineState<Applied>().services = *this;
}

const VexServices& VexServices::Current() {
    return engine::EngineState<Applied>().services;
}
