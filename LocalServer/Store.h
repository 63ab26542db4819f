// The server's state: one SQLite file, spoken to only through statements with bound parameters.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace localserver {

struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One prepared statement in use: bind, step through its rows, read columns. Resets itself when done. Statements
// are cached by their text, so two queries of the same text must not be open at once.
class Query {
public:
    Query(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    Query(Query&& other) noexcept : db_(other.db_), stmt_(other.stmt_) { other.stmt_ = nullptr; }
    ~Query();

    template <typename... Args>
    Query& bindAll(const Args&... args) {
        int index = 1;
        (bind(index++, args), ...);
        return *this;
    }
    void bind(int index, int64_t value);
    void bind(int index, int value) { bind(index, int64_t{value}); }
    void bind(int index, std::string_view value);
    void bind(int index, const std::string& value) { bind(index, std::string_view(value)); }
    void bind(int index, const char* value) { bind(index, std::string_view(value)); }

    // Steps once: true while there is a row to read.
    bool next();
    int64_t i64(int column) const { return sqlite3_column_int64(stmt_, column); }
    int i32(int column) const { return sqlite3_column_int(stmt_, column); }
    std::string text(int column) const;
    bool isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_;
};

class Store {
public:
    explicit Store(const std::string& path);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Runs fixed statements without parameters (the schema, transaction control).
    void script(const char* sql);

    // A statement with its parameters bound, ready to step.
    template <typename... Args>
    Query query(const char* sql, const Args&... args) {
        Query q(db_, prepare(sql));
        q.bindAll(args...);
        return q;
    }

    // Runs a statement to its end and returns the number of rows it changed.
    template <typename... Args>
    int run(const char* sql, const Args&... args) {
        Query q = query(sql, args...);
        while (q.next()) {
        }
        return sqlite3_changes(db_);
    }

    // The first column of the first row, when there is one.
    template <typename... Args>
    std::optional<int64_t> number(const char* sql, const Args&... args) {
        Query q = query(sql, args...);
        if (!q.next() || q.isNull(0)) return std::nullopt;
        return q.i64(0);
    }
    template <typename... Args>
    std::optional<std::string> text(const char* sql, const Args&... args) {
        Query q = query(sql, args...);
        if (!q.next() || q.isNull(0)) return std::nullopt;
        return q.text(0);
    }

    int64_t lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

    void begin() { script("BEGIN IMMEDIATE"); }
    void commit() { script("COMMIT"); }
    void rollback() { script("ROLLBACK"); }

private:
    sqlite3_stmt* prepare(const char* sql);

    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*, std::less<>> cache_;
};

}  // namespace localserver
