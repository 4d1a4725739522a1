/*
 * Runs the cycle from level to level: it works out which games the player owns, loads the scene of
 * the active one and handles the end of a level. Activation reads the settings, stores remote
 * orders if the app version allows, and lets SetUserGames turn the stored text into the playing
 * and offering queues before a scene is loaded. A pass or skip hands the playing queue to
 * PrefsManager and then starts the stored active game. If a pass completes a checkpoint while a
 * game is still locked, an unlock offer opens instead and the routine ends without loading a
 * scene.
 */
#include "shell/GameManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/PlayerPrefs.h"
#include "sdk/ads/VexAds.h"
#include "sdk/analytics/VexAnalytics.h"
#include "sdk/config/VexRemoteConfigManager.h"
#include "shell/GameCatalogue.h"
#include "shell/GameConfig.h"
#include "shell/PrefsManager.h"
#include "shell/SunAnimation.h"
#include "shell/UIManager.h"
#include "toolkit/ExtensionMethods.h"

using engine::Vec2;

namespace {

using Codes = std::vector<std::string>;

bool Contains(const Codes& list, const std::string& code) {
    return std::find(list.begin(), list.end(), code) != list.end();
}

// Split and trimmed, repeats dropped (first occurrence kept).
Codes DistinctCodes(const std::string& stored) {
    // The comparison is exact, so "Bm,BM" keeps both codes here; GamesOfOrder and OnlyIn drop
    // repeats that differ only in case.
    Codes out;
    for (std::string& code : ExtensionMethods::TrimSplit(stored, U','))
        if (!Contains(out, code)) out.push_back(std::move(code));
    return out;
}

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameGame(const std::string& a, const std::string& b) {
    // The four-iterator form also compares lengths, so "B" and "BM" differ although one begins the
    // other.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}

// The order's own spelling of `code` (codes name one game whatever their letter case), or null.
const std::string* InOrder(const Codes& order, const std::string& code) {
    // The pointer refers into `order` and lasts only while that vector is unchanged.
    for (const std::string& c : order)
        if (SameGame(c, code)) return &c;
    return nullptr;
}

// The codes of `codes` that the order holds, spelled as the order spells them, in the order of
// `codes`, repeats dropped.
Codes OnlyIn(const Codes& codes, const Codes& order) {
    // With codes BM, bm, XX and an order that spells the game "Bm", the result is one "Bm": both
    // spellings map to the order's before the repeat check, and XX drops out.
    Codes out;
    for (const std::string& code : codes)
        if (const std::string* spelled = InOrder(order, code))
            if (!Contains(out, *spelled)) out.push_back(*spelled);
    return out;
}

// The catalogue games of a stored order, repeats in any case dropped. Codes that name no game
// are left out (named in the log); an order without a single game reads as the default.
Codes GamesOfOrder(const std::string& stored, const char* key) {
    Codes games, unknown;
    for (const std::string& code : DistinctCodes(stored)) {
        if (!FindGame(code)) {
            // An empty piece matches no record and is dropped without being named in the log.
            if (!code.empty()) unknown.push_back(code);
        } else if (!InOrder(games, code)) {
            // The stored spelling is kept, not the catalogue's, so later comparisons with this
            // order must ignore case or use its spelling.
            games.push_back(code);
        }
    }
    if (!unknown.empty()) {
        std::string names;
        for (const std::string& code : unknown)
            names += (names.empty() ? "'" : ", '") + code + "'";
        engine::EngineLog::Warning(std::string("stored ") + key + ": " + names +
                                   " name no game; left out");
    }
    if (games.empty()) {
        engine::EngineLog::Warning(std::string("stored ") + key +
                                   " holds no game; the default order is used");
        return DistinctCodes(GameManager::DEFAULT_GAME_ORDER);
    }
    return games;
}

std::string Join(const Codes& codes) {
    std::string out;
    for (size_t i = 0; i < codes.size(); ++i) {
        if (i) out += ',';
        out += codes[i];
    }
    return out;
}

// Moves the head to the tail at most size() times, stopping right after moving `target` (in
// any letter case). Returns the last code moved (empty for an empty queue).
std::string RotateTo(std::deque<std::string>& queue, const std::string& target) {
    // For a queue A, B, C and target B the result is C, A, B, with the target at the tail. If the
    // target is absent, all n moves are made, the queue is back in its starting order and its tail
    // code is returned.
    std::string last;
    const size_t n = queue.size();
    for (size_t i = 0; i < n; ++i) {
        last = queue.front();
        queue.pop_front();
        queue.push_back(last);
        if (SameGame(last, target)) break;
    }
    return last;
}

} // namespace

const std::vector<std::pair<std::string, std::string>>& GameManager::_GameCodeDict() {
    // Built once, on the first call; GetLevelName picks its random fallback by index into this
    // list.
    static const std::vector<std::pair<std::string, std::string>> dict = [] {
        std::vector<std::pair<std::string, std::string>> out;
        for (const GameRecord& g : GameCatalogue())
            out.emplace_back(g.code, g.scene);
        return out;
    }();
    return dict;
}

GameManager::State& GameManager::Run() {
    return engine::EngineState<State>();
}

engine::ObjectRef<engine::Camera>& GameManager::ActiveCamera() {
    return Run().ActiveCamera;
}
float& GameManager::_LastStartTime() {
    return Run()._LastStartTime;
}
std::vector<std::string>& GameManager::_GameOrder() {
    return Run()._GameOrder;
}
std::deque<std::string>& GameManager::_UnlockOrder() {
    return Run()._UnlockOrder;
}
std::deque<std::string>& GameManager::_UserOrder() {
    return Run()._UserOrder;
}
std::optional<GamePair>& GameManager::_LastUnlockCouple() {
    return Run()._LastUnlockCouple;
}
bool GameManager::BotsEnabled() {
    return Run()._botsEnabled;
}
int& GameManager::BotSkipEvery() {
    return Run()._botSkipEvery;
}
void GameManager::SetBotsEnabled(bool enabled) {
    Run()._botsEnabled = enabled;
}

void GameManager::Awake() {
    ClaimInstance(*this);
}

void GameManager::ActivateSettings() {
    // The settings come first because SetUserGames needs the corrected InitialGameCount.
    // ParseLevelOrder must precede SetUserGames, which would otherwise build the queues from the
    // orders stored before.
    GameConfig::Set();
    UIManager::OpenMenu();
    ParseLevelOrder();
    SetUserGames();
}

void GameManager::Activate() {
    ActivateSettings();
    StartPlaying();
}

void GameManager::ActivateWithScene(const std::string& sceneName) {
    ActivateSettings();
    // The extra level stands outside the order: the active game goes back to the head, so the
    // pass or skip that ends the extra level makes the stored active game the next one.
    if (!_UserOrder().empty()) {
        // SetUserGames left the active game at the tail: A, B, C with C active becomes C, A, B.
        // The stored active game itself is not changed.
        std::string active = std::move(_UserOrder().back());
        _UserOrder().pop_back();
        _UserOrder().push_front(std::move(active));
    }
    StartPlayingScene(sceneName);
}

int64_t GameManager::VersionNumber(std::string_view version, std::string_view label) {
    // Wrapping arithmetic: oversized pieces spill over instead of overflowing.
    uint64_t sum = 0;
    // "1.2.3" gives 10^15 + 2 * 10^12 + 3 * 10^9 = 1002003000000000. A piece above 999 carries
    // into the one before it, so "1.1000" equals "2.0".
    int64_t weight = 1'000'000'000'000'000;
    size_t start = 0;
    while (true) {
        const size_t dot = version.find('.', start);
        // After the last dot `dot` is npos, and substr cuts the oversized length to the rest of
        // the text. A trailing dot leaves an empty piece for ToInt.
        const std::string_view piece = version.substr(start, dot - start);
        const int32_t value = ExtensionMethods::ToInt(piece, label);
        sum += static_cast<uint64_t>(static_cast<int64_t>(value)) * static_cast<uint64_t>(weight);
        weight /= 1000;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return static_cast<int64_t>(sum);
}

void GameManager::ParseLevelOrder() {
    const std::string targeted =
        VexRemoteConfigManager::GetStringValue("targeted_version", "9.9.9");
    const std::string minimum = VexRemoteConfigManager::GetStringValue("minimum_version", "9.9.9");
    const std::string actual = engine::AppInfo::Version();
    int64_t targetedNo = 0, minimumNo = 0, actualNo = 0;
    // All three versions are parsed before anything is stored, so one unreadable version leaves
    // both stored orders as they were.
    try {
        targetedNo = VersionNumber(targeted, "last version");
        minimumNo = VersionNumber(minimum, "modify version");
        actualNo = VersionNumber(actual, "actual version");
    } catch (const std::invalid_argument& e) {
        // A version that cannot be read keeps the gate closed; activation goes on.
        engine::EngineLog::Error(std::string(e.what()) + "; the remote orders are not applied");
        return;
    }
    // An exact match with the targeted version passes even below the minimum. With no remote
    // values both limits are 9.9.9, so an app at 1.2.0 keeps its stored orders.
    if (actualNo == targetedNo || actualNo >= minimumNo) {
        const std::string gameOrder =
            VexRemoteConfigManager::GetStringValue("game_order", DEFAULT_GAME_ORDER);
        const std::string unlockOrder =
            VexRemoteConfigManager::GetStringValue("unlock_order", DEFAULT_GAME_ORDER);
        engine::PlayerPrefs::SetString(PrefsManager::kLevelOrder, UpperCode(gameOrder));
        engine::PlayerPrefs::SetString(PrefsManager::kUnlockOrder, UpperCode(unlockOrder));
    }
}

// Reads both orders first, matches the owned codes against them, fills up the owned list and
// derives both queues from it. The corrected owned list and active game are written back, so
// activation and UnlockAGame can both use it to bring the queues in step with the preferences.
void GameManager::SetUserGames() {
    using engine::PlayerPrefs;
    Codes& gameOrder = _GameOrder();
    gameOrder = GamesOfOrder(PlayerPrefs::GetString(PrefsManager::kLevelOrder, DEFAULT_GAME_ORDER),
                             PrefsManager::kLevelOrder);
    // The playing queue is built from gameOrder alone, so a code found only in the unlock order
    // could be owned but never played; OnlyIn removes it.
    const Codes unlock =
        OnlyIn(GamesOfOrder(PlayerPrefs::GetString(PrefsManager::kUnlockOrder, DEFAULT_GAME_ORDER),
                            PrefsManager::kUnlockOrder),
               gameOrder);
    // Owned codes stored in another letter case than the order (an order stored upper-case
    // by the version gate) are the same games: kept, and stored as the order spells them.
    Codes owned = OnlyIn(DistinctCodes(PrefsManager::GetUnlockedGames()), gameOrder);

    // The player always owns a game.
    const int64_t count = std::max<int64_t>(1, GameConfig::InitialGameCount());
    // Only the first InitialGameCount positions of each list are looked at.
    for (int64_t i = 0; i < count && int64_t(owned.size()) < count && i < int64_t(unlock.size());
         ++i)
        if (!Contains(owned, unlock[i])) owned.push_back(unlock[i]);
    // Fills what the unlock order could not. With a count of 5 and three codes owned, at least two
    // of the first five positions are still unowned, so the list stays short only if the order
    // itself has fewer than five games.
    for (int64_t i = 0; i < count && int64_t(owned.size()) < count && i < int64_t(gameOrder.size());
         ++i)
        if (!Contains(owned, gameOrder[i])) owned.push_back(gameOrder[i]);
    // New codes are appended, so the front is the oldest: with a count of 5, a sixth code pushes
    // out the first. The count is at least 1, so the newest code survives.
    if (GameConfig::ConstantGameCount())
        while (int64_t(owned.size()) > count)
            owned.erase(owned.begin());
    PrefsManager::SetUnlockedGames(Join(owned));

    std::deque<std::string> unlockQueue(unlock.begin(), unlock.end());
    // Offering resumes after the game asked about last: A, B, C, D with B asked last becomes C, D,
    // A, B. This happens before owned games are removed, because that game may be owned by now and
    // would no longer be found.
    RotateTo(unlockQueue, PrefsManager::GetLastlyAskedGame());
    std::deque<std::string>& unlockOrder = _UnlockOrder();
    unlockOrder.clear();
    for (std::string& code : unlockQueue)
        if (!Contains(owned, code)) unlockOrder.push_back(std::move(code));

    std::deque<std::string>& userOrder = _UserOrder();
    userOrder.clear();
    for (const std::string& code : gameOrder)
        if (Contains(owned, code)) userOrder.push_back(code);
    // If the stored active game is not owned, the full turn leaves the queue in game order and its
    // last game becomes the active one.
    PrefsManager::SetActiveGame(RotateTo(userOrder, PrefsManager::GetActiveGame()));
}

void GameManager::StartPlaying() {
    StartPlayingScene(GetLevelName(PrefsManager::GetActiveGame()));
}

void GameManager::StartPlayingScene(const std::string& sceneName) {
    const int32_t progress = PrefsManager::GetTotalLevel();
    const std::string label =
        PrefsManager::GetActiveGame() + "_" + std::to_string(PrefsManager::GetLevel());
    VexAnalytics::LogLevelEvent(progress, label, VexLevelEventStatus::Start, 0.0);
    // Taken before the scene load, so the time reported by PassRoutine counts from the request and
    // not from the first frame of the level.
    _LastStartTime() = engine::Time::RealTime();
    engine::Scenes::Load(sceneName);
    // Progress counts from 0, so 0 is shown as "1"; widening before the addition keeps the largest
    // int32_t from overflowing.
    if (GameManager* gm = Instance()) gm->levelText = std::to_string(int64_t(progress) + 1);
    RestartCallback();
}

std::string GameManager::GetLevelName(const std::string& code) {
    const std::string upper = UpperCode(code);
    const auto& dict = _GameCodeDict();
    for (const auto& [c, scene] : dict)
        if (c == upper) return scene;
    // The pick is not remembered, so two calls with the same unknown code can give different
    // scenes.
    const std::string& fallback =
        dict[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(dict.size())))].second;
    engine::EngineLog::Warning("unknown game code '" + code + "': playing " + fallback);
    return fallback;
}

