#pragma once
// Owning handles for SQLite: a database that closes, a statement that finalizes, and a
// transaction that rolls back unless it was committed, so no early return leaks a handle or
// leaves a transaction open. Results are SQLite's codes (SQLITE_OK, SQLITE_ROW, ...); the
// statements run fixed SQL with bound values, never SQL built from input.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::sql {

class Statement {
  public:
    Statement() = default;
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Prepares `sql` (persistent: kept for many runs). Finalizes what was held before.
    int Prepare(sqlite3* db, std::string_view sql, bool persistent = false);
    sqlite3_stmt* Get() const { return _stmt; }
    explicit operator bool() const { return _stmt != nullptr; }

    // Parameters count from 1. Texts are bound without a copy: they must stay alive and
    // unchanged until the statement has run (BindTextCopy copies).
    int BindInt(int index, int64_t value);
    int BindDouble(int index, double value);
    int BindText(int index, std::string_view text);
    int BindTextCopy(int index, std::string_view text);
    int BindNull(int index);

    // One step: SQLITE_ROW while rows come, then SQLITE_DONE, or an error.
    int Step();
    // Runs to completion and makes the statement reusable: SQLITE_OK, or the error.
    int Run();
    // Rewinds to run again (bindings stay).
    void Reset();

    // Columns of the current row, counted from 0.
    int ColumnType(int column) const; // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, ...
    int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const; // NUL bytes kept; NULL reads as ""

  private:
    sqlite3_stmt* _stmt = nullptr;
};

class Database {
  public:
    Database();
    ~Database();
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens `path` with sqlite3_open_v2 flags (SQLITE_OPEN_URI lets it be a "file:" URI) and
    // turns on extended result codes. On failure the handle is kept for Error().
    int Open(const std::string& path, int flags);
    void Close();
    sqlite3* Get() const { return _db; }
    explicit operator bool() const { return _db != nullptr; }

    // Runs fixed SQL (several statements allowed).
    int Exec(const char* sql);
    // The first column of the first row of a fixed query ("" or 0 without a row).
    int QueryText(const char* sql, std::string& out);
    int QueryInt(const char* sql, int64_t& out);
    // SQLite's text for the code, with the connection's detail when it adds something.
    std::string Error(int rc) const;
    // The connection's message for its last error.
    std::string Message() const;
    // How long a statement waits for another connection's lock before it reports busy.
    void SetBusyTimeout(int milliseconds);
    // Off: closing leaves the write-ahead log as it is instead of copying it into the file.
    void SetCheckpointOnClose(bool on);
    // A transaction is open (the connection is not in autocommit mode).
    bool InTransaction() const;
    // The main database was opened read-only (asked for, or the file could not be written).
    bool IsReadOnly() const;

  private:
    friend class Transaction;
    struct Statements; // BEGIN IMMEDIATE, COMMIT, ROLLBACK, prepared once
    sqlite3* _db = nullptr;
    std::unique_ptr<Statements> _tx;
};

// BEGIN IMMEDIATE ... COMMIT; whatever ends the guard before a successful Commit rolls back.
class Transaction {
  public:
    explicit Transaction(Database& db) : _db(db) {}
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    int Begin();
    // On failure the transaction stays open until the guard rolls it back.
    int Commit();
    void Rollback();

  private:
    Database& _db;
    bool _open = false;
};

} // namespace engine::sql
