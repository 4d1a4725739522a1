#pragma once
// Starts the social SDK once per run and reports app activations: after the start-up and each
// time the application comes back from the background. While the SDK's own screens cover the
// game, the game's time stands still.
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

class VexFacebookManager : public engine::Behaviour, public engine::Singleton<VexFacebookManager> {
  public:
    static constexpr const char* kTag = "VexFacebookManager";

    void InitFacebook();
    bool DidInit() const { return _didInit; }

    void Awake() override;
    void OnApplicationPause(bool paused) override;

  private:
    static void InitCallback();
    static void OnHideUnity(bool shown);
    bool _didInit = false;
};