std::string GameManager::CodeOfScene(std::string_view sceneName) {
    const GameRecord* game = FindGameByScene(sceneName);
    return game ? game->code : std::string();
}

void GameManager::RestartCallback() {
    // The routine needs an object to run on, so nothing is fitted without an instance.
    if (GameManager* gm = Instance()) gm->StartRoutine(FitCameraRoutine());
}

engine::Routine GameManager::FitCameraRoutine() {
    while (!ActiveCamera()) {
        // While a scene change is pending, the camera found would be the one being left.
        if (!engine::Engine::Current().GetScenes().LoadPending())
            ActiveCamera() = engine::Engine::Current().GetWorld().FindComponent<engine::Camera>();
        // This wait also follows a successful search, so a camera found here is fitted a frame
        // later. One already set skips the loop, which is why the shell resets ActiveCamera before
        // it changes scenes.
        co_await engine::NextFrame{};
    }
    // The shell's own call and a game's call at creation overlap on the same camera.
    if (Run()._fittedCamera == ActiveCamera()) co_return;
    // Recorded before the scaling, which multiplies the present size and would compound if
    // repeated.
    Run()._fittedCamera = ActiveCamera();
    const Vec2 screen = engine::Camera::ScreenSize();
    // A 1080 by 1920 screen gives a factor of 1 and a 1080 by 2400 screen 1.25, turning a size of
    // 5 into 6.25. A zero width is skipped to avoid dividing by it.
    if (screen.x > 0) ActiveCamera()->orthographicSize *= screen.y / (screen.x * 1.7777778f);
}

