// SQLite behind a statement cache; every value reaches SQL as a bound parameter.
#include "Store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace localserver {

namespace {

// The state holds keys and tokens: it and its journals are the owner's alone from their first byte, and a file kept
// from before is narrowed. SQLite gives the journals it makes the database file's mode.
void makePrivate(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) throw StoreError("open " + path + ": cannot create");
    const bool narrowed = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    if (!narrowed) throw StoreError("open " + path + ": cannot make it private");
    for (const char* journal : {"-wal", "-shm", "-journal"}) ::chmod((path + journal).c_str(), 0600);
}

}  // namespace

Query::~Query() {
    if (stmt_ != nullptr) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
}

void Query::bind(int index, int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
}

void Query::bind(int index, std::string_view value) {
    sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}

bool Query::next() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw StoreError(std::string("step: ") + sqlite3_errmsg(db_));
}

std::string Query::text(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return data ? std::string(data, sqlite3_column_bytes(stmt_, column)) : std::string();
}

Store::Store(const std::string& path) {
    makePrivate(path);
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw StoreError("open " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 2000);
    script("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
}

Store::~Store() {
    for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

void Store::script(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown";
        sqlite3_free(error);
        throw StoreError(message);
    }
}

sqlite3_stmt* Store::prepare(const char* sql) {
    auto found = cache_.find(std::string_view(sql));
    if (found != cache_.end()) return found->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        throw StoreError(std::string("prepare: ") + sqlite3_errmsg(db_) + " in " + sql);
    }
    cache_.emplace(sql, stmt);
    return stmt;
}

}  // namespace localserver
