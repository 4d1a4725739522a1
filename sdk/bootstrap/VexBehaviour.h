#pragma once
// The SDK's start-up object, placed in the application's start-up scene and kept for the run:
// at creation it sets the SDK log level and writes the settings; at its first start it starts
// the social SDK, the analytics service, the attribution SDK and the connectivity routine.
// The consent flow reports to it; the first answer starts the ad layer.
// It is also the SDK's static hub: connectivity and games-played events, the attribution and
// game-configuration records of the run, the advertising identifier in use.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Listeners.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/services/Attribution.h"
#include "sdk/bootstrap/VexEvent.h"
#include "sdk/bootstrap/VexSettings.h"
#include "sdk/config/VexGameConfig.h"
#include "sdk/consent/GDPRConsent.h"

class VexBehaviour : public engine::Behaviour, public engine::Singleton<VexBehaviour> {
  public:
    static constexpr const char* kVersion = "1.4.1";

    // Raised once, when connectivity is first seen.
    static VexEvent<>& OnConnectedToInternet();
    static VexEvent<>& OnGamePlayedEvent();
    // Forwarded once the SDK handled a consent answer.
    static VexEvent<>& GDPROnConsentGiven();
    static VexEvent<>& GDPROnConsentUpdated();
    // Raised when the ad-mediation SDK finished starting.
    static VexEvent<>& OnMopubReady();
    // Raised by the consent screens.
    static VexEvent<>& GDPRFlowStarted();
    static VexEvent<>& GDPRFlowEnded();
    // The last attribution the attribution SDK told of, and the last game configuration.
    static std::optional<engine::AttributionRecord>& UserAttribution();
    static std::optional<VexGameData>& GameData();

    // Starts a routine on the live instance; an invalid handle without one.
    static engine::RoutineHandle RunRoutine(engine::Routine routine);
    static void OnGamePlayed();
    static std::string GetIdfa();
    // Once the advertising identifier is known: fetches the game configuration.
    void InitGameConfig(const std::string& userIdentifier);
    // Opens the consent settings through the opener the consent screens install.
    void ShowGDPRSettings();
    static std::function<void()>& GDPRSettingsOpener();
    // The SDK rating prompt's threshold of games played.
    void InitAppRater(int32_t minimumGamesPlayed);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine ConnectivityRoutine();
    void StartAttribution();
    void OnGameConfigFetchSuccess(const VexGameData& config);
    static void OnGameConfigFetchError();
    void OnConsentGiven(const GDPRConsent& consent);
    void OnConsentUpdated(const GDPRConsent& consent);
    void WriteSettings() const;

    struct State {
        VexEvent<> onConnectedToInternet;
        VexEvent<> onGamePlayedEvent;
        VexEvent<> gdprOnConsentGiven, gdprOnConsentUpdated, onMopubReady;
        VexEvent<> gdprFlowStarted, gdprFlowEnded;
        std::function<void()> gdprSettingsOpener;
        std::optional<engine::AttributionRecord> userAttribution;
        std::optional<VexGameData> gameData;
        std::string idfa;
    };
    static State& Run();

    VexSettings _settings;
    std::string _logTag = "VexBehaviour";
    engine::Subscription _connectedHandler;
};
