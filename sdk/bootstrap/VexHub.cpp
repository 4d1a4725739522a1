/*
 * Both records sit in one engine-kept state; callers get references and can change them.
 */
#include "sdk/bootstrap/VexHub.h"

#include "engine/core/EngineState.h"

VexHub::State& VexHub::Run() {
    return engine::EngineState<State>();
}

std::optional<VexGameData>& VexHub::GameData() {
    return Run().gameData;
}

std::string& VexHub::Idfa() {
    return Run().idfa;
}
