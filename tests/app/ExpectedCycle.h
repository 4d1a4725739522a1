#pragma once
// What the store of a fresh player holds while the bots play with the shipped settings: five
// games owned (Me, Rs, Mm, 50, Bm; Bm first), a checkpoint every five passes, each offering the
// next two locked games in game order, of which the first is taken and the other goes to the
// back of the locked games. Written out here on its own, so the program is checked against the
// rules rather than against itself.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace e2e {

struct CycleState {
    int gameIndex = 0, checkpointProgress = 0, checkpointNo = 0;
    std::string active, owned, lastlyAsked;
    std::map<std::string, int> levels; // scene name -> levels passed there

    bool operator==(const CycleState&) const = default;
};

// The eighteen codes in the default game order with their scenes.
const std::vector<std::pair<std::string, std::string>>& Catalogue();
std::string SceneOf(const std::string& code);
bool IsCatalogueScene(const std::string& scene);

// The states the store can show once `gameIndex` levels are passed: one, or two at a completed
// checkpoint (the offer still on screen, then answered). `firstScene` is a scene played once
// before the cycle (`--scene`); empty for none.
std::vector<CycleState> ExpectedAt(int gameIndex, const std::string& firstScene = "");

// The shell's progress keys of a `--dump-prefs` object (absent keys read as their defaults).
CycleState FromDump(const nlohmann::json& dump);
std::string Describe(const CycleState& state);

// The dumped progress is one of the states the cycle can be in at its game index.
::testing::AssertionResult OnTheCycle(const nlohmann::json& dump,
                                      const std::string& firstScene = "");

} // namespace e2e
