// Stores in odd places: a file or folder the player cannot write, and a write-ahead log beside
// the store that belongs to another database.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/Sqlite.h"
#include "engine/platform/TempDir.h"

using namespace engine;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> Entries(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

// Writes through a connection that leaves its log beside the file when it closes, as a program
// killed before it could checkpoint does.
void WriteLeavingLog(const std::string& path, const char* sql) {
    sql::Database db;
    ASSERT_EQ(db.Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), SQLITE_OK);
    db.SetCheckpointOnClose(false);
    ASSERT_EQ(db.Exec("PRAGMA journal_mode=WAL"), SQLITE_OK);
    ASSERT_EQ(db.Exec(sql), SQLITE_OK) << db.Error(SQLITE_ERROR);
}

// Root is not bound by permission bits, so as root the checks run as the unprivileged user
// "nobody" (owner of the test's files); the saved user id brings root back afterwards.
class AsPlayer {
  public:
    static constexpr uid_t kNobody = 65534;
    explicit AsPlayer(const fs::path& tree) {
        if (geteuid() != 0) return;
        for (const auto& e : fs::recursive_directory_iterator(tree))
            if (lchown(e.path().c_str(), kNobody, kNobody) != 0) return;
        if (lchown(tree.c_str(), kNobody, kNobody) != 0) return;
        if (setresgid(kNobody, kNobody, 0) != 0) return;
        if (setresuid(kNobody, kNobody, 0) != 0) {
            setresgid(0, 0, 0);
            return;
        }
        _switched = true;
    }
    ~AsPlayer() {
        if (!_switched) return;
        // Back to root: the saved id allows it.
        EXPECT_EQ(setresuid(0, 0, 0), 0);
        EXPECT_EQ(setresgid(0, 0, 0), 0);
    }
    // Permissions bind: not root, or root that became nobody.
    bool Binds() const { return geteuid() != 0; }

  private:
    bool _switched = false;
};

struct ReadOnlyCase {
    const char* name;
    bool fileReadOnly;
    bool folderReadOnly;
    bool lastFrameInLog; // a crash left the last frame in the log
};

class PrefStoreReadOnly : public ::testing::TestWithParam<ReadOnlyCase> {};

TEST_P(PrefStoreReadOnly, IsReadForTheRunAndLeftAsItIs) {
    const ReadOnlyCase& c = GetParam();
    TempDir tmp;
    fs::permissions(tmp.Path(),
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const fs::path dir = tmp.Path() / "data";
    fs::create_directory(dir);
    const std::string path = (dir / "prefs.sqlite3").string();
    {
        auto store = PrefStore::Open(path);
        store->SetInt("level", 7);
        store->SetString("name", "Ada");
    }
    if (c.lastFrameInLog) WriteLeavingLog(path, "UPDATE prefs SET value = 8 WHERE key = 'level'");
    const std::string bytes = ReadAll(path);
    const std::set<std::string> before = Entries(dir);
    if (c.fileReadOnly) fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
    if (c.folderReadOnly) fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);

    {
        AsPlayer player(tmp.Path());
        if (!player.Binds()) GTEST_SKIP() << "cannot drop root here, so permissions do not bind";
        LogCapture log;
        auto store = PrefStore::Open(path);
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_EQ(store->GetInt("level"), c.lastFrameInLog ? 8 : 7) << "nothing stored is lost";
        EXPECT_EQ(store->GetString("name"), "Ada");
        store->SetInt("level", 9);
        EXPECT_TRUE(store->Save());
        store->OnEndOfFrame();
        EXPECT_EQ(store->GetInt("level"), 9) << "writes last for the run";
        store.reset();
        ASSERT_EQ(log.Lines().size(), 1u) << "told once, when the store is opened";
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_TRUE(log.Contains("preference store " + path +
                                 " is read-only: progress lasts for this run only"));
    }
    EXPECT_TRUE(ReadAll(path) == bytes) << "the file is never modified";
    // Nothing is made or moved beside it (a log of its own needs SQLite's index to be read).
    auto after = Entries(dir), expected = before;
    if (c.lastFrameInLog) after.erase("prefs.sqlite3-shm"), expected.erase("prefs.sqlite3-shm");
    EXPECT_EQ(after, expected);

    fs::permissions(dir, fs::perms::owner_all);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(PrefStore::Open(path)->GetInt("level"), c.lastFrameInLog ? 8 : 7);
}

