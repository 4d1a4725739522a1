// The SQLite handles the store (and the analytics table) are built on.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/platform/Sqlite.h"
#include "engine/platform/TempDir.h"

using namespace engine;
using testing_support::TempDir;

namespace {

int64_t Rows(sql::Database& db) {
    int64_t n = -1;
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM t", n), SQLITE_OK);
    return n;
}

TEST(Sqlite, ATransactionRollsBackUnlessCommitted) {
    TempDir dir;
    const std::string path = dir.File("t.sqlite3");
    sql::Database db;
    ASSERT_EQ(db.Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), SQLITE_OK);
    ASSERT_EQ(db.Exec("CREATE TABLE t (k TEXT)"), SQLITE_OK);
    sql::Statement insert;
    ASSERT_EQ(insert.Prepare(db.Get(), "INSERT INTO t VALUES (?1)", true), SQLITE_OK);
    {
        sql::Transaction tx(db);
        ASSERT_EQ(tx.Begin(), SQLITE_OK);
        insert.BindText(1, std::string_view("a\0b", 3));
        EXPECT_EQ(insert.Run(), SQLITE_OK);
        EXPECT_TRUE(db.InTransaction());
        // An early return, or an error that leaves the guard: nothing stays.
    }
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(Rows(db), 0);
    {
        sql::Transaction tx(db);
        ASSERT_EQ(tx.Begin(), SQLITE_OK);
        EXPECT_EQ(insert.Run(), SQLITE_OK); // the binding stays for another run
        EXPECT_EQ(tx.Commit(), SQLITE_OK);
    }
    EXPECT_EQ(Rows(db), 1);

    // Another connection sees the committed row, NUL byte included.
    sql::Database other;
    ASSERT_EQ(other.Open(path, SQLITE_OPEN_READONLY), SQLITE_OK);
    sql::Statement select;
    ASSERT_EQ(select.Prepare(other.Get(), "SELECT k FROM t"), SQLITE_OK);
    ASSERT_EQ(select.Step(), SQLITE_ROW);
    EXPECT_EQ(select.ColumnText(0), std::string("a\0b", 3));
    EXPECT_EQ(select.Step(), SQLITE_DONE);
    EXPECT_TRUE(other.IsReadOnly());
    EXPECT_FALSE(db.IsReadOnly());
}

} // namespace
