/*
 * Stores impression records in an SQLite table that has one text column for each name in
 * kImpressionFields, plus the arrival time and the raw body. The create, insert and select
 * statements are built by looping over that one array, so column order and bind positions agree
 * without being written out. Open has to succeed first: until then Add fails and Rows returns
 * nothing. The mutex guards the connection, and Add checks the body before taking it, so a bad
 * request never waits for the database.
 */
#include "tools/publisher-services/ImpressionStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace pubsvc {

namespace {

// Joins whole seconds from gmtime_r with the remainder of the millisecond count. For 1769860800250
// ms since the epoch the remainder is 250, giving 2026-01-31T12:00:00.250Z. The zero-padded fields
// make text order match time order.
std::string NowUtc() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  static_cast<int>(millis));
    return text;
}

// An existing table is left as it is, so a name added to kImpressionFields gets no column in a
// file made earlier.
std::string CreateTableSql() {
    std::string sql = "CREATE TABLE IF NOT EXISTS impressions ("
                      "id INTEGER PRIMARY KEY AUTOINCREMENT, received_at TEXT NOT NULL";
    for (const char* field : kImpressionFields)
        sql += std::string(", \"") + field + "\" TEXT";
    sql += ", body TEXT NOT NULL)";
    return sql;
}

// With 24 fields this makes 26 placeholders: 1 for received_at, 2 to 25 for the fields, 26 for the
// body. Add must bind in this order.
std::string InsertSql() {
    std::string columns = "received_at";
    std::string values = "?";
    for (const char* field : kImpressionFields) {
        columns += std::string(", \"") + field + "\"";
        values += ", ?";
    }
    return "INSERT INTO impressions (" + columns + ", body) VALUES (" + values + ", ?)";
}

// Binds text, keeping its length (a member may hold a NUL character).
void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once. Add passes the temporary from NowUtc(),
    // which is gone before the statement runs.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

// SQL NULL comes back as an empty string, so a caller that must tell the two apart checks the
// column type first. The byte count keeps text after an embedded NUL.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

// Finalizes on every return path; a null handle is a no-op. Users declare it after the lock guard,
// so it is destroyed while the mutex is still held.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    ~Statement() { sqlite3_finalize(handle); }
};

} // namespace

ImpressionStore::~ImpressionStore() {
    sqlite3_close(_db);
}

bool ImpressionStore::Open(const std::string& folder, std::string* error) {
    std::lock_guard lock(_mutex);
    std::error_code ec;
    // With an error code passed, a failure here does not throw; a folder that is still absent
    // shows up as a failed open below.
    std::filesystem::create_directories(folder, ec);
    _path = (std::filesystem::path(folder) / kFileName).string();
    // A second Open replaces the earlier connection; closing null does nothing.
    sqlite3_close(_db);
    _db = nullptr;
    int rc =
        sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        // A sqlite3 shell reading the file at the same time must not make a record fail.
        sqlite3_busy_timeout(_db, 2000);
        rc = sqlite3_exec(_db, CreateTableSql().c_str(), nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails, and its message must be
        // read before the close. Without a connection only the result code can be described.
        if (error) *error = _path + ": " + (_db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc));
        sqlite3_close(_db);
        _db = nullptr;
        return false;
    }
    return true;
}

bool ImpressionStore::Add(const std::string& body, int64_t& rowId, bool& badRequest,
                          std::string& error) {
    badRequest = false;
    // Parsing with exceptions off turns bad JSON into a discarded value.
    const nlohmann::json record = nlohmann::json::parse(body, nullptr, false);
    if (record.is_discarded() || !record.is_object()) {
        badRequest = true;
        error = "the body is not a JSON object";
        return false;
    }
    // These point into `record`, which must stay alive until the values are bound. Null marks an
    // absent member and is stored as NULL, distinct from an empty string. Members outside
    // kImpressionFields survive only in the body column.
    std::array<const std::string*, kImpressionFields.size()> values{};
    for (size_t i = 0; i < kImpressionFields.size(); ++i) {
        auto member = record.find(kImpressionFields[i]);
        if (member == record.end()) continue;
        if (!member->is_string()) {
            badRequest = true;
            error = std::string("member ") + kImpressionFields[i] + " is not a string";
            return false;
        }
        values[i] = member->get_ptr<const std::string*>();
    }

    std::lock_guard lock(_mutex);
    if (!_db) {
        error = "the impression store is not open";
        return false;
    }
    Statement insert;
    int rc = sqlite3_prepare_v2(_db, InsertSql().c_str(), -1, &insert.handle, nullptr);
    if (rc == SQLITE_OK) {
        int index = 1;
        BindText(insert.handle, index++, NowUtc());
        for (const std::string* value : values) {
            if (value)
                BindText(insert.handle, index, *value);
            else
                sqlite3_bind_null(insert.handle, index);
            ++index;
        }
        BindText(insert.handle, index, body);
        rc = sqlite3_step(insert.handle);
    }
    // A finished insert yields SQLITE_DONE, so this one test catches a failed prepare as well as a
    // failed step.
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(_db);
        return false;
    }
    // The id belongs to the connection's latest insert, so it is read before the mutex is
    // released.
    rowId = sqlite3_last_insert_rowid(_db);
    return true;
}

std::vector<ImpressionRow> ImpressionStore::Rows() {
    std::lock_guard lock(_mutex);
    std::vector<ImpressionRow> rows;
    if (!_db) return rows;
    std::string sql = "SELECT id, received_at";
    for (const char* field : kImpressionFields)
        sql += std::string(", \"") + field + "\"";
    sql += ", body FROM impressions ORDER BY id";
    Statement select;
    if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &select.handle, nullptr) != SQLITE_OK) return rows;
    while (sqlite3_step(select.handle) == SQLITE_ROW) {
        ImpressionRow row;
        row.id = sqlite3_column_int64(select.handle, 0);
        row.receivedAt = ColumnText(select.handle, 1);
        for (size_t i = 0; i < kImpressionFields.size(); ++i) {
            // Columns 0 and 1 are id and received_at, so field 0 is column 2 and the body follows
            // the last field at 26.
            const int column = static_cast<int>(i) + 2;
            if (sqlite3_column_type(select.handle, column) != SQLITE_NULL)
                row.fields[i] = ColumnText(select.handle, column);
        }
        row.body = ColumnText(select.handle, static_cast<int>(kImpressionFields.size()) + 2);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace pubsvc
