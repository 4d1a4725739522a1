// Nothing stops the game: a broken store, no writable place for it, bad or unreachable remote
// configuration, unknown game codes and missing assets each leave a clear log line, and the
// bots' cycle goes on.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <random>

#include "app/ExpectedCycle.h"
#include "app/ProgramRunner.h"
#include "engine/core/Version.h"

namespace e2e {
namespace {
namespace fs = std::filesystem;

bool Has(const std::string& text, const std::string& fragment) {
    return text.find(fragment) != std::string::npos;
}

std::string Garbage(size_t size, unsigned seed) {
    std::mt19937 gen(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(gen() & 0xff);
    return bytes;
}

// Files of `dir` other than the live store, its journal files and the analytics table.
std::vector<fs::path> AsideFiles(const TempDir& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir.Path())) {
        const std::string name = e.path().filename().string();
        if (name == "prefs.sqlite3" || name == "prefs.sqlite3-wal" || name == "prefs.sqlite3-shm" ||
            name.rfind("prefs.analytics.sqlite3", 0) == 0)
            continue;
        out.push_back(e.path());
    }
    return out;
}

TEST(ProgramRobustness, AnUnreadableStoreIsMovedAsideAndTheRunStartsAFreshOne) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"random bytes", Garbage(6000, 3)},
        {"a store header over random bytes",
         std::string("SQLite format 3\0", 16) + Garbage(8176, 4)},
    };
    // Each case in a folder of its own, all at once.
    std::vector<std::unique_ptr<TempDir>> dirs;
    std::vector<ProgramRun> runs, again;
    for (const auto& [what, bytes] : cases) {
        dirs.push_back(std::make_unique<TempDir>());
        WriteFile(*dirs.back() / "prefs.sqlite3", bytes);
        runs.push_back({Headless(*dirs.back(), {"--seconds", "6"})});
        again.push_back({Headless(*dirs.back(), {"--frames", "1"})});
    }
    const auto first = RunChildren(runs);
    const auto second = RunChildren(again);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].first);
        const ProgramResult& r = first[i];
        ASSERT_EQ(r.exitCode, 0) << r.Describe();
        EXPECT_TRUE(Has(r.err, "unreadable, moved to")) << r.err;
        EXPECT_EQ(FromDump(r.Dump()), ExpectedAt(0).at(0)) << r.out;
        // The player's old file is kept as it was.
        const auto aside = AsideFiles(*dirs[i]);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(Has(r.err, aside[0].string())) << r.err;
        EXPECT_TRUE(ReadFile(aside[0]) == cases[i].second);
        // The fresh store is a real one: the next run reads it back.
        ASSERT_EQ(second[i].exitCode, 0) << second[i].Describe();
        EXPECT_FALSE(Has(second[i].err, "unreadable")) << second[i].err;
        EXPECT_EQ(FromDump(second[i].Dump()), ExpectedAt(0).at(0)) << second[i].out;
    }
}

TEST(ProgramRobustness, WithNowhereToWriteTheStoreTheRunKeepsItInMemory) {
    TempDir dir;
    WriteFile(dir / "file", "a file where a folder should be");
    const std::string blocked = (dir / "file").string();
    std::vector<ProgramRun> runs = {
        // --prefs below a file.
        {{"--headless", "--screen", "180x320", "--seconds", "6", "--prefs",
          blocked + "/prefs.sqlite3", "--dump-prefs"}},
        // The user's data folder below a file.
        {{"--headless", "--screen", "180x320", "--seconds", "6", "--dump-prefs"},
         {{"XDG_DATA_HOME", blocked}, {"HOME", blocked}}},
    };
    for (ProgramRun& run : runs)
        run.workDir = dir.Path();
    const auto results = RunChildren(runs);
    for (const ProgramResult& r : results) {
        ASSERT_EQ(r.exitCode, 0) << r.Describe();
        EXPECT_TRUE(Has(r.err, "cannot create " + blocked)) << r.err;
        EXPECT_TRUE(Has(r.err, "values last for this run only")) << r.err;
        // The run's own values are there all the same.
        EXPECT_EQ(FromDump(r.Dump()), ExpectedAt(0).at(0)) << r.out;
    }
    EXPECT_TRUE(fs::is_regular_file(dir / "file"));
}

