/*
 * Builds the standard engine with its preferences on disk, makes one call to each recording
 * service and lets the engine go. It then opens the resulting SQLite file through a separate
 * connection and expects one row per call. Last, it searches the raw bytes of the folder's files
 * for the token and key handed to the SDKs, which must not appear.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/PrefStore.h"
#include "engine/standard/StandardEngine.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    // Binary mode keeps the bytes unaltered; the empty braces below make the end-of-stream
    // iterator.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

int64_t CountRows(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // Stays -1 if opening, preparing or stepping fails, so a missing file or table cannot pass for
    // a count of zero.
    int64_t n = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int64(st, 0);
        // Finalizing a null statement does nothing, so this also holds when prepare failed.
        sqlite3_finalize(st);
    }
    // Reached after a failed open too, since SQLite usually hands back a handle that still has to
    // be closed.
    sqlite3_close(db);
    return n;
}

TEST(StandardServicesTest, EveryRunHasTheStandInsRecordingIntoTheStoresOwnFile) {
    const fs::path dir = fs::path(::testing::TempDir()) / "standard_services";
    // Rows left by an earlier run would push the counts above 1.
    fs::remove_all(dir);
    const std::string token = "AppTok3nVisible", key = "AdK3yVisible";
    std::string path;
    {
        // The engine lives only inside this block, so the checks after it see what remains on disk
        // once it is gone.
        StandardEngineOptions o = UndrawnOptions();
        o.prefsInMemory = false;
        o.prefsPath = (dir / "prefs.sqlite3").string();
        StandardEngine se = MakeStandardEngine(o);
        ASSERT_TRUE(se);
        // Kept outside the block because se no longer exists when the file is read.
        path = se.analytics->Path();
        EXPECT_EQ(path, (dir / "prefs.analytics.sqlite3").string());
        ASSERT_TRUE(se.attribution && se.social && se.adSdk && se.nativeClasses);
        EXPECT_EQ(AttributionSdk::Current(), se.attribution);
        EXPECT_EQ(SocialSdk::Current(), se.social);
        EXPECT_EQ(AdSdk::Current(), se.adSdk);
        EXPECT_EQ(NativeClasses::Current(), se.nativeClasses);

        AttributionConfig c;
        c.appToken = token;
        EXPECT_TRUE(se.attribution->Start(c));
        EXPECT_TRUE(se.adSdk->Start(key));
        se.social->Init({});
        EXPECT_TRUE(se.nativeClasses->CallStatic("com.vex.utils.prefs.SmaatoPrefsBridge",
                                                 "setGDPRApplies", {false}));
        se.analytics->LogEvent("level_event", {{"progress", int64_t(1)}});
        se.engine->Step();
    }
    for (const char* sql : {"SELECT count(*) FROM attribution WHERE call = 'start'",
                            "SELECT count(*) FROM ad_sdk WHERE call = 'start'",
                            "SELECT count(*) FROM social WHERE call = 'init'",
                            "SELECT count(*) FROM native_calls WHERE method = 'setGDPRApplies'",
                            "SELECT count(*) FROM events WHERE name = 'level_event'"})
        EXPECT_EQ(CountRows(path, sql), 1) << sql;
    // No character run of a secret anywhere in the folder's files.
    for (const auto& e : fs::directory_iterator(dir)) {
        // Reading whole files also covers what a query would not show, such as free pages or a
        // journal beside the database.
        const std::string bytes = ReadAll(e.path());
        EXPECT_EQ(bytes.find(token), std::string::npos) << e.path();
        EXPECT_EQ(bytes.find(key), std::string::npos) << e.path();
    }
}

} // namespace
