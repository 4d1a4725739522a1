/*
 * Checks PrefStore from the outside: one store takes the writes, is saved or destroyed, and a
 * second store on the same path, or a plain SQLite connection, shows what reached the file. Block
 * scopes matter here, because the end of a store's block commits its pending writes before the
 * path is opened again. RawDb plays the other program: it reads rows, holds a lock or alters the
 * schema behind the store's back. The failure tests open damaged or impossible paths under a
 * LogCapture and check both the fallback store and the logged text.
 */
#include "engine/platform/PrefStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/TempDir.h"

using namespace engine;
using testing_support::ScopedEnv;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// A second connection, as another program (or a developer's sqlite3 shell) would see the file.
class RawDb {
  public:
    // sqlite3_open creates the file when it is absent, which the foreign_database case below uses
    // to build a database from nothing.
    explicit RawDb(const std::string& path) { sqlite3_open(path.c_str(), &_db); }
    ~RawDb() { sqlite3_close(_db); }
    // A copy would close the same handle a second time.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Runs each statement in the string in turn, so one call can hold several separated by
    // semicolons, and returns the SQLite result code.
    int Exec(const char* sql) { return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr); }
    // Gives the first column of the first row, or -1 when there is no row or the SQL does not
    // prepare, so a real count of 0 stays distinct from a failed query.
    int64_t Int(const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(_db, sql, -1, &s, nullptr);
        int64_t v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
        // Ends the read that the query opened, so this connection does not hold on to the file
        // between calls.
        sqlite3_finalize(s);
        return v;
    }

  private:
    sqlite3* _db = nullptr;
};

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so it is flushed and closed before the function returns; existing
// content is replaced.
void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

// Stores the awkward values of each type, reopens the file and compares. The explicit length 3
// keeps the byte after the embedded NUL, and the last entry shows that an empty key is a key like
// the others.
TEST(PrefStore, EveryTypeRoundTripsThroughTheFile) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const PrefSnapshot values = {
        {"int.zero", 0},
        {"int.min", std::numeric_limits<int32_t>::min()},
        {"int.max", std::numeric_limits<int32_t>::max()},
        {"float.tenth", 0.1f},
        {"float.negative", -1234.5f},
        {"float.tiny", std::numeric_limits<float>::denorm_min()},
        {"float.infinite", -std::numeric_limits<float>::infinity()},
        {"float.nan", nan},
        {"string.empty", std::string()},
        {"string.unicode", std::string("caf\xc3\xa9 \xf0\x9f\x8d\x8e")},
        {"string.quotes", std::string("it's \"quoted\"; -- not SQL")},
        {"string.nul", std::string("a\0b", 3)},
        {"", std::string("empty key")},
    };
    {
        // The block destroys this store, so the reads further down come from the file and not from
        // the cache that took the writes.
        auto store = PrefStore::Open(path);
        ASSERT_TRUE(store->IsPersistent());
        for (const auto& [key, value] : values) {
            if (auto* i = std::get_if<int32_t>(&value)) store->SetInt(key, *i);
            if (auto* f = std::get_if<float>(&value)) store->SetFloat(key, *f);
            if (auto* s = std::get_if<std::string>(&value)) store->SetString(key, *s);
        }
        ASSERT_TRUE(store->Save());
    }
    auto store = PrefStore::Open(path);
    // Comparing the sizes first catches an extra key, which the loop over the expected values
    // would miss.
    ASSERT_EQ(store->Size(), values.size());
    for (const auto& [key, value] : values) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(store->HasKey(key));
        if (auto* i = std::get_if<int32_t>(&value)) {
            // The defaults 7 and "x" occur nowhere in the table, so a lost value or a changed type
            // cannot pass as a match.
            EXPECT_EQ(store->GetInt(key, 7), *i);
        } else if (auto* f = std::get_if<float>(&value)) {
            float read = store->GetFloat(key, 7);
            // NaN is unequal to itself, so it is matched by kind; the other floats must come back
            // exactly, with no tolerance.
            EXPECT_TRUE(std::isnan(*f) ? std::isnan(read) : read == *f) << read;
        } else {
            EXPECT_EQ(store->GetString(key, "x"), std::get<std::string>(value));
        }
    }
}

