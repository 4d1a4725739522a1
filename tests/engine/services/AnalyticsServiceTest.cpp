/*
 * Puts events into the analytics service and reads them back as rows with a name, JSON parameters
 * and a local time. Some tests keep the events in memory, others write an SQLite file that a
 * second service or a plain SQLite connection then reads. The answer to the start-up check waits
 * for an engine step, while events and recorded calls can be read back at once. Each service is
 * created while an Engine is alive.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/services/Analytics.h"

using namespace engine;

namespace {

TEST(AnalyticsServiceTest, EventsAreRecordedWithTypedParametersInOrder) {
    Engine e;
    auto& s = e.AddSystem(std::make_unique<AnalyticsService>());
    EXPECT_FALSE(s.IsPersistent());
    EXPECT_EQ(AnalyticsService::Current(), &s);
    ASSERT_TRUE(
        s.LogEvent("level_event",
                   {{"progress", int64_t(3)}, {"level", std::string("Bm_0")}, {"duration", 2.5}}));
    ASSERT_TRUE(s.LogEvent("market_click"));
    auto events = s.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "level_event");
    // The members keep the order of the call, and each type shows in the JSON: the int64_t prints
    // as 3, the string in quotes, the double as 2.5.
    EXPECT_EQ(events[0].params, R"({"progress":3,"level":"Bm_0","duration":2.5})");
    EXPECT_EQ(events[1].params, "{}");
    ASSERT_EQ(events[0].loggedAt.size(), 19u); // local "YYYY-MM-DDTHH:MM:SS"
    EXPECT_EQ(events[0].loggedAt.substr(0, 4), "2026");
    // The date fills indices 0 to 9, so the T sits at index 10; with 8 characters of time after it
    // that makes the 19.
    EXPECT_EQ(events[0].loggedAt[10], 'T');
    EXPECT_LT(events[0].id, events[1].id);
}

TEST(AnalyticsServiceTest, WhileCollectionIsOffEventsAreDropped) {
    Engine e;
    auto& s = e.AddSystem(std::make_unique<AnalyticsService>());
    s.SetCollectionEnabled(false);
    // A refused event is not held back for later: once collection is on again, only "y" is in the
    // list.
    EXPECT_FALSE(s.LogEvent("x"));
    s.SetCollectionEnabled(true);
    EXPECT_TRUE(s.LogEvent("y"));
    ASSERT_EQ(s.Events().size(), 1u);
    EXPECT_EQ(s.Events()[0].name, "y");
}

TEST(AnalyticsServiceTest, TheStartUpCheckAnswersAtTheEndOfTheFrame) {
    Engine e;
    auto& s = e.AddSystem(std::make_unique<AnalyticsService>());
    std::vector<AnalyticsStatus> answers;
    s.CheckDependencies([&](AnalyticsStatus st) { answers.push_back(st); });
    // Still empty here, so the answer was not given inside the call. The callback writes to a
    // local vector, which has to outlive the step below.
    EXPECT_TRUE(answers.empty());
    e.Step();
    EXPECT_EQ(answers, std::vector<AnalyticsStatus>{AnalyticsStatus::Available});
}

TEST(AnalyticsServiceTest, AFileKeepsEventsAcrossRunsAndCanBeQueried) {
    const std::string dir = ::testing::TempDir() + "analytics_run";
    // Rows left by an earlier run would upset the counts below. The folder is not made again here,
    // so it has to be created on the way to opening the store.
    std::filesystem::remove_all(dir);
    const std::string prefs = dir + "/prefs.sqlite3";
    const std::string path = AnalyticsService::PathBeside(prefs);
    EXPECT_EQ(path, dir + "/prefs.analytics.sqlite3");
    EXPECT_EQ(AnalyticsService::PathBeside(""), "");
    {
        // The block ends the engine and the service it owns, so the next block acts as a second
        // run and can get "first" from the file alone.
        Engine e;
        auto& s = e.AddSystem(std::make_unique<AnalyticsService>(AnalyticsConfig{path}));
        EXPECT_TRUE(s.IsPersistent());
        s.LogEvent("first", {{"name", std::string("it's")}});
    }
    {
        Engine e;
        auto& s = e.AddSystem(std::make_unique<AnalyticsService>(AnalyticsConfig{path}));
        s.LogEvent("second");
        auto events = s.Events();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].params, R"({"name":"it's"})");
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // SQL writes a quote inside a string by doubling it, so 'it''s' matches the stored it's.
    // json_extract fails on malformed JSON, so a returned row also shows that the parameters are
    // stored as valid JSON.
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT count(*) FROM events WHERE json_extract(params, '$.name') "
                                 "= 'it''s'",
                                 -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST(AnalyticsServiceTest, TheFileIsNamedAfterItsStore) {
    // The word goes in before the extension, which is kept. A name without one gets .sqlite3 too,
    // so /d/plain becomes /d/plain.analytics.sqlite3, and a bare file name gains no folder.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/d/prefs.sqlite3", "/d/prefs.analytics.sqlite3"},
        {"/d/other.db", "/d/other.analytics.db"},
        {"/d/plain", "/d/plain.analytics.sqlite3"},
        {"prefs.sqlite3", "prefs.analytics.sqlite3"},
    };
    for (const auto& [prefs, analytics] : cases)
        EXPECT_EQ(AnalyticsService::PathBeside(prefs), analytics) << prefs;
}

TEST(AnalyticsServiceTest, TwoStoresInOneFolderKeepTheirEventsApartAtOnce) {
    const std::string dir = ::testing::TempDir() + "analytics_two_stores";
    std::filesystem::remove_all(dir);
    LogCapture log;
    Engine e;
    auto first = PrefStore::Open(dir + "/first.sqlite3");
    auto second = PrefStore::Open(dir + "/second.sqlite3");
    ASSERT_TRUE(first->IsPersistent() && second->IsPersistent());
    // Both services stay open together and their calls alternate, so a shared file would show up
    // as events in the wrong list, a lock message or a fall back to memory. Declared after the
    // engine, they are destroyed before it.
    AnalyticsService a(AnalyticsConfig{AnalyticsService::PathBeside(first->Path())});
    AnalyticsService b(AnalyticsConfig{AnalyticsService::PathBeside(second->Path())});
    ASSERT_TRUE(a.IsPersistent());
    ASSERT_TRUE(b.IsPersistent());
    EXPECT_NE(a.Path(), b.Path());
    EXPECT_TRUE(a.LogEvent("from_first"));
    EXPECT_TRUE(b.LogEvent("from_second"));
    EXPECT_TRUE(a.LogEvent("from_first_again"));
    ASSERT_EQ(a.Events().size(), 2u);
    EXPECT_EQ(a.Events()[1].name, "from_first_again");
    ASSERT_EQ(b.Events().size(), 1u);
    EXPECT_EQ(b.Events()[0].name, "from_second");
    EXPECT_FALSE(log.Contains("locked"));
    EXPECT_FALSE(log.Contains("kept in memory"));
}

TEST(AnalyticsServiceTest, TheCheckAndTheSwitchAreRecordedBesideTheEvents) {
    Engine e;
    AnalyticsService s(AnalyticsConfig{"", AnalyticsStatus::Unavailable});
    // An empty callback is accepted: the call is recorded with its answer although nobody hears
    // it. No step runs before the rows are read, so the record is written during the call.
    s.CheckDependencies({});
    s.SetCollectionEnabled(false);
    const auto rows = s.Log()->Rows(ServiceTable::AnalyticsCalls);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].call, "check_dependencies");
    EXPECT_EQ(rows[0].args, R"({"answer":"Unavailable"})");
    EXPECT_EQ(rows[1].call, "set_collection_enabled");
    EXPECT_EQ(rows[1].args, R"({"enabled":false})");
    EXPECT_TRUE(s.Events().empty());
}

TEST(AnalyticsServiceTest, AnUnusablePathFallsBackToMemory) {
    const std::string file = ::testing::TempDir() + "analytics_blocker";
    std::filesystem::remove_all(file);
    { std::ofstream(file) << "x"; }
    Engine e;
    LogCapture log;
    auto& s = e.AddSystem(
        std::make_unique<AnalyticsService>(AnalyticsConfig{file + "/analytics.sqlite3"}));
    EXPECT_FALSE(s.IsPersistent());
    EXPECT_TRUE(log.Contains("analytics: cannot use", LogLevel::Error));
    EXPECT_TRUE(s.LogEvent("kept"));
    EXPECT_EQ(s.Events().size(), 1u);
}

} // namespace
