#pragma once
#include "app/Options.h"

namespace app {

// Builds the engine with every system, registers the scenes, runs the frame loop and returns
// the process exit status.
int RunProgram(const Options& options);

} // namespace app

namespace app {
// Registers the scenes of every game folder (generated at configure time).
void RegisterAllGames();
} // namespace app