TEST(PrefStore, MissingKeysAndOtherTypesReadAsTheDefault) {
    auto store = PrefStore::InMemory();
    store->SetInt("i", 5);
    store->SetFloat("f", 2.5f);
    store->SetString("s", "text");

    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetInt("missing", -3), -3);
    EXPECT_EQ(store->GetFloat("missing"), 0.f);
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
    // A value of another type is not converted.
    EXPECT_EQ(store->GetInt("f", 9), 9);
    EXPECT_EQ(store->GetInt("s", 9), 9);
    EXPECT_EQ(store->GetFloat("i", 9.f), 9.f);
    EXPECT_EQ(store->GetString("i", "d"), "d");
    EXPECT_TRUE(store->HasKey("s"));
    EXPECT_FALSE(store->HasKey("missing"));

    // Replaces the integer under the same key. From here an integer read falls back to its
    // default, since the key now holds text.
    store->SetString("i", "now text");
    EXPECT_EQ(store->GetInt("i", -1), -1);
    EXPECT_EQ(store->GetString("i"), "now text");
    EXPECT_FALSE(store->IsPersistent());
    // Four writes were made, yet nothing is pending, because there is no file for them to go to.
    EXPECT_FALSE(store->HasPendingChanges());
}

// Opens one file three times: the first store deletes and retypes saved keys, the second clears
// everything and writes once more, and the third sees the result.
TEST(PrefStore, DeletesReachTheFile) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    {
        auto store = PrefStore::Open(path);
        store->SetInt("keep", 1);
        store->SetInt("drop", 2);
        store->SetString("type", "text");
        // Puts the three rows in the file first, so the delete below has to remove a stored row
        // and not just forget an unsaved write.
        store->Save();
        store->DeleteKey("drop");
        store->SetInt("type", 3); // a key that changes type is rewritten, not duplicated
        EXPECT_FALSE(store->HasKey("drop"));
    }
    {
        auto store = PrefStore::Open(path);
        // The delete and the retyped key were never saved explicitly; the end of the previous
        // block committed them.
        EXPECT_EQ(store->Snapshot(), (PrefSnapshot{{"keep", 1}, {"type", 3}}));
        store->DeleteAll();
        store->SetInt("after", 4); // written in the same frame as the clear: kept
        EXPECT_EQ(store->Size(), 1u);
    }
    auto store = PrefStore::Open(path);
    EXPECT_EQ(store->Snapshot(), (PrefSnapshot{{"after", 4}}));
    RawDb raw(path);
    // Counts rows in the table itself, so a leftover row would show even if loading passed over
    // it.
    EXPECT_EQ(raw.Int("SELECT count(*) FROM prefs"), 1);
}

TEST(PrefStore, ALargeFrameOfMixedWritesAndDeletesLandsWhole) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    PrefSnapshot expected;
    {
        auto store = PrefStore::Open(path);
        for (int i = 0; i < 120; ++i)
            store->SetInt("old" + std::to_string(i), i);
        // The old rows must be on disk before the second batch, so that its deletes act on stored
        // rows in the same commit as the inserts.
        store->Save();
        // One commit with rows of every type, more than fill one insert statement, and deletes.
        for (int i = 0; i < 100; ++i) {
            std::string key = "k" + std::to_string(i);
            if (i % 3 == 0) store->SetInt(key, -i);
            if (i % 3 == 1) store->SetFloat(key, static_cast<float>(i) / 4);
            // String lengths run from 2 to 98 bytes here, as i takes the values 2, 5, 8 and so on.
            if (i % 3 == 2) store->SetString(key, std::string(static_cast<size_t>(i), 's'));
        }
        for (int i = 0; i < 120; i += 2)
            store->DeleteKey("old" + std::to_string(i));
        // Taken from the cache while the second batch is still pending; the block's end then
        // commits it.
        expected = store->Snapshot();
        // 120 old keys less the 60 even ones leaves 60, and the 100 new ones make 160.
        ASSERT_EQ(expected.size(), 160u);
    }
    EXPECT_EQ(PrefStore::Open(path)->Snapshot(), expected);
}

