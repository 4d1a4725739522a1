#pragma once
// The SDK's run-wide records that several parts read: the last game-configuration record and
// the advertising identifier in use. Kept with the engine; the start-up object fills them.
#include <optional>
#include <string>

#include "sdk/config/VexGameConfig.h"

class VexHub {
  public:
    // The last game-configuration record of this run, or none.
    static std::optional<VexGameData>& GameData();
    // The advertising identifier in use; empty until known.
    static std::string& Idfa();

  private:
    struct State {
        std::optional<VexGameData> gameData;
        std::string idfa;
    };
    static State& Run();
};