// A local port with nothing answering on it: bound, so nobody else takes it, but not listening,
// so a connection is refused at once.
class ClosedPort {
  public:
    ClosedPort() : _fd(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (_fd < 0 || bind(_fd, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
            getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            throw std::runtime_error("cannot reserve a local port");
        _port = ntohs(addr.sin_port);
    }
    ~ClosedPort() { close(_fd); }
    int Port() const { return _port; }

  private:
    int _fd;
    int _port = 0;
};

// The shipped settings are in force: the cycle of a new player.
void ExpectShippedCycle(const nlohmann::json& dump) {
    EXPECT_TRUE(OnTheCycle(dump));
}

struct RemoteCase {
    const char* what;
    std::string source;  // a file's contents, or an address
    std::string logLine; // what the run says about it
    void (*check)(const nlohmann::json&);
};

TEST(ProgramRobustness, BadOrUnreachableRemoteConfigurationLeavesTheCycleGoing) {
    ClosedPort dead;
    const std::string deadUrl = "http://127.0.0.1:" + std::to_string(dead.Port()) + "/config";
    const std::vector<RemoteCase> cases = {
        // Values that, if they leaked through, would end a checkpoint at every pass.
        {"broken JSON", R"({"unlock_game_interval": 1,)",
         "is not a remote configuration document: not valid JSON: it ends early (line 1)", //
         ExpectShippedCycle},
        {"an interval of zero", R"({"unlock_game_interval": 0})",
         "unlock_game_interval 0 is below 1; using 1",
         [](const nlohmann::json& dump) {
             const CycleState s = FromDump(dump);
             // Every pass completes a checkpoint, and the first one brought an offer.
             EXPECT_EQ(s.checkpointNo, s.gameIndex);
             EXPECT_EQ(s.checkpointProgress, 0);
             EXPECT_FALSE(s.lastlyAsked.empty());
         }},
        {"a dead server", deadUrl, "remote configuration fetch failed: request failed",
         ExpectShippedCycle},
        // The shipped interval stays in force (without a line: see the disabled test below).
        {"an interval that is no number", R"({"unlock_game_interval": "1 game"})", "",
         ExpectShippedCycle},
    };
    std::vector<ProgramRun> runs;
    std::vector<std::unique_ptr<TempDir>> dirs;
    for (size_t i = 0; i < cases.size(); ++i) {
        dirs.push_back(std::make_unique<TempDir>());
        std::string source = cases[i].source;
        if (source.rfind("http://", 0) != 0) {
            const fs::path file = *dirs.back() / "remote.json";
            WriteFile(file, source);
            source = file.string();
        }
        runs.push_back(
            {Headless(*dirs.back(), {"--bots", "--seconds", "16", "--remote-config", source})});
    }
    const auto results = RunChildren(runs);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const ProgramResult& r = results[i];
        ASSERT_EQ(r.exitCode, 0) << r.Describe();
        EXPECT_TRUE(Has(r.err, cases[i].logLine)) << r.err;
        EXPECT_GE(FromDump(r.Dump()).gameIndex, 1) << r.Describe();
        cases[i].check(r.Dump());
    }
}

// A served value that does not parse, and a game code missing from the catalogue, are named.
TEST(ProgramRobustness, ValuesTheShellCannotUseAreNamedInTheLog) {
    TempDir number, codes;
    WriteFile(number / "remote.json", R"({"unlock_game_interval": "1 game"})");
    const auto r = RunChildren({
        {Headless(number,
                  {"--seconds", "6", "--remote-config", (number / "remote.json").string()})},
        {Headless(codes, {"--seconds", "6", "--pref-string", "level_order=Zz"})},
    });
    EXPECT_TRUE(Has(r[0].err, "unlock_game_interval")) << r[0].err;
    EXPECT_TRUE(Has(r[0].err, "1 game")) << r[0].err;
    EXPECT_TRUE(Has(r[1].err, "Zz")) << r[1].err;
}

// The keys of catalogue scenes that a played level leaves behind (its counter or, for a game
// with a first-visit hint, the hint's flag).
std::vector<std::string> PlayedScenes(const nlohmann::json& dump) {
    std::vector<std::string> scenes;
    for (auto it = dump.begin(); it != dump.end(); ++it)
        for (const char* suffix : {"_level", "_tutorial"})
            if (it.key().ends_with(suffix)) {
                const std::string scene = it.key().substr(0, it.key().size() - strlen(suffix));
                if (IsCatalogueScene(scene)) scenes.push_back(scene);
            }
    return scenes;
}

TEST(ProgramRobustness, OrdersOfUnknownCodesLeaveThePlayerWithTheDefaultGames) {
    TempDir remote, stored, notOwned;
    // A remote game order of codes nobody knows, let in by naming this very version.
    WriteFile(remote / "remote.json",
              std::string(R"({"game_order": "Qq,Zz", "unlock_order": "Qq,Zz", )") +
                  R"("targeted_version": ")" + MG_VERSION + R"("})");
    const auto r = RunChildren({
        {Headless(remote, {"--bots", "--seconds", "12", "--remote-config",
                           (remote / "remote.json").string()})},
        // The same state written straight into the store.
        {Headless(stored, {"--bots", "--seconds", "12", "--pref-string", "level_order=Zz",
                           "--pref-string", "active_game_code=Zz"})},
        // An active game that is not owned gives way to the last owned one.
        {Headless(notOwned, {"--seconds", "6", "--pref-string", "active_game_code=Xy"})},
    });
    for (const ProgramResult& one : r)
        ASSERT_EQ(one.exitCode, 0) << one.Describe();

    // The orders stay as stored; the games played and owned come from the default order.
    const nlohmann::json fromRemote = r[0].Dump();
    EXPECT_EQ(fromRemote.value("level_order", ""), "QQ,ZZ");
    EXPECT_EQ(fromRemote.value("unlocked_games", ""), "Me,Rs,Mm,50,Bm");
    EXPECT_TRUE(Has(r[0].err, "'QQ', 'ZZ' name no game")) << r[0].err;
    EXPECT_FALSE(PlayedScenes(fromRemote).empty()) << fromRemote;

    const nlohmann::json fromStore = r[1].Dump();
    EXPECT_EQ(fromStore.value("unlocked_games", ""), "Me,Rs,Mm,50,Bm");
    EXPECT_TRUE(IsCatalogueScene(SceneOf(fromStore.value("active_game_code", "")))) << fromStore;
    EXPECT_FALSE(PlayedScenes(fromStore).empty()) << fromStore;

    EXPECT_EQ(FromDump(r[2].Dump()), ExpectedAt(0).at(0)) << r[2].out;
}

TEST(ProgramRobustness, AVersionGateRunKeepsTheTenOwnedGames) {
    TempDir dir;
    WriteFile(dir / "remote.json", std::string(R"({"targeted_version": ")") + MG_VERSION +
                                       R"(", "game_order": "Me,Rs,Mm,50,Bm,Lq,Lo,Aa,Fq,Bf,B,)" +
                                       R"(Tc,Iq,Bq,Dl,Dh,Aq,Ff"})");
    const ProgramResult r = RunChild(
        {Headless(dir, {"--seconds", "7", "--remote-config", (dir / "remote.json").string(),
                        "--pref-string", "unlocked_games=Me,Rs,Mm,50,Bm,Lq,Lo,Aa,Fq,Bf",
                        "--pref-string", "active_game_code=Lq"})});
    ASSERT_EQ(r.exitCode, 0) << r.Describe();
    const nlohmann::json dump = r.Dump();
    EXPECT_EQ(dump.value("level_order", ""),
              "ME,RS,MM,50,BM,LQ,LO,AA,FQ,BF,B,TC,IQ,BQ,DL,DH,AQ,FF");
    EXPECT_EQ(dump.value("unlocked_games", ""), "ME,RS,MM,50,BM,LQ,LO,AA,FQ,BF");
    EXPECT_EQ(dump.value("active_game_code", ""), "LQ");
}

TEST(ProgramRobustness, MissingAssetsAreLoggedAndTheCycleGoesOn) {
    TempDir dir;
    fs::create_directory(dir / "assets");
    const ProgramResult r = RunChild({Headless(dir, {"--bots", "--seconds", "16"}),
                                      {{"MINIGAMES_ASSETS", (dir / "assets").string()}}});
    ASSERT_EQ(r.exitCode, 0) << r.Describe();
    EXPECT_TRUE(Has(r.err, "not found in " + (dir / "assets").string())) << r.err;
    EXPECT_GE(FromDump(r.Dump()).gameIndex, 1) << r.Describe();
    EXPECT_TRUE(OnTheCycle(r.Dump()));
}

} // namespace
} // namespace e2e