void GameManager::PassLevel(Vec2 actionPoint) {
    GameManager* gm = Instance();
    if (!gm) {
        engine::EngineLog::Warning("a level was passed with no game catalogue running; ignored");
        return;
    }
    // Viewport units become points on a 720 by 1280 plane: (0.5, 0.5) gives (360, 640).
    gm->StartRoutine(PassRoutine({actionPoint.x * 720, actionPoint.y * 1280}));
}

engine::Routine GameManager::PassRoutine(Vec2 point) {
    if (!Instance()) co_return;
    // Progress, label and time are read before the increment, so the Success event describes the
    // level just won and not the next one.
    const int32_t progress = PrefsManager::GetTotalLevel();
    const std::string label =
        PrefsManager::GetActiveGame() + "_" + std::to_string(PrefsManager::GetLevel());
    const double time = static_cast<double>(engine::Time::RealTime() - _LastStartTime());
    VexAnalytics::LogLevelEvent(progress, label, VexLevelEventStatus::Success, time);
    const bool completed = PrefsManager::IncrementLevelAndCheckpoint(_UserOrder(), true);
    if (completed) {
        // GetUnlockOptions takes codes off the queue, so it is called only for a completed
        // checkpoint. With nothing left to offer, the pass goes on like an ordinary one.
        if (std::optional<GamePair> pair = GetUnlockOptions()) {
            UIManager::OpenUnlock(*pair);
            ActiveCamera().Reset();
            UIManager::FillCheckpointNodes();
            co_return;
        }
    }
    SunAnimation::Activate(point);
    co_await engine::WaitSeconds{2};
    SunAnimation::Deactivate();
    // If the old camera stayed set, the fitting routine started by StartPlaying would not search
    // for the new scene's camera.
    ActiveCamera().Reset();
    StartPlaying();
    VexAds::ShowInterstitial(nullptr, false);
    UIManager::FillCheckpointNodes();
}

