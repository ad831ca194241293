/*
 * Wraps a SQLite connection and its prepared statements, turning error codes into exceptions. A
 * Database prepares a Statement, whose Bind calls chain and whose Step runs it; columns are read
 * while Step has returned true. A Statement keeps a bare pointer to the connection for its error
 * texts, so it must not outlive the Database. Nothing here resets a statement, so new values need
 * a newly prepared one.
 */
#include "tools/standin/Database.h"

#include <stdexcept>

namespace standin {

namespace {

[[noreturn]] void Fail(sqlite3* db, const char* what) {
  throw std::runtime_error(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

}  // namespace

Database::Database(const std::string& path) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX |
                    (path.empty() ? SQLITE_OPEN_MEMORY : 0);
  const int rc = sqlite3_open_v2(path.empty() ? ":memory:" : path.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails. Its message is copied before the
    // close frees it, and the close is needed here because a throwing constructor never reaches
    // the destructor.
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("cannot open the database: " + message);
  }
  sqlite3_extended_result_codes(db_, 1);
  // A second stand-in on the same file waits for the first's write.
  sqlite3_busy_timeout(db_, 5000);
}

// sqlite3_close refuses while a statement is still unfinalized, so each Statement has to be gone
// by now.
Database::~Database() { sqlite3_close(db_); }

void Database::Execute(const char* sql) {
  char* error = nullptr;
  // sqlite3_exec runs all statements in the text and stops at the first failure; outside a
  // transaction, the earlier ones stay done.
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw std::runtime_error("database statement failed: " + message);
  }
}

Statement Database::Prepare(const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  // Compiles only the first statement of the text, so several at once belong in Execute.
  if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) Fail(db_, "cannot prepare a statement");
  return Statement(stmt, db_);
}

Statement Database::Prepare(const std::string& sql) { return Prepare(sql.c_str()); }

// An INSERT OR IGNORE that skipped its row gives 0, which is how CoinLog spots a repeated report.
int64_t Database::Changes() const { return sqlite3_changes64(db_); }

// A moved-from Statement holds null, which sqlite3_finalize ignores.
Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::Bind(int index, int64_t value) {
  if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) Fail(db_, "cannot bind");
  return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's string may end before
  // Step.
  if (sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK) {
    Fail(db_, "cannot bind");
  }
  return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes) {
  // An empty blob is still a value, not a null: SQLite takes a null pointer
  // as null, so an empty one points at something.
  static const char kEmpty = 0;
  if (sqlite3_bind_blob64(stmt_, index, bytes.empty() ? &kEmpty : bytes.data(), bytes.size(), SQLITE_TRANSIENT) !=
      SQLITE_OK) {
    Fail(db_, "cannot bind");
  }
  return *this;
}

Statement& Statement::BindNull(int index) {
  if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) Fail(db_, "cannot bind");
  return *this;
}

bool Statement::Step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // Extended codes are on, so the low byte holds the basic kind: a UNIQUE failure is 2067, and
  // 2067 & 0xFF is 19, SQLITE_CONSTRAINT.
  if ((rc & 0xFF) == SQLITE_CONSTRAINT) throw ConstraintError(sqlite3_errmsg(db_));
  Fail(db_, "database step failed");
}

int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Statement::Text(int column) const {
  // The text is fetched before its length, since fetching may convert the value and change the
  // byte count.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  const int bytes = sqlite3_column_bytes(stmt_, column);
  return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

std::string Statement::Blob(int column) const {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
  const int n = sqlite3_column_bytes(stmt_, column);
  // SQLite returns a null pointer for an empty blob as well as for NULL; both read as an empty
  // string, and IsNull tells them apart.
  return bytes ? std::string(bytes, static_cast<size_t>(n)) : std::string();
}

Statement::ColumnType Statement::Type(int column) const {
  switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
      return ColumnType::Integer;
    case SQLITE_FLOAT:
      return ColumnType::Real;
    case SQLITE_TEXT:
      return ColumnType::Text;
    case SQLITE_BLOB:
      return ColumnType::Blob;
    default:
      return ColumnType::Null;
  }
}

int Statement::ColumnCount() const { return sqlite3_column_count(stmt_); }

}  // namespace standin