INSTANTIATE_TEST_SUITE_P(Places, PrefStoreReadOnly,
                         ::testing::Values(ReadOnlyCase{"file", true, false, false},
                                           ReadOnlyCase{"folder", false, true, false},
                                           ReadOnlyCase{"file_and_folder", true, true, false},
                                           ReadOnlyCase{"file_with_its_log", true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Another database whose log (holding its pages) is put beside the store.
std::string ForeignLog(const TempDir& tmp) {
    const std::string other = tmp.File("other.db");
    WriteLeavingLog(other, "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('theirs');");
    return ReadAll(other + "-wal");
}

void PutBeside(const std::string& path, const std::string& log) {
    std::ofstream(path + "-wal", std::ios::binary) << log;
}

TEST(PrefStoreForeignLog, IsMovedAsideAloneAndTheStoreKeepsItsValues) {
    TempDir tmp;
    const std::string path = tmp.File("prefs.sqlite3");
    PrefStore::Open(path)->SetInt("level", 7);
    const std::string log = ForeignLog(tmp);
    ASSERT_FALSE(log.empty());
    PutBeside(path, log);

    LogCapture capture;
    auto store = PrefStore::Open(path);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("level"), 7);
    EXPECT_TRUE(capture.Contains("is not its own, moved to " + path + ".foreign-1-wal"));
    EXPECT_TRUE(ReadAll(path + ".foreign-1-wal") == log) << "the log is kept as it was";
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
    store->SetInt("level", 8);
    store.reset();
    EXPECT_EQ(PrefStore::Open(path)->GetInt("level"), 8);
}

TEST(PrefStoreForeignLog, AnUnreadableStoreIsMovedAsideWithTheBytesItHad) {
    TempDir tmp;
    const std::string path = tmp.File("prefs.sqlite3");
    {
        auto store = PrefStore::Open(path);
        for (int i = 0; i < 400; ++i)
            store->SetString("key" + std::to_string(i), std::string(200, 'v'));
    }
    fs::resize_file(path, fs::file_size(path) / 2);
    const std::string original = ReadAll(path);
    const std::string log = ForeignLog(tmp);
    PutBeside(path, log);

    LogCapture capture;
    auto store = PrefStore::Open(path);
    EXPECT_TRUE(capture.Contains("unreadable, moved to " + path + ".corrupt-1"));
    EXPECT_TRUE(ReadAll(path + ".corrupt-1") == original)
        << "the other database's log was not replayed into the file";
    EXPECT_TRUE(ReadAll(path + ".corrupt-1-wal") == log);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->Size(), 0u);
}

} // namespace

namespace {

// Missing folders of a store path: the game's own data folder is made quietly; any other folder
// is made with a line saying so.
TEST(PrefStoreFolders, MissingFoldersOutsideTheDataFolderAreMadeWithALine) {
    TempDir dir;
    const char* before = std::getenv("XDG_DATA_HOME");
    const std::string saved = before ? before : "";
    setenv("XDG_DATA_HOME", (dir.Path() / "data").c_str(), 1);
    struct Case {
        fs::path path;
        bool said;
    } cases[] = {
        {dir.Path() / "data" / "minigames" / "deep" / "prefs.sqlite3", false},
        {dir.Path() / "elsewhere" / "nested" / "prefs.sqlite3", true},
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto store = PrefStore::Open(c.path.string());
        store->SetInt("k", 1);
        EXPECT_TRUE(store->Save());
        EXPECT_TRUE(fs::exists(c.path)) << c.path;
        EXPECT_EQ(log.Contains("creating the folder " + c.path.parent_path().string()), c.said)
            << c.path;
    }
    if (before)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

} // namespace