void GameManager::SkipLevel() {
    // The false marks a skip, where PassRoutine passes true. The result is not used, so no unlock
    // offer is opened here.
    PrefsManager::IncrementLevelAndCheckpoint(_UserOrder(), false);
    ActiveCamera().Reset();
    StartPlaying();
}

void GameManager::FailCallback(float waitTime) {
    GameManager* gm = Instance();
    if (!gm) {
        engine::EngineLog::Warning("a level was failed with no game catalogue running; ignored");
        return;
    }
    gm->StartRoutine(UIManager::ShowFail(waitTime));
}

std::optional<GamePair> GameManager::GetUnlockOptions() {
    // With A, B, C, D and two games per offer, A and B leave the queue and B is stored as asked
    // last, so a rebuilt queue begins at C. A single offer stores A.
    if (_UnlockOrder().empty()) return std::nullopt;
    GamePair pair;
    pair.first = std::move(_UnlockOrder().front());
    _UnlockOrder().pop_front();
    if (!_UnlockOrder().empty() && GameConfig::ChooseToUnlock()) {
        pair.second = std::move(_UnlockOrder().front());
        _UnlockOrder().pop_front();
        PrefsManager::SetLastlyAskedGame(pair.second);
    } else {
        PrefsManager::SetLastlyAskedGame(pair.first);
    }
    // While a pair is held, UnlockAGame does not apply its check for a locked game of the order.
    _LastUnlockCouple() = pair;
    return pair;
}

void GameManager::UnlockAGame(const std::string& choice) {
    Codes owned = ExtensionMethods::TrimSplit(PrefsManager::GetUnlockedGames(), U',');
    // Without an offer in this run only a locked game of the order can be taken.
    if (!_LastUnlockCouple() && (!Contains(_GameOrder(), choice) || Contains(owned, choice))) {
        engine::EngineLog::Warning("unlock of '" + choice +
                                   "' ignored: nothing was offered and it is not a locked game");
        return;
    }
    // Added at the end because SetUserGames treats the front as the oldest when it trims the list.
    owned.push_back(choice);
    PrefsManager::SetUnlockedGames(Join(owned));
    // Both values are stored before SetUserGames reads them back; it then rotates the choice to
    // the tail of the playing queue. No scene is loaded here.
    PrefsManager::SetActiveGame(choice);
    SetUserGames();
}
