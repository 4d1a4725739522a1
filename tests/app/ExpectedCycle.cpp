/*
 * Replays the cycle of levels, checkpoints and unlocks in memory and compares a dumped store with
 * the result. `ExpectedAt` starts from the catalogue order, passes levels one by one and keeps a
 * snapshot after each change, then returns the snapshots with the wanted game index. `FromDump`
 * turns a JSON dump into the same `CycleState` type, so `OnTheCycle` can look for an exact match
 * and print both sides through `Describe` when there is none. The order of the catalogue rows
 * drives the replay: it decides the starting games, the rotation and the unlock order.
 */
#include "app/ExpectedCycle.h"

#include <algorithm>
#include <deque>
#include <sstream>

namespace e2e {
namespace {

constexpr int kInterval = 5;
constexpr int kInitialGames = 5;

std::string Join(const std::vector<std::string>& codes) {
    std::string s;
    for (const std::string& c : codes)
        s += (s.empty() ? "" : ",") + c;
    return s;
}

bool Has(const std::vector<std::string>& codes, const std::string& code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

} // namespace

const std::vector<std::pair<std::string, std::string>>& Catalogue() {
    static const std::vector<std::pair<std::string, std::string>> games = {
        {"Me", "MatchMemory"},   {"Rs", "RollerPaint"},  {"Mm", "Mars"},     {"50", "5050"},
        {"Bm", "ArrowDuel"},     {"Lq", "LandmarkQuiz"}, {"Lo", "LogoQuiz"}, {"Aa", "AA"},
        {"Fq", "FlagQuiz"},      {"Bf", "BasketFall"},   {"B", "Bend"},      {"Tc", "CupMonte"},
        {"Iq", "InstagramQuiz"}, {"Bq", "MovieQuiz"},    {"Dl", "LineHoop"}, {"Dh", "DunkFlap"},
        {"Aq", "AgeQuiz"},       {"Ff", "FlowLines"},
    };
    return games;
}

std::string SceneOf(const std::string& code) {
    for (const auto& [c, scene] : Catalogue())
        if (c == code) return scene;
    // An unknown code gives an empty scene name, not an error.
    return {};
}

bool IsCatalogueScene(const std::string& scene) {
    for (const auto& [c, s] : Catalogue())
        if (s == scene) return true;
    return false;
}

std::vector<CycleState> ExpectedAt(int gameIndex, const std::string& firstScene) {
    std::vector<std::string> order;
    for (const auto& [code, scene] : Catalogue())
        order.push_back(code);
    std::vector<std::string> owned(order.begin(), order.begin() + kInitialGames);
    std::deque<std::string> locked(order.begin() + kInitialGames, order.end());

    CycleState s;
    s.active = owned.back(); // the last owned game in game order starts
    s.owned = Join(owned);
    std::vector<CycleState> seen{s};

    // The owned game after `code` in game order, wrapping round.
    auto nextOwned = [&](const std::string& code) {
        // The last step, k equal to the size, lands on `code` itself, so a sole owned game follows
        // itself. From Bm at index 4, the locked codes at 5 to 17 are skipped and index 0 gives
        // Me.
        const size_t at = size_t(std::find(order.begin(), order.end(), code) - order.begin());
        for (size_t k = 1; k <= order.size(); ++k)
            if (Has(owned, order[(at + k) % order.size()])) return order[(at + k) % order.size()];
        return code;
    };
    // `extra`: the `--scene` level, which leaves the active game where it was.
    auto pass = [&](const std::string& scene, bool extra) {
        ++s.levels[scene];
        ++s.gameIndex;
        if (!extra) s.active = nextOwned(s.active);
        // The fifth pass turns progress 4 into 0 and raises the checkpoint number, even when no
        // locked game is left to offer. The extra level counts towards this too.
        s.checkpointProgress = (s.checkpointProgress + 1) % kInterval;
        if (s.checkpointProgress == 0) ++s.checkpointNo;
        if (s.checkpointProgress != 0 || locked.empty()) {
            seen.push_back(s);
            return;
        }
        // At the first checkpoint Lq and Lo leave the front, Lq becomes owned and Lo returns to
        // the back, so the second checkpoint offers Aa and Fq.
        const std::string first = locked.front();
        locked.pop_front();
        std::string second;
        if (!locked.empty()) {
            second = locked.front();
            locked.pop_front();
        }
        // The second game offered is the one remembered; when a single locked game is left, that
        // one is stored instead.
        s.lastlyAsked = second.empty() ? first : second;
        // Taken before `owned` and `active` change. Both snapshots carry the same game index,
        // which is how a completed checkpoint yields two states.
        seen.push_back(s); // the offer is open
        owned.push_back(first);
        s.owned = Join(owned);
        s.active = first;
        if (!second.empty()) locked.push_back(second); // behind every other locked game
        seen.push_back(s);
    };
    if (!firstScene.empty()) pass(firstScene, true);
    // A first scene has already used index 1, so the loop then plays one level fewer.
    while (s.gameIndex < gameIndex)
        pass(SceneOf(s.active), false);

    std::vector<CycleState> at;
    for (const CycleState& state : seen)
        if (state.gameIndex == gameIndex) at.push_back(state);
    return at;
}

CycleState FromDump(const nlohmann::json& dump) {
    CycleState s;
    // `value` throws on JSON that is not an object, so the dump has to be one.
    auto integer = [&](const char* key) { return dump.value(key, 0); };
    auto text = [&](const char* key) { return dump.value(key, std::string()); };
    s.gameIndex = integer("game_index");
    s.checkpointProgress = integer("checkpoint_progress");
    s.checkpointNo = integer("checkpoint_no");
    s.active = text("active_game_code");
    s.owned = text("unlocked_games");
    s.lastlyAsked = text("lastly_asked_game");
    const std::string suffix = "_level";
    for (auto it = dump.begin(); it != dump.end(); ++it) {
        const std::string& key = it.key();
        // "Mars_level" fills the entry "Mars"; a bare "_level" is skipped. A stored 0 would still
        // make an entry, and the comparison would then fail, since the replay only has entries for
        // scenes passed.
        if (key.size() > suffix.size() && key.ends_with(suffix) && it->is_number_integer())
            s.levels[key.substr(0, key.size() - suffix.size())] = it->get<int>();
    }
    return s;
}

std::string Describe(const CycleState& state) {
    std::ostringstream s;
    s << "game_index " << state.gameIndex << ", checkpoint " << state.checkpointNo << "/"
      << state.checkpointProgress << ", active '" << state.active << "', owned '" << state.owned
      << "', lastly asked '" << state.lastlyAsked << "', levels {";
    for (const auto& [scene, n] : state.levels)
        s << " " << scene << ":" << n;
    s << " }";
    return s.str();
}

::testing::AssertionResult OnTheCycle(const nlohmann::json& dump, const std::string& firstScene) {
    if (!dump.is_object()) return ::testing::AssertionFailure() << "no dump: " << dump;
    const CycleState got = FromDump(dump);
    // The index comes from the dump itself, so a match shows a consistent state, not how far the
    // run got. A negative index has no snapshots and fails.
    const auto expected = ExpectedAt(got.gameIndex, firstScene);
    if (std::find(expected.begin(), expected.end(), got) != expected.end())
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "stored:   " << Describe(got);
    for (const CycleState& e : expected)
        failure << "\nexpected: " << Describe(e);
    return failure;
}

} // namespace e2e
