#pragma once
// The publisher's game-configuration record, fetched once per run with one GET.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Routine.h"

struct VexGameData {
    std::string id;
    std::string ios_bundle;
    std::string android_bundle;
    int32_t vex_sdk_log_level = 0;
    int32_t delay_first_interstitial = 0;
    int32_t delay_between_interstitials = 0;
    int32_t amount_of_games_between_interstitials = 0;
    int32_t delay_interstitial_after_rewarded = 0;
    bool force_log_level = false;
    bool force_ad_conditions = false;
    bool use_sr_debugger = false;
    bool log_custom_network_events = false;
    bool log_network_load = false;
    bool log_vex_impression = false;
    bool vex_impression_event_cache = false;
};

class VexGameConfig {
  public:
    static constexpr const char* kTag = "VexGameConfig";

    // Base address of the game-configuration service (a setting of the application).
    static void SetBaseUrl(std::string url);
    static const std::string& BaseUrl();

    // GET <base>/<gameId>/<idfa> (both segments percent-encoded). A routine for the caller to
    // start; the request is released when it ends, also when it is stopped early.
    static engine::Routine Fetch(std::string gameId, std::string idfa,
                                 std::function<void(const VexGameData&)> onSuccess,
                                 std::function<void()> onError);

    // The record from a response body; false (reason in `error`) when it is not one.
    static bool ParseGameData(const std::string& body, VexGameData& out,
                              std::string* error = nullptr);

  private:
    // Set by the application for the run; kept with the engine.
    struct State {
        std::string _baseUrl;
    };
};
