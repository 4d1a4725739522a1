/*
 * Wraps SQLite's C handles in move-only owners and passes its result codes back to the caller. A
 * Statement is prepared, bound, then stepped or run, and is finalized by whoever holds it last. A
 * Transaction borrows a Database and runs three statements cached inside it, so the Database must
 * outlive the guard and must not be closed, reopened or moved from between Begin and Commit.
 */
#include "engine/platform/Sqlite.h"

#include <sqlite3.h>

#include <cstdlib>
#include <utility>

namespace engine::sql {

Statement::~Statement() {
    sqlite3_finalize(_stmt);
}

Statement::Statement(Statement&& other) noexcept : _stmt(std::exchange(other._stmt, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(_stmt);
        _stmt = std::exchange(other._stmt, nullptr);
    }
    return *this;
}

int Statement::Prepare(sqlite3* db, std::string_view sql, bool persistent) {
    // The member is nulled before the old statement is finalized, so no stale pointer remains
    // whatever the new prepare returns.
    sqlite3_finalize(std::exchange(_stmt, nullptr));
    return sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                              persistent ? SQLITE_PREPARE_PERSISTENT : 0, &_stmt, nullptr);
}

int Statement::BindInt(int index, int64_t value) {
    return sqlite3_bind_int64(_stmt, index, value);
}

int Statement::BindDouble(int index, double value) {
    return sqlite3_bind_double(_stmt, index, value);
}

int Statement::BindText(int index, std::string_view text) {
    return sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()),
                             SQLITE_STATIC);
}

int Statement::BindTextCopy(int index, std::string_view text) {
    return sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()),
                             SQLITE_TRANSIENT);
}

int Statement::BindNull(int index) {
    return sqlite3_bind_null(_stmt, index);
}

int Statement::Step() {
    return sqlite3_step(_stmt);
}

int Statement::Run() {
    int rc = sqlite3_step(_stmt);
    // The reset ends the statement's hold on its locks and lets it be bound again. It would only
    // repeat the step's error, so the code from the step is the one kept.
    sqlite3_reset(_stmt);
    // A single step is taken, so a returned row counts as success and any further rows are not
    // visited.
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

void Statement::Reset() {
    sqlite3_reset(_stmt);
}

int Statement::ColumnType(int column) const {
    return sqlite3_column_type(_stmt, column);
}

int64_t Statement::ColumnInt(int column) const {
    return sqlite3_column_int64(_stmt, column);
}

double Statement::ColumnDouble(int column) const {
    return sqlite3_column_double(_stmt, column);
}

std::string Statement::ColumnText(int column) const {
    // The text is fetched before its length: this call may convert the value to UTF-8, and
    // sqlite3_column_bytes then reports the size of that form.
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
    if (!text) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(_stmt, column)));
}

struct Database::Statements {
    Statement begin, commit, rollback;
};

Database::Database() = default;

Database::~Database() {
    Close();
}

// The cached transaction statements move together with the connection they were prepared on.
Database::Database(Database&& other) noexcept
    : _db(std::exchange(other._db, nullptr)), _tx(std::move(other._tx)) {}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        Close();
        _db = std::exchange(other._db, nullptr);
        _tx = std::move(other._tx);
    }
    return *this;
}

int Database::Open(const std::string& path, int flags) {
    Close();
    int rc = sqlite3_open_v2(path.c_str(), &_db, flags, nullptr);
    // SQLite normally hands back a handle even when opening fails; it is null only when none could
    // be allocated.
    if (_db) sqlite3_extended_result_codes(_db, 1);
    return rc;
}

void Database::Close() {
    _tx.reset(); // statements go before their connection
    // If a Statement held elsewhere is still alive, close_v2 keeps the connection until that one
    // is finalized. Null is accepted, so closing twice does nothing.
    sqlite3_close_v2(std::exchange(_db, nullptr));
}

int Database::Exec(const char* sql) {
    return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr);
}

int Database::QueryText(const char* sql, std::string& out) {
    Statement stmt;
    int rc = stmt.Prepare(_db, sql);
    if (rc != SQLITE_OK) return rc;
    rc = stmt.Step();
    if (rc == SQLITE_ROW) {
        out = stmt.ColumnText(0);
        return SQLITE_OK;
    }
    // A query without rows empties `out`, while an error leaves it as it was.
    if (rc == SQLITE_DONE) out.clear();
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Database::QueryInt(const char* sql, int64_t& out) {
    std::string text;
    int rc = QueryText(sql, text);
    // The value is read as text first, so parsing stops at the first character that is no digit:
    // 3.7 gives 3, and NULL or no row gives 0.
    if (rc == SQLITE_OK) out = std::strtoll(text.c_str(), nullptr, 10);
    return rc;
}

std::string Database::Error(int rc) const {
    std::string text = sqlite3_errstr(rc);
    if (_db) {
        // The detail belongs to the connection's latest call, so ask for it before running
        // anything else. It is dropped when it merely repeats the general text.
        std::string detail = sqlite3_errmsg(_db);
        if (!detail.empty() && detail != text) text += ": " + detail;
    }
    return text;
}

std::string Database::Message() const {
    return _db ? sqlite3_errmsg(_db) : "no connection";
}

void Database::SetBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(_db, milliseconds);
}

void Database::SetCheckpointOnClose(bool on) {
    // SQLite's switch is a negative one, so turning checkpoints on passes 0.
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on ? 0 : 1, nullptr);
}

bool Database::InTransaction() const {
    return _db && !sqlite3_get_autocommit(_db);
}

bool Database::IsReadOnly() const {
    return _db && sqlite3_db_readonly(_db, "main") == 1;
}

Transaction::~Transaction() {
    Rollback();
}

int Transaction::Begin() {
    // The statements are prepared at the first Begin and reused by later guards. They are stored
    // only once all three compile; a failure halfway frees them and the next Begin tries again.
    if (!_db._tx) {
        auto tx = std::make_unique<Database::Statements>();
        const std::pair<Statement*, const char*> statements[] = {
            {&tx->begin, "BEGIN IMMEDIATE"}, {&tx->commit, "COMMIT"}, {&tx->rollback, "ROLLBACK"}};
        for (auto& [stmt, text] : statements)
            if (int rc = stmt->Prepare(_db.Get(), text, true); rc != SQLITE_OK) return rc;
        _db._tx = std::move(tx);
    }
    // IMMEDIATE asks for the write lock now, so a competing writer shows up as busy here and not
    // at the first write.
    int rc = _db._tx->begin.Run();
    _open = rc == SQLITE_OK;
    return rc;
}

int Transaction::Commit() {
    if (!_open) return SQLITE_MISUSE;
    int rc = _db._tx->commit.Run();
    // After a failed commit, such as a busy one, the flag stays set, so the caller can retry or
    // let the destructor roll back.
    if (rc == SQLITE_OK) _open = false;
    return rc;
}

void Transaction::Rollback() {
    if (!_open) return;
    _open = false;
    // Some errors end the transaction on their own; a second ROLLBACK would only fail.
    if (_db.InTransaction()) _db._tx->rollback.Run();
}

} // namespace engine::sql