TEST(PrefStore, CommitsAtTheEndOfAFrameThatChangedSomething) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    Engine engine;
    // The engine takes the store over, so the reference is good only while the engine lives.
    PrefStore& store = engine.AddSystem(PrefStore::Open(path));
    RawDb raw(path);

    store.SetInt("level", 3);
    store.SetString("name", "ada");
    // The answer is 0 and not -1, so opening the store has already created the table, without any
    // rows.
    EXPECT_EQ(raw.Int("SELECT count(*) FROM prefs"), 0)
        << "nothing is written before the frame ends";
    EXPECT_TRUE(store.HasPendingChanges());
    engine.Step();
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_EQ(raw.Int("SELECT value FROM prefs WHERE key = 'level'"), 3);
    EXPECT_EQ(raw.Int("SELECT count(*) FROM prefs"), 2);

    // Frames without a change, or that write the values already stored, commit nothing.
    int64_t version = raw.Int("PRAGMA data_version");
    store.SetInt("level", 3);
    engine.Step();
    engine.Step();
    // On a given connection, data_version changes when another connection commits. An equal value
    // therefore means the store wrote nothing at all, not even the same row again.
    EXPECT_EQ(raw.Int("PRAGMA data_version"), version);

    store.SetInt("level", 4);
    engine.Step();
    EXPECT_NE(raw.Int("PRAGMA data_version"), version);
    EXPECT_EQ(raw.Int("SELECT value FROM prefs WHERE key = 'level'"), 4);
}

TEST(PrefStore, ShutdownAndDestructionCommitPendingWrites) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    {
        Engine engine;
        // No Step follows, so the commit at the end of a frame never happens; tearing down the
        // engine has to write the value.
        engine.AddSystem(PrefStore::Open(path)).SetInt("from.engine", 1);
    }
    {
        auto store = PrefStore::Open(path);
        store->SetInt("from.store", 2);
    }
    auto store = PrefStore::Open(path);
    EXPECT_EQ(store->GetInt("from.engine"), 1);
    EXPECT_EQ(store->GetInt("from.store"), 2);
}

TEST(PrefStore, ReadsComeFromTheCache) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    // The temporary store dies at the end of this statement, which commits the name before the
    // next line opens the file.
    PrefStore::Open(path)->SetString("name", "ada");
    auto store = PrefStore::Open(path);
    RawDb raw(path);
    // Empties the table behind the open store. The reads below still find the name, so they do not
    // go back to the file.
    ASSERT_EQ(raw.Exec("DELETE FROM prefs"), SQLITE_OK);
    EXPECT_EQ(store->GetString("name"), "ada");
    EXPECT_TRUE(store->HasKey("name"));
}

// Both the key and the value carry quotes and whole statements. They survive, and the second key
// with them, only if the text is never run as SQL.
TEST(PrefStore, KeysThatLookLikeSqlAreStoredAsText) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    const std::string key = "x'); DROP TABLE prefs; --";
    {
        auto store = PrefStore::Open(path);
        store->SetString(key, "'; DELETE FROM prefs; --");
        store->SetInt("other", 1);
    }
    auto store = PrefStore::Open(path);
    EXPECT_EQ(store->GetString(key), "'; DELETE FROM prefs; --");
    EXPECT_EQ(store->GetInt("other"), 1);
}

TEST(PrefStore, AFailedCommitKeepsTheWritesAndRetries) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    auto store = PrefStore::Open(path);
    store->SetInt("score", 10);
    {
        RawDb locker(path);
        // IMMEDIATE takes the write lock at once, without waiting for a first write, so the
        // store's commits fail while this transaction is open.
        ASSERT_EQ(locker.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
        LogCapture log;
        EXPECT_FALSE(store->Save());
        // The second failure is there for the count below: two failed saves in a row must leave
        // one error line.
        EXPECT_FALSE(store->Save());
        EXPECT_TRUE(store->HasPendingChanges());
        EXPECT_EQ(store->GetInt("score"), 10);
        ASSERT_TRUE(log.Contains("commit failed", LogLevel::Error));
        EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                                [](const LogLine& l) { return l.level == LogLevel::Error; }),
                  1)
            << "a failing streak is logged once";
        // Frees the lock; the same pending write then goes through on the next Save without being
        // set again.
        locker.Exec("ROLLBACK");
    }
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->HasPendingChanges());
    store.reset();
    EXPECT_EQ(PrefStore::Open(path)->GetInt("score"), 10);
}

// One way to damage a file. The make member is a plain function pointer, so the lambdas in the
// list below cannot capture anything, and name becomes the suffix of the test's name.
struct CorruptCase {
    const char* name;
    void (*make)(const std::string& path);
};

class PrefStoreCorrupt : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(PrefStoreCorrupt, IsMovedAsideAndAFreshStoreStarts) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    GetParam().make(path);
    // Read before the store opens, because opening moves the file away from this path.
    const std::string original = ReadAll(path);

    LogCapture log;
    auto store = PrefStore::Open(path);
    EXPECT_TRUE(
        log.Contains("preference store " + path + " unreadable, moved to " + path + ".corrupt-1",
                     LogLevel::Error));
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->Size(), 0u);
    // Compared inside EXPECT_TRUE, so a failure does not print kilobytes of binary data.
    EXPECT_TRUE(ReadAll(path + ".corrupt-1") == original) << "the player's file is kept as it was";

    store->SetInt("fresh", 1);
    store.reset();
    LogCapture again;
    // The replacement must reopen without being moved aside in turn, or the value just written
    // would be lost.
    EXPECT_EQ(PrefStore::Open(path)->GetInt("fresh"), 1);
    EXPECT_FALSE(again.Contains("unreadable"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefStoreCorrupt,
    ::testing::Values(CorruptCase{"garbage",
                                  [](const std::string& p) {
                                      WriteAll(p, std::string(3000, 'x') + "not a database at all");
                                  }},
                      CorruptCase{"cut_header",
                                  [](const std::string& p) {
                                      // The 16 bytes of the format's magic string, two more, and
                                      // the literal's own terminator make 19, far short of
                                      // SQLite's 100-byte header.
                                      WriteAll(p, std::string("SQLite format 3\0\x10\0", 19));
                                  }},
                      CorruptCase{"truncated",
                                  [](const std::string& p) {
                                      {
                                          // 400 values of 200 bytes are at least 80,000 bytes, so
                                          // the file spans many pages. Halving it keeps a valid
                                          // header but loses later pages. The inner block closes
                                          // the store before the cut.
                                          auto store = PrefStore::Open(p);
                                          for (int i = 0; i < 400; ++i)
                                              store->SetString("key" + std::to_string(i),
                                                               std::string(200, 'v'));
                                      }
                                      fs::resize_file(p, fs::file_size(p) / 2);
                                  }},
                      CorruptCase{"foreign_database",
                                  [](const std::string& p) {
                                      // A sound database that belongs to something else: it is set
                                      // aside like a broken one, and its table is left alone.
                                      RawDb(p).Exec(
                                          "CREATE TABLE notes (body TEXT); INSERT INTO notes "
                                          "VALUES ('mine');");
                                  }},
                      CorruptCase{"newer_schema",
                                  [](const std::string& p) {
                                      // The store commits and closes within this statement, so the
                                      // next line edits a finished file.
                                      PrefStore::Open(p)->SetInt("k", 1);
                                      RawDb(p).Exec("PRAGMA user_version = 2");
                                  }},
                      CorruptCase{"table_missing",
                                  [](const std::string& p) {
                                      PrefStore::Open(p)->SetInt("k", 1);
                                      // Dropping the table leaves user_version as it was, so the
                                      // version number alone would not show that prefs is gone.
                                      RawDb(p).Exec("DROP TABLE prefs; CREATE TABLE other (x);");
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefStore, AnEarlierCorruptCopyIsNeverOverwritten) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    // With suffix 1 taken, the damaged file must go to suffix 2, and the earlier copy keeps its
    // bytes.
    WriteAll(path + ".corrupt-1", "first");
    WriteAll(path, std::string(2048, 'z'));
    LogCapture log;
    auto store = PrefStore::Open(path);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(ReadAll(path + ".corrupt-1"), "first");
    EXPECT_TRUE(ReadAll(path + ".corrupt-2") == std::string(2048, 'z'));
    EXPECT_TRUE(log.Contains("moved to " + path + ".corrupt-2"));
}

// SQLite takes a zero-length file for an empty database, so there is nothing to set aside.
TEST(PrefStore, AnEmptyFileIsAFreshStoreNotACorruptOne) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    WriteAll(path, "");
    LogCapture log;
    auto store = PrefStore::Open(path);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_FALSE(log.Contains("unreadable"));
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
}

TEST(PrefStore, AnUnwritablePlaceGivesAnInMemoryStore) {
    TempDir dir;
    // A file where the data directory should be: cannot be created, even by root.
    WriteAll(dir.File("blocker"), "");
    fs::create_directory(dir.File("a_directory"));
    std::vector<std::string> paths = {
        dir.File("blocker/minigames/prefs.sqlite3"), // the folder cannot be created
        "/proc/mg-prefs.sqlite3",                    // the folder exists but takes no files
        dir.File("a_directory"),                     // the name is taken by a folder
    };
    // Root passes over permission bits, so the read-only folder stops writes only for other users.
    if (geteuid() != 0) {
        fs::create_directory(dir.File("readonly"));
        fs::permissions(dir.File("readonly"), fs::perms::owner_read | fs::perms::owner_exec);
        paths.push_back(dir.File("readonly/prefs.sqlite3"));
    }
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        LogCapture log;
        auto store = PrefStore::Open(path);
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_TRUE(log.Contains("preference store " + path, LogLevel::Error));
        EXPECT_TRUE(log.Contains("values last for this run only", LogLevel::Error));
        store->SetInt("still", 5);
        EXPECT_EQ(store->GetInt("still"), 5);
        // Without a file there is nothing that can fail, so Save reports success.
        EXPECT_TRUE(store->Save());
        // These paths hold no damaged store; in particular the folder that has the name must not
        // be renamed.
        EXPECT_FALSE(log.Contains("moved to"));
    }
    EXPECT_TRUE(fs::is_directory(dir.File("a_directory")));
    if (geteuid() != 0) fs::permissions(dir.File("readonly"), fs::perms::owner_all);
}

// A relative or empty XDG_DATA_HOME counts as unset and HOME is used instead; with neither, the
// path is empty.
TEST(PrefStore, DefaultPathFollowsTheDataDirectoryConvention) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data", "/home/ada", "/data/minigames/prefs.sqlite3"},
        {"relative/data", "/home/ada", "/home/ada/.local/share/minigames/prefs.sqlite3"},
        {"", "/home/ada", "/home/ada/.local/share/minigames/prefs.sqlite3"},
        {nullptr, "/home/ada", "/home/ada/.local/share/minigames/prefs.sqlite3"},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        // A null value unsets the variable. Both guards restore the old values at the end of each
        // round, so the cases do not affect one another.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(PrefStore::DefaultPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(PrefStore, OpenWithoutAPathCreatesTheDataDirectory) {
    TempDir dir;
    // Points the default path into the temporary directory, away from the real preferences. The
    // minigames folder does not exist there yet.
    ScopedEnv xdg("XDG_DATA_HOME", dir.Path().c_str());
    auto store = PrefStore::Open();
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->Path(), dir.File("minigames/prefs.sqlite3"));
    EXPECT_TRUE(fs::exists(dir.File("minigames/prefs.sqlite3")));
}

TEST(PrefStore, RendersTheSnapshotAsOneFlatSortedJsonObject) {
    auto store = PrefStore::InMemory();
    store->SetString("zeta", "say \"hi\"\n");
    store->SetInt("alpha", -42);
    store->SetFloat("beta", 0.1f);
    store->SetFloat("gamma", 3.f);
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    // The literal is split because a hex escape takes in each hex digit that follows, and b is
    // one.
    store->SetString("bad_utf8", "a\xff"
                                 "b");
    // Keys come out sorted although zeta was set first. 0.1f prints in its short form, 3.f keeps a
    // decimal point so that it still reads as a float, NaN has no JSON form and becomes null, and
    // the stray byte turns into U+FFFD.
    EXPECT_EQ(PrefsToJson(store->Snapshot()),
              R"({"alpha":-42,"bad_utf8":"a)"
              "\xef\xbf\xbd"
              R"(b","beta":0.1,"gamma":3.0,"nan":null,"zeta":"say \"hi\"\n"})");
    EXPECT_EQ(PrefsToJson({}), "{}");
}
